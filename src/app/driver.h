#pragma once
// The automation driver: plays a script of commands against the game, one per line, the way a
// person would play it (see docs/automation.md).
#include <iosfwd>
#include <string>

#include "app/game_host.h"

namespace kp {

class Driver {
 public:
  explicit Driver(GameHost& host) : host_(host) {}

  enum class Result { ok, quit, kill, error };
  // Runs one command line; on error, message says why.
  Result line(const std::string& text, std::string& message);
  // Runs a whole script. Returns the process exit status: 0, or 1 after a bad line (its number
  // is printed to stderr).
  int run(std::istream& in);
  // The script ended the way a killed process ends: nothing more may run or be written.
  bool killed() const { return killed_; }

 private:
  GameHost& host_;
  bool killed_ = false;
};

}  // namespace kp
