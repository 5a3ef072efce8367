#pragma once
// The kinds of notice the game gives while it is in the background, which the player turns on
// and off one by one in the settings.
#include <array>

namespace kp::platform {

enum class NoticeKind {
  best,     // creatures at their best
  burning,  // creatures about to burn
  soldOut,  // the stall sold out
  request,  // a request arrived
};
inline constexpr std::array<NoticeKind, 4> kAllNoticeKinds{
    NoticeKind::best, NoticeKind::burning, NoticeKind::soldOut, NoticeKind::request};
inline constexpr int kNoticeKinds = static_cast<int>(kAllNoticeKinds.size());
// "best", "burning", "soldOut" or "request", as the settings file and the automation dump name
// them.
const char* noticeKindName(NoticeKind kind);

}  // namespace kp::platform
