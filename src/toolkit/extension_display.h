#pragma once
// The utility functions that touch the display or ask the platform.
#include <string>

#include "platform/display.h"
#include "platform/platform.h"

namespace kp::toolkit {

// Empties a group, deepest children first; the group itself stays. Nothing given, nothing done.
inline void allDelete(platform::Group* group) {
  if (group != nullptr) group->clear();
}

// "simulator", "iOS", "Android", or empty on any other system.
inline const std::string& getAgent(const platform::Platform& pf) {
  return pf.agent;
}

}  // namespace kp::toolkit
