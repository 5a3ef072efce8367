/*
 * Supplies the starting values of several save records, converts a wanted kind and quality to and
 * from text, and limits the item timers. The current time comes from the caller.
 */
#include "data/records.h"

#include <limits>

#include "data/codec_util.h"
#include "data/extension_function.h"

namespace kp::data {

std::string wantedText(int kind, int quality) {
  return std::to_string(kind) + "_" + std::to_string(quality);
}

std::optional<Wanted> parseWanted(const std::string& text) {
  const auto pieces = explode("_", text);
  // "3_2" splits into 3 and 2, but "3_2_" gives three pieces and is refused.
  if (pieces.size() != 2) return std::nullopt;
  const auto kind = codec::parseKey(pieces[0]);
  const auto quality = codec::parseKey(pieces[1]);
  if (!kind || !quality || !isKnownKind(*kind) || (*quality != 1 && *quality != 2)) {
    return std::nullopt;
  }
  return Wanted{*kind, *quality};
}

Player defaultPlayer(std::int64_t nowSeconds) {
  Player p;
  // Both ends start in the past, so neither timer is running.
  p.vTime = nowSeconds - 5;
  p.yTime = nowSeconds - 5;
  p.rndOnegai = RndOnegai{nowSeconds + 3600, 150};
  return p;
}

bool boundItemTimers(Player& p, std::int64_t nowSeconds) {
  auto bound = [nowSeconds](std::int64_t& end, std::int64_t duration) {
    // Saturates instead of overflowing for a clock near the end of the range.
    const std::int64_t latest = nowSeconds > std::numeric_limits<std::int64_t>::max() - duration
                                    ? std::numeric_limits<std::int64_t>::max()
                                    : nowSeconds + duration;
    // With now 1000 and duration 600, an end of 5000 becomes 1600, while 1200 stays.
    if (end <= latest) return false;
    end = latest;
    return true;
  };
  // Both calls run before the || below, which would otherwise skip the second after a change in
  // the first.
  const bool booster = bound(p.vTime, kBoosterSeconds);
  const bool megaphone = bound(p.yTime, kMegaphoneSeconds);
  return booster || megaphone;
}

bool Flags::defaultValue(std::size_t index) {
  switch (index) {
    case 31:
    case 36:
    case 41:
    case 46:
    case 50:
    case 51:
    case 52:
    case 62:
      return true;
    default:
      return false;
  }
}

Flags::Flags() {
  // Decoding starts from these values, so a missing or non-boolean entry keeps its default.
  for (std::size_t i = 1; i <= size(); ++i) at1(i) = defaultValue(i);
}

Note defaultNote() {
  return {{2, NoteEntry{{1, 0}, 1}}};
}
Moto defaultMoto() {
  return {{1, MotoEntry{1, 1}}};
}
Yaki defaultYaki() {
  return {{1, {{1, true}}}, {2, {{1, true}}}, {3, {{1, true}}}, {4, {{1, true}}}};
}

}  // namespace kp::data
