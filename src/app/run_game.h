#pragma once
#include "app/options.h"

namespace kp {
// Runs the game headless on a script; returns the process exit status.
int runHeadless(const Options& options);
// Runs the game in a window on the system's clocks; returns the process exit status.
int runWindow(const Options& options);
// Exports or imports the save (--export, --import) with no game running; the exit status.
int runSaveCommand(const Options& options);
}  // namespace kp
