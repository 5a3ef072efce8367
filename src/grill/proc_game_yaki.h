#pragma once
// The grill: slots, seed window, placing and cooking, tapping and collecting, evolution.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/save_data.h"
#include "game/areas.h"
#include "game/game_context.h"
#include "game/screen_state.h"
#include "grill/collect_rules.h"
#include "grill/grill_rules.h"
#include "grill/grill_windows.h"
#include "platform/anim.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "requests/proc_game_onegai.h"
#include "toolkit/extension_button.h"

namespace kp {

// The grill state ("yaki"), with its windows.
class GrillScreen : public WindowedGrillState,
                    public GrillArea,
                    public GrillBubbles,
                    public GrillParts {
 public:
  using Slot = data::Slot;

  GrillScreen(const Facilities& fx, SaveUnits& saves, Wallet& wallet, Levels& levels, Talks& talks,
              StateSwitch& states, StateLayers& layers);
  ~GrillScreen() override;
  GrillScreen(const GrillScreen&) = delete;
  GrillScreen& operator=(const GrillScreen&) = delete;

  void enter(const StateEntry& mode) override;
  void touch(const platform::TouchEvent& touch, const std::string& id) override;
  void frame(std::int64_t now) override;
  void leave() override;
  void deactivate() override;
  void reactivate() override;
  void speechClosed() override;
  data::KeySet marked() const override;
  void joinUnit(data::KeySet& unit) override;

  void yakiPushCheck(const platform::TouchEvent* touch) override;
  void yakiStart(int kind, int position) override;
  // The slots and the seeds changed: written by the grill's frame at most every 10 seconds, with
  // a unit that writes either, and when the state changes.
  void markSlotsChanged() override { slotsMarked_ = true; }
  void markSeedsChanged() { seedsMarked_ = true; }
  void yakiCheck(std::int64_t now);
  void ssCheck();
  void openSeedWindow() override;
  void changeWindowPage(const std::string& direction);
  void closeSeedWindow() override;
  float seedWindowHeight() const override;
  platform::Bounds barImage(GrillWindow window) const override;
  int slotState(Slot slot) const;
  // Called when a collection flight ends (the gauge lives on the grill).
  void refreshGauge();
  void showExpBadge(bool shown) override;

  void yakiFukiAdd(int n) override { windows().item().yakiFukiAdd(n); }
  void yakiFukiDraw(int n) override { windows().item().yakiFukiDraw(n); }
  bool yakiFukiListCheck(int n) const override;

  // The timed ends: placing, burst, idle animation, tap reaction, collection flight.
  void putFin(Slot slot);
  void burnFinish(Slot slot);
  void idleEnd(Slot slot);
  void tapEnd(Slot slot);
  void collectFinish(Slot slot);

  // The requests: the list opened by "bt_onegai" (`onegaiOpen`) and closed by its close button
  // or after a random delivery (`onegaiClose`); the grill's ways and bubbles rest meanwhile.
  void onegaiOpen();
  void onegaiClose();
  bool onegaiFlag() const { return onegaiFlag_; }
  RequestWindows& requests() { return *requests_; }

  // A creature sheet: frame size and frame count of the picture.
  struct Sheet {
    int w, h, frames;
  };

  // What a slot shows. `main` is the creature (a sprite, or the burnt image), and during a
  // collection flight the flying picture: the slot is not free while it is on the grill.
  struct SlotView {
    platform::ObjectPtr main;
    platform::SpritePtr tap, idle;
    platform::AnimHandle pending = 0;  // shared by the idle animation and the tap reaction
  };
  const SlotView& view(Slot slot) const { return views_.at(slot); }
  int page() const { return page_; }
  // The creature sheets loaded for the grill and not yet released.
  const std::vector<std::string>& creatureSheets() const { return creatureSheets_; }

 private:
  data::SaveData& sd();
  bool shown() const;
  platform::Group& rowLayer(Slot slot);
  grill::SlotPlace place(Slot slot) const;

  // Sprites of a slot.
  platform::SpritePtr makeSprite(Slot slot, const std::string& file, const Sheet& sheet, int frames,
                                 double time, int loop, bool playNow);
  std::string kindFile(Slot slot, const char* sheet) const;
  void listCreatureSheet(const std::string& file);
  void setMain(Slot slot, platform::ObjectPtr object);
  // The burnt picture standing in the slot's place, into the layer.
  platform::ImagePtr burntPicture(Slot slot, platform::Group& layer);
  void clearSlotSprites(Slot slot);
  void drawSlot(Slot slot);
  bool settleSlots(std::int64_t now, int atLeast, bool fresh);
  void startIdle(Slot slot);
  void applyTransition(Slot slot, const grill::Transition& t, std::int64_t now);
  void startBurst(Slot slot);
  void evolutionEffect();
  // Where a slot's creature is drawn, in content coordinates, with a little room around it.
  platform::Bounds slotBox(Slot slot) const;
  void steam(Slot slot);
  void makeStateSprites(Slot slot, const char* mainSheet, const char* tapSheet,
                        const char* idleSheet);

  // Drawing pieces.
  void startGrillTalk();
  void startItemTalk();
  void drawGrillAndBar();
  void drawWays(bool requestWaiting);
  void waysAnswer(bool on);
  void drawCutIn();
  bool catchUpSlots();
  // The report on return, while it is gathered, hears what the catch-up brought creatures to.
  void tellAway(const grill::Reached& reached);
  void drawGauge();
  void buildSeedWindow();
  void redrawSeedCount(std::size_t k);
  void showPage(int page, bool shown);

  // Tapping and collecting.
  void react(Slot slot, const grill::TapOutcome& outcome);
  // Both change the save data of the tap at once and return the keys they changed; the touch
  // writes them as one unit, and the flight that follows only animates.
  [[nodiscard]] data::KeySet collect(Slot slot, const grill::TapOutcome& outcome);
  [[nodiscard]] data::KeySet clearBurnt(Slot slot);
  void demonstrationClear();
  void startFlight(Slot slot, grill::Flight flight);
  void commonPath(const platform::ObjectPtr& object, bool peak);
  void scheduleFinish(Slot slot, double ms);
  // The first step of a flight's end: the notice of a discovery's gift, given at the tap.
  void settleDiscovery();
  // The cut-in; its band comes bandAfter milliseconds later.
  void showCutIn(double bandAfter);
  // The band of the cut-in, under its tag: the picture and the name of what was found.
  void drawCutInBand(const grill::Discovery& found, double after);
  // The timed write of the marked slots and seeds.
  void saveWhenDue(std::int64_t now);

  Facilities fx_;
  SaveUnits& saves_;
  Wallet& wallet_;
  Levels& levels_;
  Talks& talks_;
  StateSwitch& states_;
  StateLayers& layers_;
  // The stall, which keeps selling while the grill is shown; looked up with every drawing.
  StallArea* stall_ = nullptr;
  grill::Draw draw_;
  // The callbacks of one drawing of the grill: opened anew by every drawing, ended when the grill
  // is left, so none of an earlier drawing ever runs.
  platform::Scope scope_;
  // The ends of collection flights, which write the notebook even when the grill was left first:
  // they live as long as the screen.
  platform::Scope life_;

  // Holds the ends of flights; lives in the game scene's group as long as this screen.
  platform::GroupPtr keeper_;
  platform::GroupPtr root_, rows_[3], flights_, seedWindow_;
  platform::SpritePtr shichirin_;
  platform::ImagePtr background_, barImages_[3], windowFrame_;
  ButtonPtr yataihe_, onegai_, cutIn_;
  // The level gauge: its group, its bar, number and experience badge.
  platform::GroupPtr gauge_;
  platform::ImagePtr lvgaji_, expup_;
  platform::GroupPtr lvNum_;
  platform::AnimHandle cutInTween_ = 0, cutInPop_ = 0;
  platform::GroupPtr cutInBand_;
  float grillCentreY_ = 0, grillHeight_ = 0;
  data::Array1<SlotView, data::kGrillSlots> views_{};

  // The seed window: `save_moto_copy` ordered by kind, its pages and their buttons.
  std::vector<data::MotoEntry> motoCopy_;
  std::vector<platform::GroupPtr> pages_;
  std::vector<ButtonPtr> seedButtons_;
  std::vector<platform::GroupPtr> seedCounts_;
  ButtonPtr leftArrow_, rightArrow_, tsukihe_;
  int page_ = 0;

  std::vector<std::string> creatureSheets_;
  // The picture the registry loaded for each listed sheet, the same index as its name.
  std::vector<const platform::SpriteSheet*> creatureSheetPictures_;
  std::unique_ptr<RequestWindows> requests_;
  bool onegaiFlag_ = false;
  // The discovery the next flight's end shows in the cut-in: the first one since it last showed.
  std::optional<grill::Discovery> discovery_;
  // The notice of the gift a discovery gave, told when its flight ends.
  grill::DiscoveryGift giftNotice_ = grill::DiscoveryGift::none;
  // Per slot, counted over the whole scene: the touch sound plays on the first touch, then on
  // every twentieth.
  data::Array1<int, data::kGrillSlots> touchSoundFlag_{};
  // The save schedule's marks and the time of its last timed write.
  bool slotsMarked_ = false, seedsMarked_ = false;
  std::int64_t saveTimeLog_ = 0;
};

std::unique_ptr<GameScreenState> makeGrillScreen(GameContext& ctx);

// The grill's rows of the touch routing, with its windows: the phase rows, then the buttons.
// The windows answer also without the grill's drawing (grill null), as in the tests of the
// windows alone.
void routeGrillTouch(const Facilities& fx, SaveUnits& saves, StateSwitch& states,
                     GrillWindows& windows, GrillScreen* grill, const platform::TouchEvent& touch,
                     const std::string& id);

}  // namespace kp
