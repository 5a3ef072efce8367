#pragma once
// The parts of the game screen that more than one state calls on: the tutorial's talks, and what
// the talks and the states ask of one another (of the grill, the stall and the pounding
// selection). The controller makes one talk per scene; the states come from the registration
// list.
#include <cstdint>
#include <memory>
#include <string>

#include "game/proc_help_talk_data.h"
#include "platform/platform.h"

namespace kp {

struct GameContext;

// The guided tutorial's talks: `helpNow` chooses the talk, and the input mode says how the talk
// waits for its next step.
class TalkArea {
 public:
  virtual ~TalkArea() = default;
  virtual talk::TalkId helpNow() const = 0;
  virtual void setHelpNow(talk::TalkId helpNow) = 0;
  virtual talk::Input input() const = 0;
  // Starts the talk helpNow names, if one is written.
  virtual void helpWindowCreate() = 0;
  void start(talk::TalkId id) {
    setHelpNow(id);
    helpWindowCreate();
  }
  virtual void helpWindowNext() = 0;
  // The grill's drawing once the player has read the first request: its talk, once only (the
  // flag is saved as the talk starts). True when it started.
  virtual bool firstRequestTalk() = 0;
  // The grill's frame: the waits while the tutorial demonstrates the grill by itself.
  virtual void grillWaits(bool slot6Burnt) = 0;
};

// What the talks ask of the grill: the tutorial's demonstration places a seed and clears the
// grill by itself, and marks the slots it changed for the save schedule.
class GrillArea {
 public:
  virtual ~GrillArea() = default;
  // A "began" or "moved" touch on the grill; null is the tutorial's demonstration clear.
  virtual void yakiPushCheck(const platform::TouchEvent* touch) = 0;
  virtual void yakiStart(int kind, int position) = 0;
  virtual void markSlotsChanged() = 0;
};

// What the stall asks of the grill: its speech bubbles, told of the stall's sales.
class GrillBubbles {
 public:
  virtual ~GrillBubbles() = default;
  virtual void yakiFukiAdd(int n) = 0;
  virtual void yakiFukiDraw(int n) = 0;
  virtual bool yakiFukiListCheck(int n) const = 0;
};

// What the grill asks of the stall: one due visitor of the open stall while the grill is shown.
class StallArea {
 public:
  virtual ~StallArea() = default;
  virtual void sellWhileGrilling(std::int64_t now) = 0;
};

// What the talks ask of the pounding selection.
class MochitsukiArea {
 public:
  virtual ~MochitsukiArea() = default;
  virtual void tsukiStart() = 0;
  // The pestle talk's dialog: the use question with a single yes button in the middle.
  virtual void tsukiItemUseOffer() = 0;
  // What the talks point at: the drawn bounds of the start and pestle buttons.
  virtual platform::Bounds startButtonBounds() const = 0;
  virtual platform::Bounds pestleButtonBounds() const = 0;
};

std::unique_ptr<TalkArea> makeHelpTalk(GameContext& ctx);

}  // namespace kp
