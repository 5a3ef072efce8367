#include "notify/notice_schedule.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "grill/grill_rules.h"
#include "requests/onegai_rules.h"
#include "stall/yatai_rules.h"

namespace kp::notify {

namespace {

// The plays of the stall and the request's check draw from a source of their own: the game's
// draws stay the game's, and the same records always give the same moments.
constexpr std::uint64_t kPlaySeed = 0x6b757275;
// No stall takes this many arrivals to sell out; a play that does is left out.
constexpr int kMostArrivals = 100000;

// The first whole second at which a saved moment has passed: the rules move on once the clock
// is beyond it.
std::optional<std::int64_t> secondAfter(const data::GrillSlot& slot, int k) {
  const auto t = grill::stateTime(slot, k);
  if (!t || !std::isfinite(*t)) return std::nullopt;
  return static_cast<std::int64_t>(std::floor(*t)) + 1;
}

// One slot's moments of a kind, before batching: when, and when what it tells of ends.
struct Single {
  std::int64_t at = 0;
  std::int64_t ends = 0;
};

void slotMoments(const data::GrillSlot& slot, std::int64_t now, std::vector<Single>& best,
                 std::vector<Single>& burning) {
  if (!slot.flg) return;
  const int s = slot.state;
  if (s == grill::kEvolved) {
    if (const auto burst = secondAfter(slot, 7)) {
      const std::int64_t at = *burst - kBurnWarningSeconds;
      if (at > now) burning.push_back({at, *burst});
    }
    return;
  }
  if (s < grill::kSeed || s >= grill::kBursting) return;
  const auto bestAt = secondAfter(slot, grill::kBest);
  const auto overAt = secondAfter(slot, grill::kNobose);
  const auto burstAt = secondAfter(slot, grill::kBursting);
  if (s < grill::kBest && bestAt && overAt && *bestAt > now) best.push_back({*bestAt, *overAt});
  if (burstAt) {
    const std::int64_t at = std::max(*burstAt - kBurnWarningSeconds, overAt.value_or(0));
    if (at > now && at < *burstAt) burning.push_back({at, *burstAt});
  }
}

// Moments close together become one, at the first; it lasts until the first of them ends.
void batch(NoticeKind kind, std::vector<Single> singles, std::vector<Moment>& out) {
  std::sort(singles.begin(), singles.end(),
            [](const Single& a, const Single& b) { return a.at < b.at; });
  for (std::size_t i = 0; i < singles.size();) {
    Moment m{kind, singles[i].at, 0, 0};
    std::int64_t ends = singles[i].ends;
    for (; i < singles.size() && singles[i].at - m.at <= kBatchSeconds; ++i) {
      ++m.count;
      ends = std::min(ends, singles[i].ends);
    }
    m.lasts = std::max<std::int64_t>(0, ends - m.at);
    out.push_back(m);
  }
}

// The moment of the stall's last sale, as the grill's arrivals settle it when the player comes
// back: plays of the stall's own rules on copies of its records.
std::optional<std::int64_t> soldOutAt(const data::SaveData& d, std::int64_t now) {
  if (d.yatai.state != 1 || stall::unitsOnStall(d.yatai) == 0) return std::nullopt;
  platform::Random random(kPlaySeed);
  const platform::Draw draw = platform::drawFrom(random);
  std::vector<std::int64_t> ends;
  for (int play = 0; play < kStallPlays; ++play) {
    data::Yatai yatai = d.yatai;
    data::Player player = d.player;
    bool megaphone = player.yTime >= now;
    stall::StallRefs refs{yatai, player, d.kpData, megaphone};
    stall::boundNextArrival(yatai, now);
    for (int i = 0; i < kMostArrivals; ++i) {
      const std::int64_t at = yatai.nTime + 1;
      const auto arrival = stall::settleGrillArrival(refs, at, draw);
      if (!arrival) break;
      if (arrival->unitsLeft == 0) {
        ends.push_back(std::max(at, now + 1));
        break;
      }
    }
  }
  const std::size_t quorum = (kStallPlays * 3 + 3) / 4;
  if (ends.size() < quorum) return std::nullopt;
  std::sort(ends.begin(), ends.end());
  return ends[quorum - 1];
}

// The moment the random request's timer lets one come, when the requests' own rules would make
// one then.
std::optional<std::int64_t> requestAt(const data::SaveData& d, std::int64_t now) {
  if (!d.player.rndOnegai) return std::nullopt;
  const std::int64_t at = d.player.rndOnegai->time + 1;
  if (at <= now) return std::nullopt;
  data::SaveData copy = d;
  platform::Random random(kPlaySeed);
  if (!onegai::generate(copy, at, platform::drawFrom(random)).random) return std::nullopt;
  return at;
}

// "5分" or "1時間", rounded up to whole minutes.
std::string duration(std::int64_t seconds) {
  const std::int64_t minutes = std::max<std::int64_t>(1, (seconds + 59) / 60);
  if (minutes < 60) return std::to_string(minutes) + "分";
  const std::int64_t hours = (minutes + 30) / 60;
  return std::to_string(hours) + "時間";
}

std::string creatures(int count) {
  return count > 1 ? "くるぽんが " + std::to_string(count) + "こ" : std::string("くるぽんが");
}

}  // namespace

std::vector<Moment> moments(const data::SaveData& d, std::int64_t now) {
  std::vector<Single> best, burning;
  for (const auto& slot : d.kurupon) slotMoments(slot, now, best, burning);
  std::vector<Moment> out;
  batch(NoticeKind::best, std::move(best), out);
  batch(NoticeKind::burning, std::move(burning), out);
  if (const auto at = soldOutAt(d, now)) out.push_back({NoticeKind::soldOut, *at, 1, 0});
  if (const auto at = requestAt(d, now)) out.push_back({NoticeKind::request, *at, 1, 0});
  std::stable_sort(out.begin(), out.end(),
                   [](const Moment& a, const Moment& b) { return a.at < b.at; });
  return out;
}

platform::Notice noticeOf(const Moment& m) {
  platform::Notice n;
  n.kind = m.kind;
  n.at = m.at;
  n.id = std::string(platform::noticeKindName(m.kind)) + "@" + std::to_string(m.at);
  n.title = "くるぽん";
  switch (m.kind) {
    case NoticeKind::best:
      n.body = creatures(m.count) + " たべごろに なりましたよ！\nたべごろは あと " +
               duration(m.lasts) + "くらいです。";
      break;
    case NoticeKind::burning:
      n.body = creatures(m.count) + " こげちゃいそうです！\nあと " + duration(m.lasts) +
               "くらいで こげちゃいますよ。";
      break;
    case NoticeKind::soldOut:
      n.body = "やたいの くるぽんが\nうりきれたみたいですよ！";
      break;
    case NoticeKind::request:
      n.body = onegai::kArrivalSpeech;
      break;
  }
  return n;
}

}  // namespace kp::notify
