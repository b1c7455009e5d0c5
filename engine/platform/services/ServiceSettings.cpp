/*
 * Turns a settings JSON tree into a ServiceSettings, starting from the defaults and overwriting
 * the values that are present and valid. A Section wraps one object of the tree, reports its
 * unknown keys on construction, and offers typed readers that either write their output or add an
 * error and leave it alone. FromJson walks the sections and refuses the whole result if the shared
 * LoadContext holds an error. The name tables map the words of the file to enum values, and one of
 * them also serves UpdateErrorCodeName.
 */
#include "engine/platform/services/ServiceSettings.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/LoadContext.h"
#include "engine/core/JsonFile.h"

namespace engine {
namespace {

using nlohmann::json;

template <typename E>
using Names = std::initializer_list<std::pair<const char*, E>>;

// Each table's backing array lives as long as the namespace-scope list it initialises, so Choice
// can take a list by value and copy no entries.
const Names<AdLoadOutcome> kOutcomes = {{"fill", AdLoadOutcome::Fill},
                                        {"error", AdLoadOutcome::Error},
                                        {"noFill", AdLoadOutcome::NoFill},
                                        {"neither", AdLoadOutcome::Neither}};
const Names<ConsentStatus> kStatuses = {{"unknown", ConsentStatus::Unknown},
                                        {"notRequired", ConsentStatus::NotRequired},
                                        {"required", ConsentStatus::Required},
                                        {"obtained", ConsentStatus::Obtained}};
const Names<UpdateAvailability> kAvailabilities = {
    {"unknown", UpdateAvailability::Unknown},
    {"notAvailable", UpdateAvailability::NotAvailable},
    {"available", UpdateAvailability::Available},
    {"developerTriggeredUpdateInProgress", UpdateAvailability::DeveloperTriggeredUpdateInProgress}};
// Read in both directions: Choice looks up the name, UpdateErrorCodeName the value. A new enum
// value needs a row here, or its name is given as InternalError.
const Names<UpdateErrorCode> kErrorCodes = {{"NoError", UpdateErrorCode::NoError},
                                            {"ServiceUnavailable", UpdateErrorCode::ServiceUnavailable},
                                            {"NetworkError", UpdateErrorCode::NetworkError},
                                            {"UpdateNotAllowed", UpdateErrorCode::UpdateNotAllowed},
                                            {"UpdateUnavailable", UpdateErrorCode::UpdateUnavailable},
                                            {"UserCancelled", UpdateErrorCode::UserCancelled},
                                            {"InternalError", UpdateErrorCode::InternalError}};

// Reads one object of the settings file: each value is optional, each unknown key or
// value of the wrong kind is one error line.
class Section {
 public:
  // A missing key is no error: object_ stays null and the readers leave their outputs unchanged. A
  // value that is not an object is one error and then behaves as missing. scope_ lasts as long as
  // the Section, so a Section has to end before a sibling opens, which the blocks in FromJson see
  // to.
  Section(const json& parent, const char* key, std::initializer_list<const char*> known, LoadContext& ctx)
      : ctx_(ctx), scope_(ctx, key) {
    auto it = parent.find(key);
    if (it == parent.end()) return;
    if (!it->is_object()) {
      ctx_.Error("expected an object, got " + it->dump());
      return;
    }
    object_ = &*it;
    for (auto member = object_->begin(); member != object_->end(); ++member) {
      bool isKnown = false;
      for (const char* k : known) isKnown = isKnown || member.key() == k;
      if (isKnown) continue;
      std::string list;
      for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + "\"" + k + "\"";
      ctx_.ErrorAt(member.key(), "unknown setting \"" + member.key() + "\"; known: " + list);
    }
  }
  // A parent that is missing or malformed passes the shared empty object, so the child is simply
  // absent too and adds no second error.
  Section(const Section& parent, const char* key, std::initializer_list<const char*> known)
      : Section(parent.object_ ? *parent.object_ : Empty(), key, known, parent.ctx_) {}

  void Seconds(const char* key, double& out, double minimum = 0) {
    const json* v = Find(key);
    if (!v) return;
    // NaN would pass the comparison, since NaN < minimum is false, so finiteness is tested
    // separately.
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < minimum)
      ctx_.ErrorAt(
          key, "expected a number of seconds" + std::string(minimum == 0 ? " (0 or more)" : "") + ", got " + v->dump());
    else out = v->get<double>();
  }
  void Integer(const char* key, int& out) {
    const json* v = Find(key);
    if (!v) return;
    // A value written as 3.0 is a floating-point number in the parsed tree and is refused. The
    // upper bound keeps get<int>() from cutting off a larger value.
    if (!v->is_number_integer() || v->get<int64_t>() < 0 || v->get<int64_t>() > std::numeric_limits<int>::max())
      ctx_.ErrorAt(key, "expected a whole number (0 or more), got " + v->dump());
    else out = v->get<int>();
  }
  void Text(const char* key, std::string& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) ctx_.ErrorAt(key, "expected a text in quotes, got " + v->dump());
    else out = v->get<std::string>();
  }
  void Flag(const char* key, bool& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_boolean()) ctx_.ErrorAt(key, "expected true or false, got " + v->dump());
    else out = v->get<bool>();
  }
  // The match is exact and case-sensitive: "Fill" for an outcome is refused with the list "fill",
  // "error", "noFill", "neither". The list is built during the search, so by the time the error is
  // written it holds all the names.
  template <typename E>
  void Choice(const char* key, E& out, Names<E> names) {
    const json* v = Find(key);
    if (!v) return;
    std::string list;
    for (const auto& [name, value] : names) {
      // is_string() goes first because get<std::string>() throws on another kind of value.
      if (v->is_string() && v->get<std::string>() == name) {
        out = value;
        return;
      }
      list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
    }
    ctx_.ErrorAt(key, "expected one of " + list + ", got " + v->dump());
  }

 private:
  static const json& Empty() {
    static const json empty = json::object();
    return empty;
  }
  const json* Find(const char* key) const {
    if (!object_) return nullptr;
    auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
  }

  LoadContext& ctx_;
  LoadContext::Scope scope_;
  // Points into the parsed tree, so the tree must outlive the Section; null when there is nothing
  // to read.
  const json* object_ = nullptr;
};

