#pragma once
// The notebook ("note"): an index of pages with six entries each, every kind found so far with
// its picture and name plate and every other kind as a silhouette, and a detail page per entry
// with the creature, its description, how many were collected, its price and its recipe.
// The rules live in note_rules; this class draws them.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/game_context.h"
#include "game/screen_state.h"
#include "note/note_rules.h"
#include "platform/display.h"
#include "toolkit/extension_button.h"

namespace kp {

std::unique_ptr<GameScreenState> makeNoteScreen(GameContext& ctx);

class NoteScreen final : public GameScreenState {
 public:
  NoteScreen(const Facilities& fx, SaveUnits& saves, Talks& talks, StateSwitch& states,
             StateLayers& layers)
      : fx_(fx), saves_(saves), talks_(talks), states_(states), layers_(layers) {}
  ~NoteScreen() override;

  void enter(const StateEntry& mode) override;
  void touch(const platform::TouchEvent& touch, const std::string& id) override;
  void leave() override;

  // A touch ending while the index is shown: opens the entry of the frame it ended on.
  void noteChangePage(const platform::TouchEvent& touch);
  // "left" or "right": the previous or next index page.
  void noteMokujiChange(const std::string& direction);
  // Back from a detail to the index.
  void noteClose();
  // Flips the shown quality of a detail that knows both.
  void noteComChange();

  // 0 while the index is shown, else the entry whose detail is open.
  int notePage() const { return notePage_; }
  int noteMokujiPage() const { return noteMokujiPage_; }
  int shownQuality() const { return quality_; }

 private:
  platform::ImagePtr image(platform::Group* parent, const std::string& file, float scale, float x,
                           float y);
  platform::TextPtr label(platform::Group* parent, const std::string& text, float size, float x,
                          float y);
  bool shown() const;

  void drawIndex();
  void drawPage(int page);
  // Shows the frames and new marks for the entries of the shown page, and that page alone.
  void showPage();
  void redrawPageNumber();
  void openDetail(int entry);
  // The parts of the detail that depend on the shown quality.
  void drawQuality();

  Facilities fx_;
  SaveUnits& saves_;
  Talks& talks_;
  StateSwitch& states_;
  StateLayers& layers_;
  int notePage_ = 0;
  int noteMokujiPage_ = 1;
  int quality_ = 2;

  platform::GroupPtr index_, detailLayer_, detail_, qualityGroup_, pageNumber_;
  std::array<platform::ImagePtr, note::kPerPage> frames_{}, marks_{};
  std::vector<platform::GroupPtr> pages_;
  ButtonPtr yakihe_, left_, right_, back_, change_;
};

}  // namespace kp
