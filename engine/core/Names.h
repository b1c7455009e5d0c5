#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// An interned name: every distinct text gets one small id for the whole run, so that
// lookups by name (messages, parameters, tags, input buttons) hash an integer.
using NameId = uint32_t;
constexpr NameId kNoName = 0;  // the empty text

NameId Intern(std::string_view text);
// The id of a text that was interned before, or kNoName without interning it.
NameId FindName(std::string_view text);
const std::string& NameText(NameId id);

}  // namespace engine
