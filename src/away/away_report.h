#pragma once
// The report on return: what the catch-up after an absence did, summed from the outcomes the
// grill's and the stall's catch-up and the request generation already give, and deroze's words
// for it. The reporter gathers it from the return until the catch-up is through, keeps it until
// nothing else is in front, and lets it go once shown or when the player has moved on.
#include <cstdint>
#include <string>

namespace kp::away {

// An absence shorter than this has nothing worth a card.
inline constexpr std::int64_t kReportAfterSeconds = 10 * 60;

struct AwayReport {
  std::int64_t seconds = 0;  // how long the game was away
  int units = 0;             // sold at the stall
  std::int64_t money = 0;    // what those brought
  int best = 0;              // creatures that came to their best (or evolved)
  int burnt = 0;             // creatures that burst
  int requests = 0;          // requests that came
  // The grill's stall still has missed customers to settle, one a frame.
  bool stallBehind = false;

  void addSale(int soldUnits, std::int64_t earned) {
    units += soldUnits;
    money += earned;
  }
  bool saysNothing() const { return units == 0 && best == 0 && burnt == 0 && requests == 0; }
  bool operator==(const AwayReport&) const = default;
};

// deroze's card: a greeting and a short line for each count that is not zero; empty when there
// is nothing to say.
std::string reportText(const AwayReport& r);

class AwayReporter {
 public:
  enum class Phase { none, gathering, pending, shown };

  // The game goes away at now; a second suspend keeps the first moment.
  void left(std::int64_t now);
  // The game is back at now: after a long enough absence, with the report switched on, the
  // catch-up that follows is gathered. A report already waiting is kept.
  void back(std::int64_t now, bool reportOn);
  // The report the catch-up adds to, while it is being gathered; null otherwise.
  AwayReport* gathering() { return phase_ == Phase::gathering ? &report_ : nullptr; }
  // A frame of the game screen has run: the catch-up is through unless the stall is still
  // behind. A report with nothing to say goes.
  void frameDone();
  // The player moved on (another state or scene) before the card could be shown: it is not.
  void movedOn();
  // The card is on screen, and has been dismissed.
  void showing() { phase_ = Phase::shown; }
  void dismissed();
  // Something that comes first began over the card: it waits again.
  void takenBack() {
    if (phase_ == Phase::shown) phase_ = Phase::pending;
  }

  Phase phase() const { return phase_; }
  const AwayReport& report() const { return report_; }

 private:
  Phase phase_ = Phase::none;
  AwayReport report_;
  bool away_ = false;
  std::int64_t leftAt_ = 0;
};

const char* phaseName(AwayReporter::Phase phase);

}  // namespace kp::away
