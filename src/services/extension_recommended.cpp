#include "services/extension_recommended.h"

#include "platform/log.h"

namespace kp::recommended {

std::string pageUrl(const std::string& agent) {
  return std::string(kServer) + "/main/recapp/" + agent + "/" + std::to_string(kAppNo) + "/";
}

void showRecomApp(platform::Platform& pf, const platform::Scope& scope) {
  if (pf.agent == "simulator") {
    platform::logLine("YES");
    return;
  }
  if (pf.web == nullptr || pf.web->isOpen()) return;
  platform::WebPopup* web = pf.web;
  web->open(pageUrl(pf.agent), scope, [web](const std::string& url) {
    if (url.starts_with(kCloseAddress)) {
      web->close();
      return false;
    }
    return true;
  });
}

}  // namespace kp::recommended
