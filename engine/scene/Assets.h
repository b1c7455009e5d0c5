#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Object.h"

namespace engine {

// Designer data shared by every scene for the whole run, one instance per content path.
class AssetBase : public Object {
 public:
  const std::string& Path() const { return path_; }

 private:
  friend class Assets;
  std::string path_;
};

// The asset cache. A type T loads through
//   static std::unique_ptr<T> LoadAsset(const std::string& path, const std::filesystem::path& file,
//                                       LoadContext& ctx);
// which reports problems with ctx.Error and returns nullptr when the asset cannot be used.
class Assets {
 public:
  static void SetContentRoot(std::filesystem::path root);
  static const std::filesystem::path& ContentRoot();
  // The content file of a content-relative path.
  static std::filesystem::path Resolve(std::string_view path);

  // Loads on first use; errors go to ctx (or to the log without one). A failed load is
  // remembered, so the same errors are not printed on every spawn.
  template <class T>
  static T* Get(std::string_view path, LoadContext* ctx = nullptr) {
    static_assert(std::is_base_of_v<AssetBase, T>);
    if (AssetBase* cached = Find(path)) {
      T* typed = dynamic_cast<T*>(cached);
      if (!typed) WrongType(std::string(path), ctx);
      return typed;
    }
    std::string key(path);
    if (HasFailed(key)) {
      if (ctx) ctx->Error("asset \"" + key + "\" could not be loaded (see the errors above)");
      return nullptr;
    }
    AssetBase* loaded =
        Store(key, LoadWith(key, ctx,
                            [](const std::string& p, const std::filesystem::path& f,
                               LoadContext& c) -> std::unique_ptr<AssetBase> { return T::LoadAsset(p, f, c); }));
    // A data asset file names its own class, which may not be the one the field asks for.
    T* typed = dynamic_cast<T*>(loaded);
    if (loaded && !typed) WrongType(key, ctx);
    return typed;
  }

  // Forgets every asset (tests; a run never needs it).
  static void Clear();

 private:
  using Loader = std::unique_ptr<AssetBase> (*)(const std::string&, const std::filesystem::path&, LoadContext&);
  static AssetBase* Find(std::string_view path);
  static bool HasFailed(const std::string& path);
  static std::unique_ptr<AssetBase> LoadWith(const std::string& path, LoadContext* ctx, Loader loader);
  static AssetBase* Store(const std::string& path, std::unique_ptr<AssetBase> asset);
  static void WrongType(const std::string& path, LoadContext* ctx);
};

// Asset fields: a content-relative path in data, the asset at run time.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<AssetBase, std::remove_const_t<T>>>> {
  static std::string TypeName() { return "asset path"; }
  static void Read(const Json& j, T*& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) return ctx.Error(Expected("an asset path", j));
    out = Assets::Get<std::remove_const_t<T>>(j.get_ref<const std::string&>(), &ctx);
  }
  static Json Write(T* v) { return v ? Json(v->Path()) : Json(nullptr); }
};

}  // namespace engine
