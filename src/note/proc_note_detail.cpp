// The notebook's detail page of one entry: the creature at the shown quality with its
// description, count and price, its recipe, the quality switch, and for a kind not found yet its
// silhouette with the hint of its recipe.
#include "frame/facilities.h"
#include "note/proc_note.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

namespace {

constexpr float s = metrics::s;
constexpr float W = metrics::W;

constexpr auto px = metrics::px;

constexpr float kCreatureY = px(290), kCreatureScale = 1.8f;
constexpr float kPlateY = px(468);
constexpr float kTextY = px(575);
constexpr float kCountY = px(700), kPriceY = px(760), kRecipeY = px(850);
constexpr float kLabelX = px(190), kNumberRight = px(520);
constexpr float kDigitScale = 0.7f;
// Recipe pictures in a row from the left, each drawn 98 px wide.
constexpr float kRecipeX = px(340), kRecipeStep = px(106), kRecipeScale = 0.7f;

constexpr float kDigitW = 40;  // authored width of one digit picture

// A number right-aligned in a field of `places` digits whose right edge is at `right`.
void placeNumber(platform::Group& parent, const platform::GroupPtr& number, int places, float right,
                 float y) {
  const float w = kDigitW * kDigitScale * s;
  number->x = right - (static_cast<float>(places) - 0.5f) * w;
  number->y = y;
  parent.insert(number);
}

}  // namespace

void NoteScreen::openDetail(int entry) {
  auto& d = saves_.records();
  notePage_ = entry;
  const int kind = note::kindOf(entry);
  const auto found = d.note.find(kind);
  quality_ = found == d.note.end() ? 2 : note::firstQuality(found->second);

  index_->isVisible = false;
  yakihe_->active(false);
  left_->active(false);
  right_->active(false);

  detail_ = fx_.stage.newGroup(detailLayer_.get());
  auto* g = detail_.get();
  image(g, "image/note/com_base.png", 1, W / 2, metrics::H / 2);
  back_ = fx_.newButton({.normal = "image/ui/back.png",
                         .id = "bt_note_back",
                         .w = px(120),
                         .h = px(120),
                         .x = px(74),
                         .y = px(66)},
                        g);

  d.flags.at1(note::newFlag(entry)) = true;
  saves_.save(data::Key::flags);
  fx_.se.play("sound/select.wav");

  if (found != d.note.end()) {
    image(g, "image/note/" + std::to_string(kind) + "/sname.png", 1.3f, W / 2, kPlateY);
    label(g, "あつめた かず", 30, kLabelX, kCountY);
    label(g, "ねだん", 30, kLabelX, kPriceY);
    if (note::offersSwitch(found->second))
      change_ = fx_.newButton({.normal = "image/note/change.png",
                               .id = "bt_note_change",
                               .w = px(172),
                               .h = px(88),
                               .x = W - px(110),
                               .y = px(420)},
                              g);
    const note::Detail view = note::detail(d.kpData, d.note, entry, quality_);
    if (!view.recipe.empty()) {
      label(g, "ざいりょう", 30, kLabelX, kRecipeY);
      float x = kRecipeX;
      for (const std::string& file : view.recipe) {
        image(g, file, kRecipeScale, x, kRecipeY);
        x += kRecipeStep;
      }
    }
    drawQuality();
  } else {
    const note::Detail view = note::detail(d.kpData, d.note, entry, quality_);
    image(g, view.silhouette, kCreatureScale, W / 2, kCreatureY);
    image(g, "image/note/hatena.png", 1.3f, W / 2, kPlateY);
    label(g, "まだ発見してないよ", 36, W / 2, kTextY);
    if (!view.hint.empty()) image(g, view.hint, 1, W / 2, kCountY + px(30));
  }
}

void NoteScreen::drawQuality() {
  if (qualityGroup_) qualityGroup_->removeSelf();
  const auto& d = saves_.records();
  const note::Detail view = note::detail(d.kpData, d.note, notePage_, quality_);
  auto& stage = fx_.stage;
  qualityGroup_ = stage.newGroup(detail_.get());
  auto* g = qualityGroup_.get();
  image(g, view.picture, kCreatureScale, W / 2, kCreatureY);
  image(g, view.text, 1, W / 2, kTextY);
  placeNumber(*g, numberDraw(stage, view.count, kDigitScale * s, 4, "brown"), 4, kNumberRight,
              kCountY);
  placeNumber(*g, numberDraw(stage, view.price, kDigitScale * s, 4, "brown"), 4, kNumberRight,
              kPriceY);
  // The switch stays in front of the creature it flips.
  if (change_) change_->toFront();
}

void NoteScreen::noteComChange() {
  if (notePage_ == 0 || !change_) return;
  quality_ = quality_ == 2 ? 1 : 2;
  drawQuality();
}

}  // namespace kp
