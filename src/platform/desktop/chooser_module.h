#pragma once
// The boundary of the file chooser's module, a shared object of our own built from
// chooser/gtk_chooser.cpp with GTK linked in. The game loads it the first time the player asks
// for a file (desktop_chooser.cpp), so GTK stays out of every start and of every game that never
// carries its save. The module only asks the player for a path; reading and writing stay here.
//
// Both sides are built together by the same compiler, so C++ types may cross; the version refuses
// a module left over from another build.
#include <optional>
#include <string>
#include <string_view>

namespace kp::platform {

inline constexpr int kChooserModuleVersion = 1;

struct ChooserModuleHost {
  int version = kChooserModuleVersion;
  void (*log)(std::string_view line) = nullptr;
};

// The system's dialog, shown beside the game window without stopping its frames.
class ChooserDialog {
 public:
  virtual ~ChooserDialog() = default;
  // Shows the dialog to keep a file (offering `name`) or to open one; false when it cannot be
  // shown. One at a time.
  virtual bool ask(bool save, const std::string& name) = 0;
  // Runs the toolkit's pending events without waiting; called once a frame while a dialog is up.
  virtual void pump() = 0;
  // Once, after the player answered: the chosen path, or an empty one when they cancelled.
  virtual std::optional<std::string> takeAnswer() = 0;
};

// The module's one entry: a new dialog (null when no display lets it show), owned by the caller.
using ChooserModuleCreate = ChooserDialog* (*)(const ChooserModuleHost& host);
inline constexpr const char* kChooserModuleEntry = "kp_chooser_module_create";

}  // namespace kp::platform
