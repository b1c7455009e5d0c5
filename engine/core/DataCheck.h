#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// What a class's data check (ClassBuilder::Check) reports into: one line per problem, naming
// the file and place the component was written at, the class and the object. Checks run once
// the scene (or a spawned copy) is built and its references are resolved, so they can look at
// references, at the object's other components and at its children.
class DataCheck {
 public:
  // `where` is "FILE: POINTER" of the component's description; it outlives the check.
  DataCheck(const Component& subject, std::string_view where, std::vector<std::string>& lines)
      : subject_(subject), where_(where), lines_(lines) {}

  const Component& Subject() const { return subject_; }
  const GameObject& Owner() const { return subject_.Owner(); }

  // "FILE: POINTER: Class on Object/Path: what"
  void Problem(std::string_view what);
  // A reference the component cannot work without: "FIELD is not set" when it is empty.
  template <class R>
  bool Required(const R& reference, std::string_view field) {
    if (reference) return true;
    Problem(std::string(field) + " is not set");
    return false;
  }
  // A component the class looks up on its own object: "needs a TYPE on its object".
  template <class T>
  bool NeedsOwn() {
    if (Owner().GetComponent<T>()) return true;
    Problem("needs " + Article(T::kClassName) + " on its object");
    return false;
  }
  // The same, looked up on its object or a descendant (inactive ones included).
  template <class T>
  bool NeedsInChildren() {
    if (Owner().GetComponentInChildren<T>(true)) return true;
    Problem("needs " + Article(T::kClassName) + " on its object or a child");
    return false;
  }

 private:
  // "a PhysicsBody", "an Animator".
  static std::string Article(std::string_view className) {
    const bool vowel =
        !className.empty() && std::string_view("AEIOU").find(className.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(className);
  }

  const Component& subject_;
  std::string_view where_;
  std::vector<std::string>& lines_;
};

}  // namespace engine
