#pragma once
// The recommended-apps page of our own server, shown in the platform's web pop-up. The page
// closes itself by asking for the close address.
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace kp::recommended {

inline constexpr std::string_view kServer = "https://kurupon.example.jp";
inline constexpr int kAppNo = 10;
inline constexpr std::string_view kCloseAddress = "kurupon://close";

// "/main/recapp/" + agent + "/" + app number + "/" on the server.
std::string pageUrl(const std::string& agent);

// Opens the page unless the game runs in a simulator or the pop-up is already open. The pop-up
// belongs to `scope`: once that ends it counts as closed.
void showRecomApp(platform::Platform& pf, const platform::Scope& scope);

}  // namespace kp::recommended
