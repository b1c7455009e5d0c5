/*
 * Keeps the one process-wide Services object, creating it with default settings on first use, and
 * steps its parts when pumped.
 */
#include "engine/platform/services/Services.h"

namespace engine {
namespace {

std::unique_ptr<Services>& Current() {
  static std::unique_ptr<Services> current;
  return current;
}

}  // namespace

Services::Services(ServiceSettings settings)
    : settings_(std::move(settings)),
      ads_(queue_, settings_.ads),
      consent_(queue_, settings_.consent),
      updates_(queue_, settings_.update) {}

Services& Services::Get() {
  if (!Current()) Current() = std::make_unique<Services>();
  return *Current();
}

std::unique_ptr<Services> Services::Install(std::unique_ptr<Services> services) {
  // After the swap the parameter holds the previous services, or null if there were none, and
  // ownership passes to the caller.
  std::swap(Current(), services);
  return services;
}

void Services::Pump(float realDelta) {
  ads_.Advance(realDelta);
  queue_.Pump(realDelta);
}

}  // namespace engine
