/*
 * Turns an absence into a report and the report into words. The reporter is a small state machine:
 * left notes the moment, back opens the gathering, frameDone closes it as pending or drops it, and
 * showing and dismissed end it. Counts are added from outside through gathering(), so they must
 * arrive before the frameDone that closes it.
 */
#include "away/away_report.h"

#include <vector>

namespace kp::away {

namespace {

// Money as the counter's reader says it: digits in groups of three.
std::string amount(std::int64_t money) {
  std::string digits = std::to_string(money < 0 ? 0 : money);
  // Works from the right, with a signed index so that it can pass zero: 1234567 gets commas at 4
  // and then 1, giving 1,234,567, while 3 digits start at 0 and get none.
  for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<std::size_t>(i), ",");
  return digits;
}

}  // namespace

std::string reportText(const AwayReport& r) {
  if (r.saysNothing()) return {};
  std::vector<std::string> lines{"おかえりなさい！"};
  if (r.units > 0) {
    lines.push_back(std::to_string(r.units) + "こ うれました！");
    if (r.money > 0) lines.push_back("うりあげは " + amount(r.money) + "円です！");
  }
  if (r.best > 0) lines.push_back(std::to_string(r.best) + "こ たべごろに なりました");
  if (r.burnt > 0) lines.push_back(std::to_string(r.burnt) + "こ こげちゃいました…");
  if (r.requests > 0)
    lines.push_back("おねがいが " + std::to_string(r.requests) + "けん きてますよ！");
  std::string text;
  for (const auto& line : lines) {
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

void AwayReporter::left(std::int64_t now) {
  if (away_) return;
  away_ = true;
  leftAt_ = now;
}

void AwayReporter::back(std::int64_t now, bool reportOn) {
  if (!away_) return;
  away_ = false;
  // A card waiting or on screen already tells of the time before; a second absence adds to a
  // report still being gathered.
  if (phase_ == Phase::pending || phase_ == Phase::shown) return;
  // An absence of 599 seconds is too short, and so is a negative one after the clock went back.
  if (!reportOn || now - leftAt_ < kReportAfterSeconds) return;
  // Cleared only here, so absences of 700 and 900 seconds within one gathering add up to 1600.
  if (phase_ == Phase::none) report_ = {};
  report_.seconds += now - leftAt_;
  phase_ = Phase::gathering;
}

void AwayReporter::frameDone() {
  if (phase_ != Phase::gathering || report_.stallBehind) return;
  phase_ = report_.saysNothing() ? Phase::none : Phase::pending;
}

// A card already shown is left alone; dismissed or takenBack changes that phase.
void AwayReporter::movedOn() {
  if (phase_ == Phase::gathering || phase_ == Phase::pending) phase_ = Phase::none;
}

void AwayReporter::dismissed() {
  if (phase_ == Phase::shown) phase_ = Phase::none;
}

const char* phaseName(AwayReporter::Phase phase) {
  switch (phase) {
    case AwayReporter::Phase::none:
      return "none";
    case AwayReporter::Phase::gathering:
      return "gathering";
    case AwayReporter::Phase::pending:
      return "pending";
    case AwayReporter::Phase::shown:
      return "shown";
  }
  return "none";
}

}  // namespace kp::away
