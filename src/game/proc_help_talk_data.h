#pragma once
// deroze's guided talks as data: each talk is an opening page and the steps that the player's
// touches (or the grill's waits) advance through. The mechanism that plays them is
// proc_help_talk; a new talk joins by adding its table here and any new action there.
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kp::talk {

// Which of deroze's talks, by the game's own number for it (`helpNow`): the numbers are written
// in `talks` below only; 0 is none.
struct TalkId {
  double number = 0;
  friend bool operator==(TalkId, TalkId) = default;
};

namespace talks {
inline constexpr TalkId none{0};
inline constexpr TalkId pounding{1};      // the pounding selection of a new game
inline constexpr TalkId grilling{2};      // the grill after the first pounding
inline constexpr TalkId stock{3};         // the stock window, first opened
inline constexpr TalkId stall{4};         // the stall, first opened
inline constexpr TalkId firstRequest{5};  // the grill once the first request is read
inline constexpr TalkId pestle{5.5};      // the pounding selection in the item tutorial
inline constexpr TalkId fan{5.75};        // the grill after that pounding
inline constexpr TalkId shop{6};          // the shop, first opened
inline constexpr TalkId notebook{7};      // the notebook, first opened
inline constexpr TalkId evolution{8};     // the first evolution on the grill
}  // namespace talks

// How the talk waits for its next step (`helpWindowFlag`).
enum Input : int {
  kNone = 0,       // the talk is over; touches follow the normal routing
  kAnyTouch = 1,   // every finished touch advances
  kBurnWait = 2,   // no touch; the grill's burnt slot 6 and 90 frames advance
  kFrameWait = 3,  // no touch; 140 frames advance
  kStartZone = 4,  // only the pounding start button's zone advances
  kPestleZone = 5  // only the pestle button's zone advances
};

// What a step does beyond the speech window, in the game itself.
enum class Action {
  none,
  startPounding,     // the start button's own pounding start
  placeBurningSeed,  // a kind-1 seed into slot 6, left to burn within a second or two
  clearGrill,        // every creature flies off the grill without reward
  finishGrillTalk,   // the introduction is over: the player's `state` becomes 3 and is saved
  beginGrillTalk,    // the introduction is running: the player's `state` becomes 2 in memory
  handOverItems,     // a pestle and a fan for the player, saved at once; on to the pounding
  offerPestle,       // the pestle's dialog with its single yes; the player's touches run free
};

// Where a touch must end to move a talk on that waits for a button: the start button for
// kStartZone, the pestle button for kPestleZone. The edges lie outside.
struct Zone {
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  bool contains(float x, float y) const { return x > xMin && x < xMax && y > yMin && y < yMax; }
};
// The zone of a way of advancing that has one, else none.
std::optional<Zone> zoneOf(Input how);

struct Arrow {
  enum class Show { keep, show, hide };
  Show show = Show::keep;
  float x = 0, y = 0;  // fractions of the screen width and height
  float rotation = 0;  // degrees
  bool move = false;   // plays the drag demonstration after showing
};

struct Step {
  enum class Speech { keep, page, show, hide };
  Speech speech = Speech::keep;
  std::string text;  // the new page, for Speech::page
  Arrow arrow;
  std::optional<Input> input;  // the new way of advancing
  Action action = Action::none;
  bool ends = false;           // the talk ends after this step
  bool clearsHelpNow = false;  // helpNow goes back to none as the talk ends

  // The pieces a table writes a step with.
  static Step page(std::string text);
  static Step hideSpeech();
  static Step quiet();  // the speech window stays as it is
  Step& arrowAt(float x, float y, float rotation, bool move = false);
  Step& arrowHidden();
  Step& wait(Input how);
  Step& then(Action a);
  Step& ending(bool clearHelpNow = false);
};

struct Talk {
  TalkId id;          // helpNow
  std::string start;  // the first page
  Action onStart = Action::none;
  std::vector<Step> steps;  // step 0 first
  // Where the speech window stands ("top", "middle", "bottom"); null: where it last stood.
  const char* position = nullptr;
};

// The talk helpNow names, or null when none is written.
const Talk* talkFor(TalkId helpNow);
// Every talk written.
std::span<const Talk* const> allTalks();

}  // namespace kp::talk
