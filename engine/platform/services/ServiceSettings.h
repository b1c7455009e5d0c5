#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// How a simulated ad load ends: with an ad, with an error, with the network's "no fill"
// error, or (a case the game must survive) with neither an ad nor an error.
enum class AdLoadOutcome { Fill, Error, NoFill, Neither };

// Values reported by the consent service.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// Values reported by the update service.
enum class UpdateAvailability { Unknown = 0, NotAvailable = 1, Available = 2, DeveloperTriggeredUpdateInProgress = 3 };
enum class UpdateErrorCode {
  NoError,
  ServiceUnavailable,
  NetworkError,
  UpdateNotAllowed,
  UpdateUnavailable,
  UserCancelled,
  InternalError,
};
// The code's name as the service reports it ("NetworkError").
const char* UpdateErrorCodeName(UpdateErrorCode code);

struct AdLoadSimulation {
  AdLoadOutcome outcome = AdLoadOutcome::Fill;
  double delay = 1.0;  // real seconds from the request to its answer
};

struct AdSettings {
  // Ad unit identifiers per kind, and the targeting keyword the banner adds to its request.
  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardedInterstitialUnitId;
  std::string bannerKeyword;

  double initializationDelay = 0.5;
  AdLoadSimulation banner{AdLoadOutcome::Fill, 0.5};
  AdLoadSimulation interstitial;
  AdLoadSimulation rewardedInterstitial;
  double closeButtonDelay = 5.0;  // seconds a full-screen ad shows before it can be closed
  double rewardAfter = 5.0;       // seconds of a rewarded ad that earn the reward
  bool showFails = false;         // every full-screen show fails (the failed-to-show event)
  // The simulated player presses close as soon as it appears (runs without a window, where
  // nobody can press it).
  bool autoClose = false;
};

struct ConsentSettings {
  double delay = 0.3;  // real seconds for each answer of the service
  ConsentStatus statusAfterUpdate = ConsentStatus::NotRequired;
  bool formAvailable = true;
  std::string updateError;  // not empty: the information update fails with this text
  std::string loadError;    // not empty: loading a form fails with this text
  std::string showError;    // not empty: showing a form fails with this text
  ConsentStatus statusAfterForm = ConsentStatus::Obtained;
  double formAnswerDelay = 2.0;  // the simulated player answers a shown form; < 0: only DismissForm()
};

struct UpdateSettings {
  double delay = 0.5;  // real seconds for the update information
  UpdateAvailability availability = UpdateAvailability::NotAvailable;
  UpdateErrorCode checkError = UpdateErrorCode::NoError;
  UpdateErrorCode startError = UpdateErrorCode::NoError;
  double flowDuration = 1.0;  // real seconds the immediate update flow holds the screen
  int availableVersionCode = 2;
};

// The behaviour of the simulated device services, from content/settings.json. Every value
// is optional (the defaults above); tests change them through Services::Settings().
struct ServiceSettings {
  AdSettings ads;
  ConsentSettings consent;
  UpdateSettings update;

  // Problems are lines "FILE: /POINTER: what"; nullopt when there is any.
  static std::optional<ServiceSettings> LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);
  static std::optional<ServiceSettings> FromJson(const nlohmann::json& root, const std::string& fileName,
                                                 std::vector<std::string>& errors);
};

}  // namespace engine
