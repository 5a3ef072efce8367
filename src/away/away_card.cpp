/*
 * Builds the card as one group, so a single animation fades and slides the paper, the words and
 * the face together. cardLayout gives the measures, and the words and face are placed from the
 * paper's scaled edges. The caller gets the group with its slide-in already started.
 */
#include "away/away_card.h"

#include "game/screen_layout.h"
#include "toolkit/text_styles.h"

namespace kp::away {

namespace {
constexpr const char* kPaper = "image/ui/hwindow.png";
constexpr const char* kNavi = "image/ui/navi/navi_ss.png";
constexpr int kHappy = 2;
}  // namespace

CardLayout cardLayout() {
  constexpr float s = metrics::s;
  return {.scale = 0.86f * s,
          .textSize = 22 * s,
          .textWidth = 380 * s,
          .textLeft = 44 * s,
          .textTop = 0.30f,
          .centreY = 0.34f * metrics::H};
}

platform::GroupPtr drawAwayCard(const Facilities& fx, platform::Group& parent,
                                const std::string& text, const platform::Scope& scope) {
  constexpr float W = metrics::W;
  const CardLayout l = cardLayout();
  auto& stage = fx.stage;
  auto card = stage.newGroup(&parent);
  auto paper = stage.newImage(card.get(), kPaper);
  paper->setScale(l.scale);
  paper->x = W / 2;
  paper->y = l.centreY;
  const float pw = paper->width() * l.scale, ph = paper->height() * l.scale;
  const float left = W / 2 - pw / 2;

  // Below the name plate, as in her speech window.
  auto words =
      stage.newText(card.get(), text_style::speech(fx.font, l.textSize, l.textWidth, text));
  words->anchorX = 0;
  words->anchorY = 0;
  words->x = left + l.textLeft;
  words->y = l.centreY - ph * l.textTop;

  // The sheet is registered only when it is not found, so later cards reuse it.
  if (!fx.sprite.seekSeet(kNavi)) fx.sprite.newSpriteSet(kNavi, 170, 255, 1, 3);
  if (auto navi = fx.sprite.newSprite(kNavi, "navi", kHappy, 1, 1000, 0)) {
    constexpr float kNaviScale = 0.42f * metrics::s;
    navi->setScale(kNaviScale);
    navi->anchorY = 1;
    // x is the face's middle: in units of s, half its width is 170 * 0.42 / 2 = 35.7, and with the
    // margin of 6 it stands 41.7 inside the paper's right edge.
    navi->x = left + pw - 170 * kNaviScale / 2 - 6 * metrics::s;
    navi->y = l.centreY + ph / 2 - 8 * metrics::s;
    card->insert(navi);
  }

  card->alpha = 0;
  card->y = -metrics::H * 0.04f;
  fx.anim.to(card, {.y = 0, .alpha = 1}, scope, {.time = 250});
  card->toFront();
  return card;
}

}  // namespace kp::away
