#pragma once
// How far the player has come through the tutorial, as `Player::state` saves it. The saved
// numbers are written here only; from the grill's talk on (3) the number also counts the main
// requests the story has posted (onegai_rules).
#include "data/records.h"

namespace kp::data {

namespace progress {
inline constexpr int kNewPlayer = 0;     // the prologue and the first pounding lie ahead
inline constexpr int kFirstPounded = 1;  // the grill's talk is still to come
inline constexpr int kGrillShowing = 2;  // deroze is showing the grill
inline constexpr int kGrillLearnt = 3;   // the tutorial of the grill is over
}  // namespace progress

// A new player: the title opens the prologue, the game opens on the pounding selection with its
// talk, and the first pounding takes back the seed the player started with.
inline bool firstPoundingAhead(const Player& p) {
  return p.state == progress::kNewPlayer;
}
// The first pounding is done and the grill's talk has not started.
inline bool grillTalkAhead(const Player& p) {
  return p.state == progress::kFirstPounded;
}
// deroze is showing the grill: a touch on it clears it without reward.
inline bool grillBeingShown(const Player& p) {
  return p.state == progress::kGrillShowing;
}

// The first-run tutorial is over: the grill has been shown.
inline bool firstRunTutorialOver(const Player& p) {
  return p.state >= progress::kGrillLearnt;
}

inline void finishFirstPounding(Player& p) {
  p.state = progress::kFirstPounded;
}
inline void startShowingGrill(Player& p) {
  p.state = progress::kGrillShowing;
}
inline void finishGrillTalk(Player& p) {
  p.state = progress::kGrillLearnt;
}

}  // namespace kp::data
