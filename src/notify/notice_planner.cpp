/*
 * Plans the player's notices when the game goes away and withdraws them when it returns or closes.
 * away() reads the switches through settings(), takes the moments foreseen from the save records,
 * drops the kinds switched off and hands the rest to the notifier. The switches live in the store
 * if there is one, else in settings_, and both setters and settings() make the same choice.
 */
#include "notify/notice_planner.h"

#include <utility>

#include "data/progress.h"
#include "notify/notice_schedule.h"

namespace kp::notify {

NoticePlanner::NoticePlanner(platform::Notifier* notifier, platform::SettingsStore* store)
    : notifier_(notifier), store_(store) {
  settings_.on = notifier_ != nullptr && !notifier_->asksPermission();
}

NoticeSettings NoticePlanner::settings() const {
  if (store_ == nullptr) return settings_;
  NoticeSettings s;
  s.on = notifier_ != nullptr && store_->notificationsOn();
  for (const platform::NoticeKind k : platform::kAllNoticeKinds)
    s.kinds[static_cast<std::size_t>(k)] = store_->notifyKind(k);
  return s;
}

void NoticePlanner::turnOn(bool on) {
  if (store_ != nullptr)
    store_->setNotifications(on);
  else
    settings_.on = on;
}

void NoticePlanner::away(const data::SaveData& d, std::int64_t now) {
  if (notifier_ == nullptr) return;
  std::vector<platform::Notice> plan;
  // Until deroze has shown the grill, what it does is hers to tell.
  const NoticeSettings s = settings();
  if (s.on && d.player.state >= data::progress::kGrillLearnt) {
    for (const Moment& m : moments(d, now)) {
      if (s.kinds[static_cast<std::size_t>(m.kind)]) plan.push_back(noticeOf(m));
    }
  }
  // Handed over even when empty, as back() does to leave nothing waiting.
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
  // Turning off never asks. Without a notifier, turning on stores false and done hears false.
  if (!on || notifier_ == nullptr || !notifier_->asksPermission()) {
    turnOn(on && notifier_ != nullptr);
    if (done) done(on && notifier_ != nullptr);
    return;
  }
  // The answer may come later and uses this object, so it is bound to scope_, which closing()
  // ends.
  notifier_->askPermission(scope_, [this, done = std::move(done)](bool allowed) {
    turnOn(allowed);
    if (done) done(allowed);
  });
}

void NoticePlanner::setKind(platform::NoticeKind kind, bool on) {
  if (store_ != nullptr)
    store_->setNotify(kind, on);
  else
    settings_.kinds[static_cast<std::size_t>(kind)] = on;
}

}  // namespace kp::notify
