#include "notify/notice_planner.h"

#include <utility>

#include "data/progress.h"
#include "notify/notice_schedule.h"

namespace kp::notify {

NoticePlanner::NoticePlanner(platform::Notifier* notifier) : notifier_(notifier) {
  settings_.on = notifier_ != nullptr && !notifier_->asksPermission();
}

void NoticePlanner::away(const data::SaveData& d, std::int64_t now) {
  if (notifier_ == nullptr) return;
  std::vector<platform::Notice> plan;
  // Until deroze has shown the grill, what it does is hers to tell.
  if (settings_.on && d.player.state >= data::progress::kGrillLearnt) {
    for (const Moment& m : moments(d, now)) {
      if (settings_.kinds[static_cast<std::size_t>(m.kind)]) plan.push_back(noticeOf(m));
    }
  }
  notifier_->plan(std::move(plan));
}

void NoticePlanner::back() {
  if (notifier_ != nullptr) notifier_->plan({});
}

void NoticePlanner::closing() {
  scope_.end();
  if (notifier_ != nullptr) notifier_->clear();
}

void NoticePlanner::setOn(bool on, std::function<void(bool)> done) {
  if (!on || notifier_ == nullptr || !notifier_->asksPermission()) {
    settings_.on = on && notifier_ != nullptr;
    if (done) done(settings_.on);
    return;
  }
  notifier_->askPermission(scope_, [this, done = std::move(done)](bool allowed) {
    settings_.on = allowed;
    if (done) done(allowed);
  });
}

void NoticePlanner::setKind(platform::NoticeKind kind, bool on) {
  settings_.kinds[static_cast<std::size_t>(kind)] = on;
}

}  // namespace kp::notify
