#pragma once
// The item window (window 3 of the grill) with its dialog and the three grill items, and the
// grill's speech bubbles with their rotation.
#include <memory>

#include "grill/grill_windows.h"

namespace kp {}  // namespace kp
