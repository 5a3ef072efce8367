#pragma once
// The notices of a timed notifier as the automation dump shows them: those waiting for their
// moment, those on screen now, and every one shown so far.
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/headless_notices.h"

namespace kp {

inline nlohmann::json noticeJson(const platform::Notice& n) {
  return {{"id", n.id},
          {"kind", platform::noticeKindName(n.kind)},
          {"at", n.at},
          {"title", n.title},
          {"body", n.body}};
}

inline nlohmann::json noticeList(const std::vector<platform::Notice>& list) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& n : list) out.push_back(noticeJson(n));
  return out;
}

inline nlohmann::json noticesDump(const platform::TimedNotifier& n) {
  return {{"pending", noticeList(n.pending())}, {"shown", noticeList(n.shown())}};
}

inline nlohmann::json noticesDump(const platform::HeadlessNotifier& n) {
  nlohmann::json d = noticesDump(static_cast<const platform::TimedNotifier&>(n));
  d["posted"] = noticeList(n.posted());
  d["raised"] = n.raised();
  return d;
}

}  // namespace kp
