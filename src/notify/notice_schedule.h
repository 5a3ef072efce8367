#pragma once
// When the game has something to tell a player who is away, from the save records and the
// clock alone: creatures reaching their best, creatures about to burn, the stall selling its last
// unit and the next random request. Nothing changes the records while the game is away (its
// frames stop), so the moments hold until it comes back.
#include <cstdint>
#include <vector>

#include "data/save_data.h"
#include "platform/notices.h"

namespace kp::notify {

using platform::NoticeKind;

// Creatures whose moments lie this close together make one notice, at the first of them.
inline constexpr std::int64_t kBatchSeconds = 60;
// A creature is about to burn this long before it bursts (never before it overheats).
inline constexpr std::int64_t kBurnWarningSeconds = 60;
// The stall's last sale is drawn at random: of this many plays of its rules, the notice takes the
// moment by which three in four had sold out, so that the stall has most likely sold out by then.
inline constexpr int kStallPlays = 16;

struct Moment {
  NoticeKind kind = NoticeKind::best;
  std::int64_t at = 0;     // the first whole second of it
  int count = 1;           // creatures in the batch
  std::int64_t lasts = 0;  // best: seconds until the first of them overheats; burning: until the
                           // first bursts
  bool operator==(const Moment&) const = default;
};

// Every moment after now, in time order.
std::vector<Moment> moments(const data::SaveData& d, std::int64_t now);

// The notice of a moment, in deroze's words.
platform::Notice noticeOf(const Moment& m);

}  // namespace kp::notify
