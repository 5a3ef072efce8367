// The notebook's index: its pages of six frames, the entries' pictures, name plates and new
// marks, the page arrows and counter, and the touches of the state.
#include "note/proc_note.h"

#include "frame/facilities.h"
#include "game/areas.h"
#include "toolkit/proc_iroiro.h"
#include "toolkit/text_styles.h"

namespace kp {

namespace {

constexpr float s = metrics::s;
constexpr float W = metrics::W;
constexpr float H = metrics::H;

constexpr auto px = metrics::px;

// The entry frame "mokuji_tham.png", drawn at its authored size: the touch areas of the entries.
constexpr float kFrameW = px(220), kFrameH = px(200);
// Odd frames stand in the left column at 0.3 W, even ones in the right at 0.7 W: frame 4 gives (4
// - 1) % 2 = 1, so 0.7 W.
constexpr float frameX(int frame) {
  return W * (0.3f + 0.4f * static_cast<float>((frame - 1) % 2));
}
constexpr float frameY(int frame) {
  const int row = (frame - 1) / 2;
  return H * (0.325f + 0.225f * static_cast<float>(row));
}
// Inside a frame: the creature on the round mat, the name plate below it.
constexpr float kPictureDy = -px(16), kPlateDy = px(62);
// The new mark sits on the frame's upper right corner.
constexpr float kMarkDx = px(82), kMarkDy = -px(86);

constexpr float kCounterY = 0.93f * H;
constexpr float kArrowDx = px(170);

}  // namespace

std::unique_ptr<GameScreenState> makeNoteScreen(GameContext& ctx) {
  return std::make_unique<NoteScreen>(ctx.fx, ctx.saves, ctx.talks, ctx.states, ctx.layers);
}

// The two groups hold the rest of the drawing as children, so removing them is enough. After
// leave() both are null and nothing is removed here.
NoteScreen::~NoteScreen() {
  for (auto* g : {&index_, &detailLayer_}) {
    if (*g) (*g)->removeSelf();
  }
}

// Also true while a detail is open, since openDetail() only hides the index and does not remove
// it. touch() relies on that to reach the back and switch buttons.
bool NoteScreen::shown() const {
  return states_.state() == GameState::note && index_ && !index_->removed();
}

platform::ImagePtr NoteScreen::image(platform::Group* parent, const std::string& file, float scale,
                                     float x, float y) {
  auto img = fx_.stage.newImage(parent, file);
  img->setScale(scale * s);
  img->x = x;
  img->y = y;
  return img;
}

platform::TextPtr NoteScreen::label(platform::Group* parent, const std::string& text, float size,
                                    float x, float y) {
  auto t = fx_.stage.newText(parent, text_style::balloon(fx_.font, size * s, text));
  t->x = x;
  t->y = y;
  return t;
}

void NoteScreen::leave() {
  // The drawing goes with the state layer; nothing of it is kept for the next visit.
  index_.reset();
  detailLayer_.reset();
  detail_.reset();
  qualityGroup_.reset();
  pageNumber_.reset();
  frames_ = {};
  marks_ = {};
  pages_.clear();
  // The buttons must go too: noteComChange() takes a non-null change_ as the sign that the open
  // detail has a switch.
  yakihe_ = left_ = right_ = back_ = change_ = nullptr;
}

void NoteScreen::enter(const StateEntry& /*mode*/) {
  // Set before drawIndex(), whose showPage() and redrawPageNumber() read the page numbers to
  // choose the visible page, the arrows and the counter.
  notePage_ = 0;
  noteMokujiPage_ = 1;
  quality_ = 2;
  drawIndex();
  // The detail's layer lies over the index and under the menu button.
  detailLayer_ = fx_.stage.newGroup(layers_.stateLayer());

  auto& flags = saves_.records().flags;
  // The flag is set and saved before the talk starts, so the notebook's introduction runs on the
  // first visit only.
  if (!flags.at1(5)) {
    flags.at1(5) = true;
    saves_.save(data::Key::flags);
    talks_.talk()->start(talk::talks::notebook);
  }
}

void NoteScreen::drawIndex() {
  auto& stage = fx_.stage;
  index_ = stage.newGroup(layers_.stateLayer());
  auto* g = index_.get();
  image(g, "image/note/mokuji_base.png", 1, W / 2, H / 2);
  yakihe_ = newYakiheButton(fx_, g);
  left_ = fx_.newButton({.normal = "image/yaki/sc_left.png",
                         .id = "bt_note_left",
                         .w = px(64),
                         .h = px(96),
                         .x = W / 2 - kArrowDx,
                         .y = kCounterY},
                        g);
  right_ = fx_.newButton({.normal = "image/yaki/sc_right.png",
                          .id = "bt_note_right",
                          .w = px(64),
                          .h = px(96),
                          .x = W / 2 + kArrowDx,
                          .y = kCounterY},
                         g);
  label(g, "/", 40, W / 2, kCounterY);
  // The total is fixed, (21 - 1) / 6 + 1 = 4, so it is drawn once here, while redrawPageNumber()
  // replaces the number left of the slash.
  auto total = numberDraw(stage, note::kPages, 0.8f * s, 1, "brown", "center");
  total->x = W / 2 + px(40);
  total->y = kCounterY;
  g->insert(total);
  redrawPageNumber();

  // The order of drawing is the stacking order: frames at the back, then the pages' pictures and
  // plates, then the marks in front. The frames and marks are shared by all pages, and showPage()
  // switches them for the page in view.
  for (int frame = 1; frame <= note::kPerPage; ++frame)
    frames_.at(frame - 1) = image(g, "image/note/mokuji_tham.png", 1, frameX(frame), frameY(frame));
  pages_.clear();
  for (int page = 1; page <= note::kPages; ++page) drawPage(page);
  for (int frame = 1; frame <= note::kPerPage; ++frame)
    marks_.at(frame - 1) =
        image(g, "image/note/new.png", 1, frameX(frame) + kMarkDx, frameY(frame) + kMarkDy);
  // Comes last because it indexes the frames, the marks and one group for each page, which must
  // all exist by then.
  showPage();
}

// Draws one page's pictures and plates into a group of its own, from the records as they stand on
// entering. Turning a page later only changes which group is visible.
void NoteScreen::drawPage(int page) {
  const auto& d = saves_.records();
  auto group = fx_.stage.newGroup(index_.get());
  for (int frame = 1; frame <= note::kPerPage; ++frame) {
    const int entry = note::entryAt(page, frame);
    // The last page asks for entries 19 to 24 although the notebook ends at 21, so this test is
    // also what decides about frames 4 to 6 there.
    if (!note::inCatalogue(d.kpData, entry)) continue;
    const note::IndexLook look = note::indexLook(d.note, entry);
    image(group.get(), look.picture, 1, frameX(frame), frameY(frame) + kPictureDy);
    image(group.get(), look.plate, 0.95f, frameX(frame), frameY(frame) + kPlateDy);
  }
  pages_.push_back(group);
}

// Brings the index in line with noteMokujiPage_, notePage_ and the flags. Call it after changing
// any of them while the index is in use, as noteMokujiChange() and noteClose() do.
void NoteScreen::showPage() {
  const auto& d = saves_.records();
  for (int frame = 1; frame <= note::kPerPage; ++frame) {
    const int entry = note::entryAt(noteMokujiPage_, frame);
    frames_.at(frame - 1)->isVisible = note::inCatalogue(d.kpData, entry);
    marks_.at(frame - 1)->isVisible =
        note::inCatalogue(d.kpData, entry) && note::showsNewMark(d.flags, d.note, entry);
  }
  for (int page = 1; page <= note::kPages; ++page)
    pages_.at(page - 1)->isVisible = page == noteMokujiPage_;
  // The back arrow on every page but the first, the forward arrow on every page but the last.
  left_->isVisible = noteMokujiPage_ > 1;
  // Visibility follows the page alone, but an arrow takes touches only while no detail is open, so
  // notePage_ must be up to date before this runs.
  left_->active(notePage_ == 0 && noteMokujiPage_ > 1);
  right_->isVisible = noteMokujiPage_ < note::kPages;
  right_->active(notePage_ == 0 && noteMokujiPage_ < note::kPages);
}

// The digits are a new group each time, so the old one is removed first or both numbers would
// overlap. index_ must exist, as the new group goes into it.
void NoteScreen::redrawPageNumber() {
  if (pageNumber_) pageNumber_->removeSelf();
  pageNumber_ = numberDraw(fx_.stage, noteMokujiPage_, 0.8f * s, 1, "brown", "center");
  pageNumber_->x = W / 2 - px(40);
  pageNumber_->y = kCounterY;
  index_->insert(pageNumber_);
}

void NoteScreen::touch(const platform::TouchEvent& touch, const std::string& id) {
  if (touch.phase != platform::TouchPhase::ended || !shown()) return;
  // The back button is handled after this test, so the touch that closes a detail is not also
  // matched against the index frames. Likewise, if this touch opens a detail, noteMokujiChange()
  // ignores it because notePage_ is no longer 0.
  if (notePage_ == 0)
    noteChangePage(touch);
  else if (id == "bt_note_change")
    noteComChange();
  if (id == "bt_note_left" || id == "bt_note_right")
    noteMokujiChange(id == "bt_note_left" ? "left" : "right");
  else if (id == "bt_note_back")
    noteClose();
}

void NoteScreen::noteChangePage(const platform::TouchEvent& touch) {
  for (int frame = 1; frame <= note::kPerPage; ++frame) {
    if (touch.x < frameX(frame) - kFrameW / 2 || touch.x > frameX(frame) + kFrameW / 2 ||
        touch.y < frameY(frame) - kFrameH / 2 || touch.y > frameY(frame) + kFrameH / 2)
      continue;
    const int entry = note::entryAt(noteMokujiPage_, frame);
    // A touch on a blank frame ends the search without opening anything.
    if (note::inCatalogue(saves_.records().kpData, entry)) openDetail(entry);
    return;
  }
}

void NoteScreen::noteMokujiChange(const std::string& direction) {
  if (notePage_ != 0) return;
  const int step = direction == "left" ? -1 : 1;
  const int page = noteMokujiPage_ + step;
  // Keeps the page within 1 to kPages, since showPage() indexes pages_ with it. A step off either
  // end makes no sound and changes nothing.
  if (page < 1 || page > note::kPages) return;
  fx_.se.play("sound/select.wav");
  noteMokujiPage_ = page;
  showPage();
  redrawPageNumber();
}

void NoteScreen::noteClose() {
  if (notePage_ == 0) return;
  fx_.se.play("sound/select.wav");
  // The button was made inactive by openDetail() and comes back only if the game has the state it
  // leads to.
  yakihe_->active(states_.hasState(GameState::yaki));
  back_->active(false);
  if (change_) change_->active(false);
  // The quality group is a child of the detail and leaves the screen with it, so its handle only
  // needs dropping.
  if (detail_) detail_->removeSelf();
  detail_.reset();
  qualityGroup_.reset();
  // The next detail may have no switch and then leaves change_ untouched; a stale one would let
  // noteComChange() flip a quality that entry does not offer.
  back_ = change_ = nullptr;
  // Cleared before showPage(), which would otherwise leave both arrows inactive.
  notePage_ = 0;
  // The entry just opened has lost its mark.
  showPage();
  index_->isVisible = true;
}

}  // namespace kp
