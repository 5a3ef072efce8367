#include "app/driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "notify/notice_planner.h"

namespace kp {

namespace {
std::vector<std::string> words(const std::string& line) {
  std::string text = line.substr(0, line.find('#'));
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool toNumber(const std::string& s, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

bool toCount(const std::string& s, long long& out) {
  double d;
  if (!toNumber(s, d) || d < 0 || d != std::floor(d) || d > 1e9) return false;
  out = static_cast<long long>(d);
  return true;
}
}  // namespace

void Driver::frames(long long n) {
  for (long long i = 0; i < n && host_.running(); ++i) host_.frame();
}

Driver::Result Driver::line(const std::string& text, std::string& message) {
  const auto w = words(text);
  if (w.empty()) return Result::ok;
  const std::string& cmd = w[0];
  auto argc = [&](std::size_t n) {
    if (w.size() == n + 1) return true;
    message = cmd + " takes " + std::to_string(n) + " argument(s)";
    return false;
  };
  auto point = [&](std::size_t at, float& x, float& y) {
    double a, b;
    if (!toNumber(w[at], a) || !toNumber(w[at + 1], b)) {
      message = "bad coordinates";
      return false;
    }
    x = static_cast<float>(a), y = static_cast<float>(b);
    return true;
  };
  using platform::TouchPhase;
  if (cmd == "frames") {
    long long n;
    if (!argc(1) || !toCount(w[1], n)) return message = "frames N", Result::error;
    frames(n);
  } else if (cmd == "wait") {
    long long ms;
    if (!argc(1) || !toCount(w[1], ms)) return message = "wait MS", Result::error;
    frames(static_cast<long long>(std::ceil(static_cast<double>(ms) * 60.0 / 1000.0 - 1e-9)));
  } else if (cmd == "step") {
    // A recorded window session's frames, each with the timer's step in milliseconds.
    if (w.size() < 2) return message = "step MS...", Result::error;
    std::vector<std::int64_t> steps;
    for (std::size_t i = 1; i < w.size(); ++i) {
      double ms;
      if (!toNumber(w[i], ms) || ms < 0 || ms > 1e9) return message = "step MS...", Result::error;
      steps.push_back(std::llround(ms * 1000));
    }
    for (const std::int64_t us : steps) {
      if (host_.running()) host_.frame(platform::ClockStep{us, host_.clock().wallSeconds()});
    }
  } else if (cmd == "wall") {
    double s;
    if (!argc(1) || !toNumber(w[1], s) || s != std::floor(s))
      return message = "wall SECONDS", Result::error;
    // Any whole number of seconds, brought into the driver's range before it is converted.
    const double limit = static_cast<double>(kWallLimit);
    host_.setWall(static_cast<std::int64_t>(std::clamp(s, -limit, limit)));
  } else if (cmd == "touch") {
    if (!argc(3)) return Result::error;
    TouchPhase phase;
    if (w[1] == "began")
      phase = TouchPhase::began;
    else if (w[1] == "moved")
      phase = TouchPhase::moved;
    else if (w[1] == "ended")
      phase = TouchPhase::ended;
    else
      return message = "touch began|moved|ended X Y", Result::error;
    float x, y;
    if (!point(2, x, y)) return Result::error;
    host_.queueTouch({phase, x, y});
  } else if (cmd == "tap") {
    float x, y;
    if (!argc(2) || !point(1, x, y)) return Result::error;
    host_.queueTouch({TouchPhase::began, x, y});
    host_.queueTouch({TouchPhase::ended, x, y});
    frames(1);
  } else if (cmd == "swipe") {
    float x1, y1, x2, y2;
    long long n;
    if (!argc(5) || !point(1, x1, y1) || !point(3, x2, y2) || !toCount(w[5], n) || n < 1)
      return message = "swipe X1 Y1 X2 Y2 N", Result::error;
    host_.queueTouch({TouchPhase::began, x1, y1});
    for (long long i = 1; i <= n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n);
      host_.queueTouch({TouchPhase::moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
      frames(1);
    }
    host_.queueTouch({TouchPhase::ended, x2, y2});
  } else if (cmd == "press") {
    if (!argc(1)) return Result::error;
    const ButtonPtr* found = nullptr;
    if (auto* e = host_.entry()) {
      for (const auto& b : e->master().bt->stack()) {
        if (b->id == w[1] && b->active_flg && !b->removed()) found = &b;
      }
    }
    if (found == nullptr) return message = "no active button " + w[1], Result::error;
    const float x = (*found)->x, y = (*found)->y;
    host_.queueTouch({TouchPhase::began, x, y});
    host_.queueTouch({TouchPhase::ended, x, y});
    frames(1);
  } else if (cmd == "key") {
    if (!argc(1) || w[1] != "back") return message = "key back", Result::error;
    host_.backKey();
  } else if (cmd == "suspend") {
    if (!argc(0)) return Result::error;
    host_.system(platform::SystemEvent::suspend);
  } else if (cmd == "resume") {
    if (!argc(0)) return Result::error;
    host_.system(platform::SystemEvent::resume);
  } else if (cmd == "away") {
    long long s;
    if (!argc(1) || !toCount(w[1], s)) return message = "away SECONDS", Result::error;
    host_.away(s);
  } else if (cmd == "quit") {
    if (!argc(0)) return Result::error;
    host_.quit();
    return Result::quit;
  } else if (cmd == "kill") {
    if (!argc(0)) return Result::error;
    return Result::kill;
  } else if (cmd == "restart") {
    if (!argc(0)) return Result::error;
    host_.restart();
  } else if (cmd == "shot") {
    if (!argc(1)) return Result::error;
    if (!host_.backend().shot(host_.stage(), w[1]))
      return message = "cannot write " + w[1], Result::error;
  } else if (cmd == "dump") {
    if (!argc(1)) return Result::error;
    std::ofstream out(w[1], std::ios::binary | std::ios::trunc);
    out << host_.dump().dump(2) << "\n";
    if (!out) return message = "cannot write " + w[1], Result::error;
  } else if (cmd == "alert") {
    long long n;
    if (!argc(1) || !toCount(w[1], n)) return message = "alert N", Result::error;
    if (!host_.backend().answerAlert(static_cast<int>(n)))
      return message = "no alert open", Result::error;
  } else if (cmd == "store") {
    if (!argc(1)) return Result::error;
    if (w[1] == "forbid" || w[1] == "allow") {
      if (!host_.backend().allowPurchases(w[1] == "allow"))
        return message = "no store to set", Result::error;
      return Result::ok;
    }
    platform::PurchaseState s;
    if (w[1] == "purchased")
      s = platform::PurchaseState::purchased;
    else if (w[1] == "cancelled")
      s = platform::PurchaseState::cancelled;
    else if (w[1] == "failed")
      s = platform::PurchaseState::failed;
    else
      return message = "store purchased|cancelled|failed|forbid|allow", Result::error;
    if (!host_.backend().answerStore(s)) return message = "no purchase pending", Result::error;
  } else if (cmd == "web") {
    const bool load = w.size() == 3 && w[1] == "load";
    if (!load && (w.size() != 2 || w[1] != "close"))
      return message = "web close|load URL", Result::error;
    const bool open = load ? host_.backend().pageRequest(w[2]) : host_.backend().closeWeb();
    if (!open) return message = "no web pop-up open", Result::error;
  } else if (cmd == "notices") {
    // As the settings page turns them, or the player clicks the one on screen.
    const bool click = w.size() == 3 && w[1] == "click";
    if (!click && (w.size() != 2 || (w[1] != "on" && w[1] != "off")))
      return message = "notices on|off|click ID", Result::error;
    if (click) {
      if (!host_.backend().clickNotice(w[2])) return message = "no notice " + w[2], Result::error;
    } else if (auto* e = host_.entry()) {
      e->master().notices->setOn(w[1] == "on");
    }
  } else {
    message = "unknown command " + cmd;
    return Result::error;
  }
  return Result::ok;
}

int Driver::run(std::istream& in) {
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    std::string message;
    switch (line(text, message)) {
      case Result::ok:
        break;
      case Result::quit:
        return 0;
      case Result::kill:
        // A script's kill lands between commands, where every save the game made would be on
        // disk had it been written at once; only what the game never saved is lost.
        host_.flushSaves();
        killed_ = true;
        return 0;
      case Result::error:
        host_.flushSaves();
        std::fprintf(stderr, "script line %d: %s: %s\n", number, message.c_str(), text.c_str());
        killed_ = true;
        return 1;
    }
    if (!host_.running()) return 0;
  }
  return 0;
}

}  // namespace kp
