#pragma once
// The story scenes as data: each scene is a numbered list of steps, each step a short list of
// commands for the scene player (`missionStateManager`). Adding a scene means adding a table
// entry; the player needs no change.
#include <array>
#include <string>
#include <vector>

#include "data/list1.h"
#include "game/game_state.h"

namespace kp::story {

// Who a command is about: deroze on the right, the visitor on the left.
enum class Who { deroze = 1, visitor = 2 };

enum class Op {
  line,         // who, text
  expression,   // who, number = frame 1..3
  shake,        // who, advance
  hop,          // who, advance
  showVisitor,  // figure and bubble
  hideVisitor,
  voiceOnly,  // the bubble without the figure
  enters,     // slides in from beyond the left edge, then the next step runs by itself
  leaves,     // slides out beyond the left edge, then the next step runs by itself
  returns,    // slides back to its place, then the next step runs by itself
  aside,      // only deroze stays lit for the rest of the scene
  notice,     // text in the notice window, removed by the next step
  epilogue,   // lines roll up over a brown layer, then the next step runs by itself
  setFlag,    // number = index of `flags`
  end,        // opens = the state the game scene opens in
};

struct Command {
  Op op;
  Who who = Who::deroze;
  int number = 0;
  bool advance = false;
  std::string text{};
  std::vector<std::string> lines{};
  GameState opens = GameState::yaki;
};

using Step = std::vector<Command>;

// How the visitor is found when the scene starts.
enum class VisitorStart { hidden, shown, enters };

struct StoryScene {
  std::array<int, 2> onegaiNum{0, 0};  // [phase, main request]: 0 prologue, 1 opening, 2 closing
  std::string visitor{};               // sheet name under image/onegai/; empty: nobody visits
  VisitorStart start = VisitorStart::hidden;
  bool music = true;
  data::List1<Step> steps{};  // step N runs when the counter becomes N
};

// The scene that onegaiNum selects, or null when there is none: [0, 0] the prologue, [1, N] and
// [2, N] the opening and closing scenes of main request N (1..7).
const StoryScene* findStoryScene(std::array<int, 2> onegaiNum);
const std::vector<StoryScene>& storyScenes();
// The fourteen scenes of the main requests' visitors, openings 1..7 and then closings 1..7.
std::vector<StoryScene> requestScenes();

// The visitor sheet of main request n (1..7), as the scenes of that request show it.
std::string visitorOf(int request);

// Command makers, so the tables read like the scenes they tell.
Command say(Who who, std::string text);
Command face(Who who, int frame);
Command shake(Who who, bool advance = false);
Command hop(Who who, bool advance = false);
Command showVisitor();
Command hideVisitor();
Command voiceOnly();
Command enters();
Command leaves();
Command returns();
Command aside();
Command notice(std::string text);
Command epilogue(std::vector<std::string> lines);
Command setFlag(int index);
Command end(GameState opens = GameState::yaki);

}  // namespace kp::story
