/*
 * Keeps a plan of notices and works through it by the clock. plan() sets pending_, tick() moves
 * each due notice to shown_ or drops it, and clicked() or hideAll() takes it off again. The ids in
 * done_ outlive both lists, so a notice used once stays used, even through clear().
 */
#include "platform/notices.h"

#include <algorithm>

namespace kp::platform {

const char* noticeKindName(NoticeKind kind) {
  switch (kind) {
    case NoticeKind::best:
      return "best";
    case NoticeKind::burning:
      return "burning";
    case NoticeKind::soldOut:
      return "soldOut";
    case NoticeKind::request:
      return "request";
  }
  return "";
}

void TimedNotifier::plan(std::vector<Notice> notices) {
  std::erase_if(notices, [this](const Notice& n) { return done_.contains(n.id); });
  // tick() looks only at the front, so the earliest must lead: of moments 30, 10 and 20, a tick at
  // 15 reaches just the 10.
  std::stable_sort(notices.begin(), notices.end(),
                   [](const Notice& a, const Notice& b) { return a.at < b.at; });
  pending_ = std::move(notices);
}

void TimedNotifier::clear() {
  pending_.clear();
  hideAll();
}

void TimedNotifier::onClick(const Scope& scope, std::function<void(const std::string&)> listener) {
  listener_ = {scope, std::move(listener)};
}

void TimedNotifier::askPermission(const Scope& scope, std::function<void(bool)> done) {
  // Nothing to ask: the answer still comes later, as every platform answer does.
  pendingAnswers_.push_back({scope, std::move(done)});
}

void TimedNotifier::tick(std::int64_t now, bool inFront) {
  // Taken out first, so a callback that asks again is answered at the next tick.
  auto answers = std::move(pendingAnswers_);
  pendingAnswers_.clear();
  for (const auto& answer : answers) answer(true);
  if (inFront) hideAll();
  while (!pending_.empty() && pending_.front().at <= now) {
    Notice n = std::move(pending_.front());
    pending_.erase(pending_.begin());
    // Marked before the inFront test, so a notice dropped there cannot return with a later plan.
    if (!done_.insert(n.id).second) continue;
    if (inFront) continue;
    // A newer notice of the same kind takes the place of the one still on screen.
    for (auto it = shown_.begin(); it != shown_.end();) {
      if (it->kind == n.kind) {
        hide(*it);
        it = shown_.erase(it);
      } else {
        ++it;
      }
    }
    show(n);
    shown_.push_back(std::move(n));
  }
}

void TimedNotifier::clicked(const std::string& id) {
  const auto it =
      std::find_if(shown_.begin(), shown_.end(), [&](const Notice& n) { return n.id == id; });
  if (it == shown_.end()) return;
  shown_.erase(it);
  listener_(id);
}

void TimedNotifier::hideAll() {
  for (const Notice& n : shown_) hide(n);
  shown_.clear();
}

}  // namespace kp::platform
