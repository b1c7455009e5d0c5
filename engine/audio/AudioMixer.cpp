/*
 * Turns a JSON tree of named groups into gain slots of the audio engine. Parse checks the data and
 * claims one slot per group, PushGains writes each group's combined gain to its slot, and the
 * destructor gives the slots back. SetFloat changes a group's decibels through an exposed name and
 * pushes again, so playing voices follow at the next rendered block. MixerGroupRef ties a source
 * to a group and is read and written as path#group.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/ContentCheck.h"
#include "engine/core/JsonFile.h"

namespace engine {

// -20 dB gives 0.1, 0 dB gives 1, and minus infinity gives exactly 0.
float DecibelsToGain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

std::unique_ptr<AudioMixer> AudioMixer::LoadAsset(const std::string&, const std::filesystem::path& file,
                                                  LoadContext& ctx) {
  auto json = ReadJsonFile(file, ctx);
  return json ? Parse(*json, ctx) : nullptr;
}

// Problems inside single groups are reported and parsing goes on, so one load shows them all; any
// error in ctx then makes the result null.
std::unique_ptr<AudioMixer> AudioMixer::Parse(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error(Expected("a mixer object with \"groups\"", j));
    return nullptr;
  }
  CheckKeys(j, {"type", "groups", "exposed"}, ctx, "mixer");
  auto mixer = std::make_unique<AudioMixer>();
  if (!j.contains("groups") || !j["groups"].is_array() || j["groups"].empty()) {
    ctx.ErrorAt("groups", "expected a list of groups, each { \"name\": ..., \"parent\": ..., \"volume\": dB }");
    return nullptr;
  }
  {
    LoadContext::Scope groupsScope(ctx, "groups");
    for (size_t i = 0; i < j["groups"].size(); ++i) {
      LoadContext::Scope scope(ctx, i);
      const Json& g = j["groups"][i];
      if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
        ctx.Error("expected a group object with a \"name\"");
        continue;
      }
      CheckKeys(g, {"name", "parent", "volume"}, ctx, "mixer group");
      Group group;
      group.name = g["name"].get<std::string>();
      if (mixer->FindGroup(group.name) >= 0) ctx.ErrorAt("name", "group \"" + group.name + "\" is defined twice");
      if (g.contains("parent")) {
        // Only groups already in the list can be found, so a parent's index is below its child's
        // and the tree cannot contain a cycle.
        LoadContext::Scope parentScope(ctx, "parent");
        if (!g["parent"].is_string()) ctx.Error(Expected("the name of an earlier group", g["parent"]));
        else if ((group.parent = mixer->FindGroup(g["parent"].get<std::string>())) < 0)
          ctx.Error("no earlier group named \"" + g["parent"].get<std::string>() + "\"");
      }
      if (g.contains("volume")) {
        LoadContext::Scope volumeScope(ctx, "volume");
        FieldCodec<float>::Read(g["volume"], group.decibels, ctx);
      }
      mixer->groups_.push_back(std::move(group));
    }
  }
  if (j.contains("exposed")) {
    LoadContext::Scope exposedScope(ctx, "exposed");
    if (!j["exposed"].is_object()) ctx.Error(Expected("an object of parameter name → group name", j["exposed"]));
    else
      for (const auto& [name, group] : j["exposed"].items()) {
        int index = group.is_string() ? mixer->FindGroup(group.get<std::string>()) : -1;
        if (index < 0) ctx.ErrorAt(name, "expected the name of a group of this mixer");
        else mixer->exposed_.push_back({name, index});
      }
  }
  // Engine slots are claimed only once the data is known to be good.
  if (ctx.HasErrors()) return nullptr;
  for (Group& g : mixer->groups_) {
    g.engineSlot = AudioEngine::AddGroup();
    if (g.engineSlot < 0) {
      ctx.Error("too many mixer groups in the game (at most " + std::to_string(AudioEngine::kMaxGroups) + ")");
      // Destroying the half-registered mixer returns the slots it did get; groups still at slot -1
      // are ignored by RemoveGroup.
      return nullptr;
    }
  }
  mixer->PushGains();
  return mixer;
}

AudioMixer::~AudioMixer() {
  for (const Group& g : groups_) AudioEngine::RemoveGroup(g.engineSlot);
}

int AudioMixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Adding decibels multiplies gains: -6 under a parent at -6 makes -12 dB, about 0.25. The walk
// ends at a root's parent of -1, and an index of -1 gives gain 1.
float AudioMixer::GroupGain(int group) const {
  float decibels = 0;
  for (int g = group; g >= 0; g = groups_[g].parent) decibels += groups_[g].decibels;
  return DecibelsToGain(decibels);
}

// Every group is pushed, because a change to one also changes all its descendants.
void AudioMixer::PushGains() const {
  for (int g = 0; g < GroupCount(); ++g) AudioEngine::SetGroupGain(groups_[g].engineSlot, GroupGain(g));
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  for (const Exposed& e : exposed_)
    if (e.name == parameter) {
      // A volume of 0 gives −∞ dB, which is silence; so is a value that is not a number.
      groups_[e.group].decibels = std::isnan(decibels) ? -INFINITY : decibels;
      PushGains();
      return true;
    }
  return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  for (const Exposed& e : exposed_)
    if (e.name == parameter) {
      // The group's own value, without its ancestors'.
      decibels = groups_[e.group].decibels;
      return true;
    }
  return false;
}

int MixerGroupRef::EngineGroup() const {
  return mixer && group >= 0 ? mixer->EngineGroup(group) : AudioEngine::kNoGroup;
}

// Null clears the reference; on an error the old value of out is kept.
void FieldCodec<MixerGroupRef>::Read(const Json& j, MixerGroupRef& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return;
  }
  if (!j.is_string()) return ctx.Error(Expected("a mixer group \"assets/mixer.json#Group\"", j));
  // Read in place: a sound spawned in play names its group without copying the text.
  const std::string_view text = j.get_ref<const std::string&>();
  // In "assets/mixer.json#Music" the hash is at 17: the first 17 characters are the path, the rest
  // from 18 on is the group.
  const size_t hash = text.find('#');
  if (hash == std::string_view::npos)
    return ctx.Error("expected \"MIXER_PATH#GROUP\", got \"" + std::string(text) + "\"");
  const AudioMixer* mixer = Assets::Get<AudioMixer>(text.substr(0, hash), &ctx);
  if (!mixer) return;
  const std::string_view name = text.substr(hash + 1);
  int group = mixer->FindGroup(name);
  if (group < 0) return ctx.Error("mixer " + mixer->Path() + " has no group \"" + std::string(name) + "\"");
  out = {mixer, group};
}

// Gives the text that Read accepts, or null for a reference without a group.
Json FieldCodec<MixerGroupRef>::Write(const MixerGroupRef& v) {
  return v.mixer && v.group >= 0 ? Json(v.mixer->Path() + "#" + v.mixer->GroupName(v.group)) : Json(nullptr);
}

namespace {
// The constant exists for its initializer, which registers the type at program start.
const bool kMixerContent [[maybe_unused]] = RegisterAssetType(
    "AudioMixer", [](const std::string& path, LoadContext& ctx) { Assets::Get<AudioMixer>(path, &ctx); });
}  // namespace

}  // namespace engine
