#pragma once
// The player's notices while the game is away: the switch that turns them on or off (and each
// kind), and the plan handed to the platform's notifier when the game goes away, from the save
// records as they stand then.
#include <array>
#include <cstdint>
#include <functional>

#include "data/save_data.h"
#include "platform/notices.h"
#include "platform/scope.h"
#include "platform/settings.h"

namespace kp::notify {

struct NoticeSettings {
  bool on = true;
  // Indexed by platform::NoticeKind.
  std::array<bool, platform::kNoticeKinds> kinds{true, true, true, true};
  bool operator==(const NoticeSettings&) const = default;
};

class NoticePlanner {
 public:
  // Without a notifier nothing is ever planned. With the player's settings the switches are
  // theirs and kept there; without (tests), notices start on where nobody has to allow them,
  // off where the player must (the browser asks only once the player turns them on).
  explicit NoticePlanner(platform::Notifier* notifier, platform::SettingsStore* store = nullptr);

  // The game goes away at now: the notices of what the records will do meanwhile.
  void away(const data::SaveData& d, std::int64_t now);
  // The game is in front again: nothing waits any more.
  void back();
  // The game closes: nothing it planned is shown, and what is on screen goes.
  void closing();

  NoticeSettings settings() const;
  // The player turns notices on or off. Turning them on where the player must allow them asks
  // first: they are on once allowed. done hears whether they are on.
  void setOn(bool on, std::function<void(bool)> done = {});
  void setKind(platform::NoticeKind kind, bool on);

 private:
  void turnOn(bool on);

  platform::Notifier* notifier_;
  platform::SettingsStore* store_;
  NoticeSettings settings_;  // without a store
  platform::Scope scope_;    // the permission's answer
};

}  // namespace kp::notify
