#pragma once
// The boundary of the web view's module, a shared object of our own built from
// webkit/webkit_popup.cpp with WebKitGTK linked in. The game loads it at run time the first time
// a page opens (web_module.cpp), so GTK, WebKit and what they pull in stay out of every start.
//
// The module holds none of our other code: what it needs of the game (where the content area
// is, the log) comes through WebModuleHost. Both sides are built together by the same compiler,
// so C++ types may cross; the version refuses a module left over from another build.
#include <functional>
#include <string_view>

#include "platform/desktop/webkit_popup.h"

namespace kp::platform {

inline constexpr int kWebModuleVersion = 1;

struct WebModuleHost {
  int version = kWebModuleVersion;
  std::function<ContentOnScreen()> where;
  void (*log)(std::string_view line) = nullptr;
};

// The module's one entry: a new web pop-up (null when it cannot be made), owned by the caller.
using WebModuleCreate = EmbeddedWeb* (*)(const WebModuleHost& host);
inline constexpr const char* kWebModuleEntry = "kp_web_module_create";

}  // namespace kp::platform
