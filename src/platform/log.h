#pragma once
// Diagnostic lines; nothing depends on them.
#include <string_view>

namespace kp::platform {
void logLine(std::string_view line);
}
