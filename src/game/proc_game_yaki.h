#pragma once
// The grill: slots, seed window, placing and cooking, tapping and collecting, evolution.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/save_data.h"
#include "game/areas.h"
#include "game/collect_rules.h"
#include "game/grill_rules.h"
#include "platform/anim.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "toolkit/extension_button.h"

namespace kp {

class GameStateManager;

// What the grill asks of parts of the game that live elsewhere. Each may be empty: the grill then
// leaves that step out.
struct GrillLinks {
  // Makes the request object when the grill is drawn; true when a request waits (shows
  // "bt_onegai").
  std::function<bool()> onegaiStart;
};

class GrillScreen : public GrillArea {
 public:
  explicit GrillScreen(GameStateManager& gsm);
  ~GrillScreen() override;
  GrillScreen(const GrillScreen&) = delete;
  GrillScreen& operator=(const GrillScreen&) = delete;

  void draw(const std::string& option) override;
  void yakiPushCheck(const platform::TouchEvent* touch) override;
  void yakiStart(int kind, int position) override;
  void yakiCheck(std::int64_t now) override;
  void ssCheck() override;
  void openSeedWindow() override;
  void changeWindowPage(const std::string& direction) override;
  void closeSeedWindow() override;
  float seedWindowHeight() const override;
  platform::Bounds barImage(int which) const override;
  int slotState(int slot1) const override;
  void refreshGauge() override;

  // The timed ends: placing, burst, idle animation, tap reaction, collection flight.
  void putFin(int slot);
  void burnFinish(int slot);
  void idleEnd(int slot);
  void tapEnd(int slot);
  void collectFinish(int slot);

  GrillLinks links;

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
  const SlotView& view(int slot) const { return views_.at(static_cast<std::size_t>(slot)); }
  int page() const { return page_; }
  // The creature sheets loaded for the grill and not yet released.
  const std::vector<std::string>& creatureSheets() const { return creatureSheets_; }

 private:
  data::SaveData& sd();
  bool shown() const;
  bool shownSince(unsigned generation) const;
  platform::Group& rowLayer(int slot);
  grill::SlotPlace place(int slot) const;

  // Sprites of a slot.
  platform::SpritePtr makeSprite(int slot, const std::string& file, const Sheet& sheet, int frames,
                                 double time, int loop, bool playNow);
  std::string kindFile(int slot, const char* sheet) const;
  void listCreatureSheet(const std::string& file);
  void setMain(int slot, platform::ObjectPtr object);
  void clearSlotSprites(int slot);
  void drawSlot(int slot);
  void applyTransition(int slot, const grill::Transition& t, std::int64_t now);
  void startBurst(int slot);
  void evolutionEffect();
  void steam(int slot);
  void makeStateSprites(int slot, const char* mainSheet, const char* tapSheet,
                        const char* idleSheet);

  // Drawing pieces.
  void drawGauge();
  void buildSeedWindow();
  void redrawSeedCount(std::size_t k);
  void showPage(int page, bool shown);

  // Tapping and collecting.
  void react(int slot, const grill::TapOutcome& outcome);
  void collect(int slot, const grill::TapOutcome& outcome);
  void clearBurnt(int slot);
  void demonstrationClear();
  void startFlight(int slot, grill::Flight flight);
  void commonPath(const platform::ObjectPtr& object, bool peak);
  void scheduleFinish(int slot, double ms);
  // The first step of a flight's end: the gifts of a discovery, and its notebook and flags written.
  void settleDiscovery();
  void showCutIn();

  GameStateManager& gsm;
  grill::Draw draw_;
  unsigned generation_ = 0;  // one per drawing of the grill

  // Holds the ends of flights; lives in the game scene's group as long as this screen.
  platform::GroupPtr keeper_;
  platform::GroupPtr root_, rows_[3], flights_, seedWindow_;
  platform::SpritePtr shichirin_;
  platform::ImagePtr background_, barImages_[3], windowFrame_;
  ButtonPtr yataihe_, onegai_, cutIn_;
  platform::AnimHandle cutInTween_ = 0;
  float grillCentreY_ = 0, grillHeight_ = 0;
  std::array<SlotView, data::kGrillSlots + 1> views_{};  // by slot number; 0 unused

  // The seed window: `save_moto_copy` ordered by kind, its pages and their buttons.
  std::vector<data::MotoEntry> motoCopy_;
  std::vector<platform::GroupPtr> pages_;
  std::vector<ButtonPtr> seedButtons_;
  std::vector<platform::GroupPtr> seedCounts_;
  ButtonPtr leftArrow_, rightArrow_, tsukihe_;
  int page_ = 0;

  std::vector<std::string> creatureSheets_;
  bool discovery_ = false;
  // Per slot, counted over the whole scene: the touch sound plays on the first touch, then on
  // every twentieth.
  std::array<int, data::kGrillSlots + 1> touchSoundFlag_{};
};

// Made once per game scene; implements every operation the routing and frame step call.
std::unique_ptr<GrillArea> makeGrillScreen(GameStateManager& gsm);

}  // namespace kp
