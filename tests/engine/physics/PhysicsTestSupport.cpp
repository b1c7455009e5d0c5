/*
 * Turns contact hooks into a log that tests can read. Each hook appends a verb plus the other
 * collider's name, stamped with the current step count, and the lookups match that text exactly.
 */
#include "PhysicsTestSupport.h"

#include <algorithm>

#include "engine/core/ClassBuilder.h"
#include "tests/support/TestClasses.h"

namespace physics_test {

void ContactRecorder::Describe(engine::ClassBuilder<ContactRecorder>& c) {
  c.Field("disableOnEnter", &ContactRecorder::disableOnEnter);
}
TEST_REGISTER_CLASS(ContactRecorder);

int ContactRecorder::Count(const std::string& what) const {
  return static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.what == what; }));
}

// The result points into entries, so a later hook's push_back can invalidate it. It is null when
// nothing matches.
const ContactRecorder::Entry* ContactRecorder::First(const std::string& what) const {
  for (const Entry& e : entries)
    if (e.what == what) return &e;
  return nullptr;
}

void ContactRecorder::OnTriggerEnter(engine::Collider& other) {
  entries.push_back({"enter " + other.Name(), steps, {}});
  // Disabling follows the push, so an exit it causes is logged after the enter.
  if (disableOnEnter) other.SetEnabled(false);
}

void ContactRecorder::OnTriggerStay(engine::Collider& other) { entries.push_back({"stay " + other.Name(), steps, {}}); }
void ContactRecorder::OnTriggerExit(engine::Collider& other) { entries.push_back({"exit " + other.Name(), steps, {}}); }
void ContactRecorder::OnCollisionBegin(const engine::Collision& c) {
  entries.push_back({"collision " + c.Other().Name(), steps, c});
}

}  // namespace physics_test
