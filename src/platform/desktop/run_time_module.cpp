/*
 * Finds a module's file from the running program's own place and resolves an entry point in it,
 * giving an empty path or null on failure.
 */
#include "platform/desktop/run_time_module.h"

#include <dlfcn.h>

#include <string>
#include <system_error>

#include "platform/log.h"

namespace kp::platform {

std::filesystem::path findModule([[maybe_unused]] std::string_view file) {
#if defined(KP_MODULE_FROM_BIN)
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || file.empty()) return {};
  const std::filesystem::path bin = self.parent_path();
  // The program's own folder wins. A relative step such as ../lib is folded afterwards:
  // /a/bin/../lib/m becomes /a/lib/m.
  for (const auto& dir : {bin, bin / KP_MODULE_FROM_BIN}) {
    const auto found = dir / file;
    if (std::filesystem::is_regular_file(found, ec)) return found.lexically_normal();
  }
#endif
  return {};
}

void* moduleEntry(const std::filesystem::path& module, const char* entry, std::string_view what) {
  // RTLD_NOW binds every function here, so an unresolved one fails with a logged reason rather
  // than at a later call.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    logLine(std::string(what) + " does not load (" +
            std::string(why != nullptr ? why : module.string()) + ")");
    return nullptr;
  }
  void* found = dlsym(handle, entry);
  if (found == nullptr) logLine(std::string(what) + ": " + module.string() + " is not the module");
  return found;
}

}  // namespace kp::platform
