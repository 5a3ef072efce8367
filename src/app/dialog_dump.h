#pragma once
// The open alert and web pop-up as the automation dump shows them, for every backend that keeps
// its dialogs' state in the headless records.
#include <nlohmann/json.hpp>

#include "platform/headless/headless_services.h"

namespace kp {

inline nlohmann::json alertsDump(const platform::HeadlessAlerts& alerts) {
  nlohmann::json list = nlohmann::json::array();
  if (const auto* open = alerts.open()) {
    list.push_back(
        {{"title", open->title}, {"message", open->message}, {"buttons", open->buttons}});
  }
  return list;
}

inline nlohmann::json webDump(const platform::HeadlessWeb& web) {
  if (!web.isOpen()) return nullptr;
  return {{"url", web.url()}, {"y", web.y()}};
}

}  // namespace kp
