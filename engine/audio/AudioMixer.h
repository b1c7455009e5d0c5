#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"
#include "engine/scene/Assets.h"

namespace engine {

// A mixer asset (content/assets/mixer*.json): named groups in a tree, each with a volume in
// decibels, and exposed parameters that the game sets by name to drive a group's volume.
//   { "groups": [ { "name": "Master" }, { "name": "Music", "parent": "Master", "volume": 0 } ],
//     "exposed": { "MusicaVolumen": "Music" } }
// A group's gain is the product of its own and its ancestors' (0 dB = 1, −6.02 dB ≈ 0.5).
class AudioMixer : public AssetBase {
 public:
  static std::unique_ptr<AudioMixer> LoadAsset(const std::string& path, const std::filesystem::path& file,
                                               LoadContext& ctx);
  static std::unique_ptr<AudioMixer> Parse(const nlohmann::json& j, LoadContext& ctx);
  AudioMixer() = default;
  ~AudioMixer() override;

  // Exposed parameters, in decibels. False (and nothing changes) for an unknown name.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;

  // -1 for an unknown group.
  int FindGroup(std::string_view name) const;
  const std::string& GroupName(int group) const { return groups_[group].name; }
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  // The linear gain the group's sounds are mixed with.
  float GroupGain(int group) const;
  // The mixer's slot of this group (what voices are mixed through).
  int EngineGroup(int group) const { return groups_[group].engineSlot; }

 private:
  struct Group {
    std::string name;
    int parent = -1;
    float decibels = 0;
    int engineSlot = -1;
  };
  struct Exposed {
    std::string name;
    int group;
  };
  void PushGains() const;

  std::vector<Group> groups_;
  std::vector<Exposed> exposed_;
};

float DecibelsToGain(float decibels);

// Where a source's sound goes: "assets/mixer_music.json#Music" in data; no group plays at
// full gain.
struct MixerGroupRef {
  const AudioMixer* mixer = nullptr;
  int group = -1;
  int EngineGroup() const;
};

template <>
struct FieldCodec<MixerGroupRef> {
  static std::string TypeName() { return "mixer group \"assets/mixer.json#Group\""; }
  static void Read(const Json& j, MixerGroupRef& out, LoadContext& ctx);
  static Json Write(const MixerGroupRef& v);
};

}  // namespace engine