// Each field falls back on its own: a banner entry with only a delay of 2 keeps the outcome Fill
// and changes 0.5 to 2.
void ReadLoad(Section& loads, const char* key, AdLoadSimulation& out) {
  Section load(loads, key, {"outcome", "delay"});
  load.Choice("outcome", out.outcome, kOutcomes);
  load.Seconds("delay", out.delay);
}

}  // namespace

const char* UpdateErrorCodeName(UpdateErrorCode code) {
  for (const auto& [name, value] : kErrorCodes)
    if (value == code) return name;
  return "InternalError";
}

std::optional<ServiceSettings> ServiceSettings::LoadFile(const std::filesystem::path& file,
                                                         std::vector<std::string>& errors) {
  LoadContext ctx(file.filename().string(), &errors);  // named as designers know the file
  auto root = ReadJsonFile(file, ctx);
  if (!root) return std::nullopt;
  // FromJson opens its own context on the same errors list, so problems from both steps end up
  // together.
  return FromJson(*root, file.filename().string(), errors);
}

std::optional<ServiceSettings> ServiceSettings::FromJson(const json& root, const std::string& fileName,
                                                         std::vector<std::string>& errors) {
  LoadContext ctx(fileName, &errors);
  if (!root.is_object()) {
    ctx.Error("expected an object with \"ads\", \"consent\" and \"update\"");
    return std::nullopt;
  }
  // An unknown section does not stop the reading, so one run can list the problems of all the
  // sections.
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "ads" && it.key() != "consent" && it.key() != "update")
      ctx.ErrorAt(it.key(), "unknown section \"" + it.key() + "\"; known: \"ads\", \"consent\", \"update\"");

  ServiceSettings s;
  {
    Section ads(root, "ads",
                {"unitIds", "bannerKeyword", "initializationDelay", "loads", "closeButtonDelay", "rewardAfter",
                 "showFails", "autoClose"},
                ctx);
    {
      Section ids(ads, "unitIds", {"banner", "interstitial", "rewardedInterstitial"});
      ids.Text("banner", s.ads.bannerUnitId);
      ids.Text("interstitial", s.ads.interstitialUnitId);
      ids.Text("rewardedInterstitial", s.ads.rewardedInterstitialUnitId);
    }
    ads.Text("bannerKeyword", s.ads.bannerKeyword);
    ads.Seconds("initializationDelay", s.ads.initializationDelay);
    {
      Section loads(ads, "loads", {"banner", "interstitial", "rewardedInterstitial"});
      ReadLoad(loads, "banner", s.ads.banner);
      ReadLoad(loads, "interstitial", s.ads.interstitial);
      ReadLoad(loads, "rewardedInterstitial", s.ads.rewardedInterstitial);
    }
    ads.Seconds("closeButtonDelay", s.ads.closeButtonDelay);
    ads.Seconds("rewardAfter", s.ads.rewardAfter);
    ads.Flag("showFails", s.ads.showFails);
    ads.Flag("autoClose", s.ads.autoClose);
  }
  {
    Section consent(root, "consent",
                    {"delay", "status", "formAvailable", "updateError", "loadError", "showError", "statusAfterForm",
                     "formAnswerDelay"},
                    ctx);
    consent.Seconds("delay", s.consent.delay);
    consent.Choice("status", s.consent.statusAfterUpdate, kStatuses);
    consent.Flag("formAvailable", s.consent.formAvailable);
    consent.Text("updateError", s.consent.updateError);
    consent.Text("loadError", s.consent.loadError);
    consent.Text("showError", s.consent.showError);
    consent.Choice("statusAfterForm", s.consent.statusAfterForm, kStatuses);
    // The minimum of minus infinity lets negatives through: -1 is a valid value here and makes
    // ShowForm set no timer, whereas "delay" refuses it.
    consent.Seconds("formAnswerDelay", s.consent.formAnswerDelay, -std::numeric_limits<double>::infinity());
  }
  {
    Section update(root, "update",
                   {"delay", "availability", "checkError", "startError", "flowDuration", "availableVersionCode"}, ctx);
    update.Seconds("delay", s.update.delay);
    update.Choice("availability", s.update.availability, kAvailabilities);
    update.Choice("checkError", s.update.checkError, kErrorCodes);
    update.Choice("startError", s.update.startError, kErrorCodes);
    update.Seconds("flowDuration", s.update.flowDuration);
    update.Integer("availableVersionCode", s.update.availableVersionCode);
  }
  if (ctx.HasErrors()) return std::nullopt;
  return s;
}

}  // namespace engine
