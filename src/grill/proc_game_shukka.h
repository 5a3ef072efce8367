#pragma once
// The stock window (window 1 of the grill): the stock in pages of six, the drag of units into
// deroze's eat tray and back, feeding her, and the stock-full dialog.
#include <memory>

#include "grill/grill_windows.h"

namespace kp {}  // namespace kp
