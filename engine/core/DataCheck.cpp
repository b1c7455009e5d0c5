/*
 * Joins place, class, object path and message into one line and appends it to the caller's list.
 */
#include "engine/core/DataCheck.h"

namespace engine {

void DataCheck::Problem(std::string_view what) {
  std::string line(where_);
  line += ": ";
  line += subject_.Class()->name;
  line += " on ";
  line += Owner().Path();
  line += ": ";
  line += what;
  lines_.push_back(std::move(line));
}

}  // namespace engine
