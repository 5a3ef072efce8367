#pragma once
// The desktop's modules of our own (the web view, the file chooser, the notices), each loaded the
// first time it is needed so that no start loads the toolkit behind it.
#include <filesystem>
#include <string_view>

namespace kp::platform {

// The module's file beside the program (the build folder) or in the library folder the game is
// installed to; empty when neither holds it.
std::filesystem::path findModule(std::string_view file);

// Opens the module and gives its entry point, or null with one line for the log that starts with
// `what`. A module opened stays loaded for the run: the toolkits they start cannot be unloaded.
void* moduleEntry(const std::filesystem::path& module, const char* entry, std::string_view what);

}  // namespace kp::platform
