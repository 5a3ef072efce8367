/*
 * Shows the help index and, after a tap on one of its images, the chosen page in the same layer.
 * enter() builds the index, helpButton() swaps it for a page from createHelpPage(), and the back
 * button asks the state switch for the help state again. helpPage_ decides how touch() reads a
 * finger: a tap on the index, a drag on a page. helpGroup_ holds first the index images and then
 * the page.
 */
#include "help/proc_help.h"

#include <array>

#include "frame/facilities.h"
#include "toolkit/text_styles.h"

namespace kp {

namespace {
constexpr float s = metrics::s;
constexpr float W = metrics::W;
constexpr float H = metrics::H;
}  // namespace

// The screen keeps references to the state switch and the layers, so both must outlive it.
std::unique_ptr<GameScreenState> makeHelpScreen(GameContext& ctx) {
  return std::make_unique<HelpScreen>(ctx.fx, ctx.states, ctx.layers);
}

void HelpScreen::enter(const StateEntry&) {
  helpPage_ = 0;
  helpPoint_.reset();
  // A height of H leaves no room to scroll until a page sets its own.
  pageHeight_ = H;
  back_.reset();
  auto& stage = fx_.stage;
  layer_ = stage.newGroup(layers_.stateLayer());
  indexBg_ = stage.newImage(layer_.get(), "image/help/bgimage.png");
  indexBg_->setScale(s);
  indexBg_->x = W / 2;
  indexBg_->y = H / 2;
  helpGroup_ = stage.newGroup(layer_.get());
  // The images must be the group's only children and in topic order, because helpButton() finds
  // the size of topic n at child n - 1.
  for (int n = 1; n <= help::kTopics; ++n) {
    const help::Topic& t = help::topic(n);
    auto img = stage.newImage(helpGroup_.get(), t.image);
    img->setScale(s);
    img->x = t.x * W;
    img->y = t.y * H;
  }
  yakihe_ = newYakiheButton(fx_, layer_.get());
  if (!states_.hasState(GameState::yaki)) yakihe_->showInactive();
}

void HelpScreen::leave() {
  helpPoint_.reset();
  layer_.reset();
  indexBg_.reset();
  helpGroup_.reset();
  yakihe_.reset();
  back_.reset();
}

// Index images are found by position and the back button by id. On a page, lifting the finger
// clears helpPoint_, so the next drag isn't measured from where the last one ended.
void HelpScreen::touch(const platform::TouchEvent& touch, const std::string& id) {
  using platform::TouchPhase;
  if (touch.phase == TouchPhase::ended) {
    if (helpPage_ == 0)
      helpButton(touch);
    else
      helpPoint_.reset();
    if (id == "bt_help_back") {
      fx_.se.play("sound/select.wav");
      states_.changeState(GameState::help);
    }
  } else if (helpPage_ != 0) {
    helpScrollCheck(touch);
  }
}

void HelpScreen::helpButton(const platform::TouchEvent& touch) {
  helpPage_ = 0;
  std::array<help::Size, help::kTopics> sizes{};
  for (int n = 1; n <= help::kTopics; ++n) {
    const auto& img = helpGroup_->children()[static_cast<std::size_t>(n - 1)];
    // The images are drawn at scale s, so their own sizes need the same factor to match what is
    // seen.
    sizes[static_cast<std::size_t>(n - 1)] = {img->width() * s, img->height() * s};
  }
  const int hit = help::topicAt(touch.x, touch.y, sizes);
  if (hit == 0) return;
  fx_.se.play("sound/select.wav");
  helpPage_ = hit;
  // The way back to the grill goes with the index.
  yakihe_->active(false);
  yakihe_->isVisible = false;
  indexBg_->removeSelf();
  helpGroup_->removeSelf();

  auto& stage = fx_.stage;
  auto bg = stage.newImage(layer_.get(), "image/help/bgimage2.png");
  bg->setScale(s);
  bg->x = W / 2;
  bg->y = H / 2;
  // The layer still holds earlier children, so the new background is sent behind them.
  bg->toBack();
  Page page = createHelpPage(hit);
  // From here on offset() and helpScrollCheck() work on the page instead of the index.
  helpGroup_ = page.group;
  pageHeight_ = page.height;
  layer_->insert(helpGroup_);
  back_ = fx_.newButton({.normal = "image/ui/back.png",
                         .id = "bt_help_back",
                         .w = 120 * s,
                         .h = 120 * s,
                         .x = 0.08f * W,
                         .y = 0.05f * H},
                        layer_.get());
}

// The group starts without a parent, and the caller inserts it. Block positions count from the
// group's top, so moving its y scrolls the whole page.
HelpScreen::Page HelpScreen::createHelpPage(int topic) {
  auto& stage = fx_.stage;
  Page page{stage.newGroup(nullptr), help::topic(topic).height * H};
  for (const help::Block& b : help::pageBlocks(topic)) {
    if (b.kind == help::Block::picture) {
      auto img = stage.newImage(page.group.get(), b.content);
      img->setScale(b.scale * s);
      img->x = W / 2;
      img->y = b.y * H;
    } else {
      auto text = stage.newText(page.group.get(),
                                text_style::speech(fx_.font, 38 * s, 0.8f * W, b.content));
      // With both anchors at 0, x and y give the text's top left corner, whereas pictures are
      // placed by their centre. The 0.8 W box then leaves 0.1 W on either side.
      text->anchorX = 0;
      text->anchorY = 0;
      text->x = 0.1f * W;
      text->y = b.y * H;
    }
  }
  return page;
}

// The first touch of a drag only records its position. Later ones scroll by the distance since the
// previous touch, not since the start.
void HelpScreen::helpScrollCheck(const platform::TouchEvent& touch) {
  if (helpPoint_ && helpGroup_)
    helpGroup_->y = help::scrolled(helpGroup_->y, *helpPoint_, touch.y, pageHeight_);
  helpPoint_ = touch.y;
}

void HelpScreen::deactivate() {
  // The back button exists only once a page has been opened, hence the check.
  if (back_) back_->active(false);
}

void HelpScreen::reactivate() {
  if (back_) back_->active(true);
  // The home page took the finger that was dragging, so the next drag starts afresh.
  helpPoint_.reset();
}

}  // namespace kp
