/*
 * Keeps one table for the whole program: loaded assets by content path, and the paths that failed.
 * Get in the header asks Find, then HasFailed, and only then runs LoadWith and Store, so a path is
 * loaded at most once until Clear. The path text itself is the key, so it is not normalised.
 */
#include "engine/scene/Assets.h"

#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Together with equal_to<> in the map this lets Find look up a string_view without building a
// std::string first.
struct PathHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct AssetTable {
  std::filesystem::path root = "content";
  std::unordered_map<std::string, std::unique_ptr<AssetBase>, PathHash, std::equal_to<>> loaded;
  std::unordered_set<std::string> failed;
};

AssetTable& Table() {
  static AssetTable table;
  return table;
}

}  // namespace

void Assets::SetContentRoot(std::filesystem::path root) { Table().root = std::move(root); }
const std::filesystem::path& Assets::ContentRoot() { return Table().root; }
std::filesystem::path Assets::Resolve(std::string_view path) { return Table().root / std::filesystem::path(path); }

AssetBase* Assets::Find(std::string_view path) {
  auto& loaded = Table().loaded;
  auto it = loaded.find(path);
  return it == loaded.end() ? nullptr : it->second.get();
}

bool Assets::HasFailed(const std::string& path) { return Table().failed.count(path) > 0; }

std::unique_ptr<AssetBase> Assets::LoadWith(const std::string& path, LoadContext* ctx, Loader loader) {
  std::vector<std::string> errors;
  // The loader reports into a context of its own, so HasErrors below speaks of this asset alone,
  // not of earlier errors in the caller's ctx.
  LoadContext own(path, &errors);
  std::filesystem::path file = Resolve(path);
  std::unique_ptr<AssetBase> asset;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    std::string what = "missing asset file \"" + path + "\"";
    if (ctx) ctx->Error(what);
    else Log::Error(what);
    Table().failed.insert(path);
    return nullptr;
  }
  asset = loader(path, file, own);
  for (std::string& e : errors) {
    if (ctx) ctx->AddLine(std::move(e));
    else Log::Error(e);
  }
  // An asset that was built but reported errors is dropped as well. The extra message is for a
  // loader that returned null without giving a reason.
  if (own.HasErrors() || !asset) {
    if (ctx && errors.empty()) ctx->Error("asset \"" + path + "\" could not be loaded");
    Table().failed.insert(path);
    return nullptr;
  }
  asset->path_ = path;
  return asset;
}

AssetBase* Assets::Store(const std::string& path, std::unique_ptr<AssetBase> asset) {
  if (!asset) return nullptr;
  AssetBase* raw = asset.get();
  Table().loaded[path] = std::move(asset);
  return raw;
}

void Assets::WrongType(const std::string& path, LoadContext* ctx) {
  std::string what = "asset \"" + path + "\" is not of the expected kind";
  if (ctx) ctx->Error(what);
  else Log::Error(what);
}

void Assets::Clear() {
  // This destroys the assets, so pointers obtained from Get must not be used afterwards.
  Table().loaded.clear();
  Table().failed.clear();
}

}  // namespace engine
