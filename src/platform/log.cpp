/*
 * Prints to stderr by length, since a string_view need not be null-terminated.
 */
#include "platform/log.h"

#include <cstdio>

namespace kp::platform {
void logLine(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
}  // namespace kp::platform
