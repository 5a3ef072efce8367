#include "story/proc_mission.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/save_store.h"
#include "game/to_game.h"
#include "platform/log.h"
#include "story/mode_mission.h"

namespace kp {

using platform::kContentHeight;
using platform::kContentWidth;
using story::Op;
using story::Who;
namespace easing = platform::easing;

namespace {

constexpr float kF = kContentWidth / 640.0f;  // pictures are authored at twice the content size
constexpr float kFigureScale = 1.7f * kF;
constexpr int kFigureFrame[2] = {170, 255};
constexpr const char* kNaviSheet = "image/ui/navi/navi_ss.png";
constexpr const char* kMusic = "sound/bgm.wav";
constexpr float kRise = 0.05f * kContentHeight;  // texts and the notice rise by this much
constexpr double kTextMs = 200;
constexpr double kSlideMs = 1000;
constexpr double kEpilogueMs = 3000;
constexpr platform::Color kInk{0.29f, 0.17f, 0.09f, 1};
// The epilogue's outline: its width in points, and the eight ways its copies lie.
constexpr float kOutline = 1.5f * kContentWidth / 320.0f;
constexpr std::pair<float, float> kOutlineOffsets[8] = {
    {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};

// The shake: where each leg ends, in swings to the right of the figure's place, and how long
// it takes.
constexpr float kShakeDx[5] = {1, -1, 1, -1, 0};
// The legs add up to 400 ms, the same as the delay shakePart uses when there is no figure.
constexpr double kShakeMs[5] = {50, 100, 100, 100, 50};

std::string visitorSheet(const std::string& name) {
  return "image/onegai/" + name + ".png";
}

}  // namespace

MissionStateManager::MissionStateManager(ModeMission& scene, platform::Group& root,
                                         story::StoryScene story)
    : scene_(scene), gm_(scene.gm), root_(root), story_(std::move(story)) {
  gm_.bgm->load(kMusic);
}

platform::SpritePtr MissionStateManager::newFigure(const std::string& sheet,
                                                   platform::Group& parent, float scale) {
  auto& reg = *gm_.sprite;
  // Only sheets registered here are noted in loadedSheets_, which ModeMission::final deletes; one
  // that was registered before the scene stays. The second figure from kNaviSheet finds the first
  // one's registration.
  if (!reg.seekSeet(sheet)) {
    reg.newSpriteSet(sheet, kFigureFrame[0], kFigureFrame[1], 1, 3);
    loadedSheets_.push_back(sheet);
  }
  auto s = reg.newSprite(sheet, "face", 1, 3, 1000, 0);
  // Callers test for null: without its picture the scene still runs, with delays in place of the
  // figure's movements.
  if (!s) return nullptr;
  s->setScale(scale);
  s->setFrame(1);
  parent.insert(s);
  return s;
}

platform::TextPtr MissionStateManager::newBubbleText(platform::Group& parent, float x, float y) {
  platform::TextStyle style;
  style.font = gm_.font;
  style.size = 32 * kF;
  style.boxWidth = 210;
  style.color = kInk;
  auto t = gm_.stage().newText(&parent, style);
  t->anchorX = 0;
  t->anchorY = 0;
  t->x = x;
  t->y = y;
  return t;
}

// The street, the stall and a small deroze behind its counter: the scene's backdrop, dimmed.
void MissionStateManager::drawStall() {
  auto& stage = gm_.stage();
  auto back = stage.newGroup(&root_);
  auto bg = stage.newImage(back.get(), "image/yatai/bgimage1.png");
  // The street picture is wider than tall: it covers the screen and loses a little at the sides.
  const float bgScale =
      bg->height() > 0 ? std::max(kContentHeight / bg->height(), kContentWidth / bg->width()) : kF;
  bg->setScale(bgScale);
  bg->x = kContentWidth / 2;
  bg->y = kContentHeight / 2;
  // The street pictures put feet at 433 of their 540 rows; with no picture, mid-screen.
  const float road = kContentHeight / 2 + (433.0f / 540.0f - 0.5f) * bg->height() * bgScale;

  constexpr float stallScale = 1.2f * kF;
  auto stallBack = stage.newImage(back.get(), "image/yatai/1/yatai_b.png");
  stallBack->setScale(stallScale);
  stallBack->x = kContentWidth / 2;
  // Half the drawn height above the road puts the stall's lower edge on it. The road lies 433/540
  // - 0.5, about 0.30, of the street picture's height below the middle.
  stallBack->y = road - stallBack->height() * stallScale / 2;
  // Head and shoulders above the counter, under the curtain.
  auto small = newFigure(kNaviSheet, *back, 0.9f * kF);
  if (small) {
    small->x = stallBack->x + 10;
    small->y = stallBack->y + 0.12f * stallBack->height() * stallScale;
  }
  // Created after the small figure, so that the counter is drawn over its lower part.
  auto stallFront = stage.newImage(back.get(), "image/yatai/1/yatai_f.png");
  stallFront->setScale(stallScale);
  stallFront->x = stallBack->x;
  stallFront->y = stallBack->y;

  // Covers what has been drawn so far; the groups made later in initDraw stay bright until aside
  // or epilogue raises it.
  dim = stage.newRect(&root_, kContentWidth / 2, kContentHeight / 2, kContentWidth, kContentHeight);
  dim->fill = {0, 0, 0, 1};
  dim->alpha = 200.0f / 255.0f;
}

void MissionStateManager::initDraw() {
  auto& stage = gm_.stage();
  drawStall();

  figureW_ = kFigureFrame[0] * kFigureScale;
  figureH_ = kFigureFrame[1] * kFigureScale;
  const float fukiH = 240 * kF;
  const float derozeFukiY = kContentHeight - fukiH / 2 - 6;
  figureY_ = derozeFukiY - fukiH / 2 - figureH_ / 2 + 12;
  derozeX_ = kContentWidth - figureW_ / 2 - 2;
  visitorX_ = figureW_ / 2 + 2;

  charaGroup = stage.newGroup(&root_);
  if (!story_.visitor.empty()) {
    visitor = newFigure(visitorSheet(story_.visitor), *charaGroup, kFigureScale);
    if (visitor) {
      visitor->x = visitorX_;
      visitor->y = figureY_;
    }
  }
  charaFuki = stage.newImage(charaGroup.get(), "image/onegai/fuki2.png");
  charaFuki->setScale(kF);
  charaFuki->x = kContentWidth / 2;
  charaFuki->y = fukiH / 2 + 6;
  // The bubble's tail sits at its lower left: the text keeps to the right of it.
  charaText = newBubbleText(*charaGroup, charaFuki->x - 70, charaFuki->y - 36);
  charaTextY_ = charaText->y;

  derozeGroup = stage.newGroup(&root_);
  deroze = newFigure(kNaviSheet, *derozeGroup, kFigureScale);
  if (deroze) {
    deroze->x = derozeX_;
    deroze->y = figureY_;
  }
  derozeFuki = stage.newImage(derozeGroup.get(), "image/onegai/fuki1.png");
  derozeFuki->setScale(kF);
  derozeFuki->x = kContentWidth / 2;
  derozeFuki->y = derozeFukiY;
  // Her bubble's tail sits at its upper right.
  derozeText = newBubbleText(*derozeGroup, derozeFuki->x - 130, derozeFuki->y - 30);
  derozeTextY_ = derozeText->y;
  showBubbles();

  if (story_.music) gm_.bgm->play(100);

  switch (story_.start) {
    case story::VisitorStart::hidden:
      setVisitorShown(false, false);
      nextStep();
      break;
    case story::VisitorStart::shown:
      setVisitorShown(true, true);
      nextStep();
      break;
    case story::VisitorStart::enters:
      setVisitorShown(true, true);
      slide(-2 * figureW_, visitorX_, false);
      break;
  }
}

void MissionStateManager::touch() {
  // Touches that come while a text is rising or an animation holds the scene are dropped, not kept
  // for later.
  if (ended_ || !startFlag || notNext() || notNext2) return;
  nextStep();
}

void MissionStateManager::nextStep() {
  if (ended_) return;
  startFlag = true;
  // Puts the last step's text at rest and takes down its notice before new commands run; a notice
  // therefore stays up until the next step.
  finishText();
  removeNotice();
  ++step;
  if (story_.steps.has1(static_cast<std::size_t>(step))) {
    stepsRun = step;
    // The commands of a step are started one after another without waiting: one that animates does
    // not delay those behind it, and commands listed after an end still run.
    for (const auto& c : story_.steps.at1(static_cast<std::size_t>(step))) run(c);
  } else {
    // A list without its end step would hold the player here for good.
    platform::logLine("story: step " + std::to_string(step) + " missing, the scene ends");
    step = -1;
  }
  if (step < 0) endScene();
}

void MissionStateManager::run(const story::Command& c) {
  switch (c.op) {
    case Op::line:
      line(c.who, c.text);
      break;
    case Op::expression:
      expression(c.who, c.number);
      break;
    case Op::shake:
      hold();
      shakePart(c.who, 0, c.advance);
      break;
    case Op::hop:
      hop(c.who, c.advance);
      break;
    case Op::showVisitor:
      setVisitorShown(true, true);
      break;
    case Op::hideVisitor:
      setVisitorShown(false, false);
      break;
    case Op::voiceOnly:
      setVisitorShown(false, true);
      break;
    case Op::enters:
      setVisitorShown(true, true);
      slide(-2 * figureW_, visitorX_, false);
      break;
    case Op::leaves:
      // A closing scene's visitor has gone for good; an opening's may come back.
      slide(visitor ? visitor->x : visitorX_, -2 * figureW_, story_.onegaiNum[0] == 2);
      break;
    case Op::returns:
      setVisitorShown(true, true);
      slide(visitor ? visitor->x : -2 * figureW_, visitorX_, false);
      break;
    case Op::aside:
      aside();
      break;
    case Op::notice:
      notice(c.text);
      break;
    case Op::epilogue:
      epilogue(c.lines);
      break;
    case Op::setFlag:
      setFlag(c.number);
      break;
    case Op::end:
      endState_ = c.opens;
      step = -1;
      break;
  }
}

platform::Sprite* MissionStateManager::figure(Who who) const {
  return who == Who::deroze ? deroze.get() : visitor.get();
}

platform::Group& MissionStateManager::owner(Who who) const {
  return who == Who::deroze ? *derozeGroup : *charaGroup;
}

float MissionStateManager::homeX(Who who) const {
  return who == Who::deroze ? derozeX_ : visitorX_;
}

void MissionStateManager::finishText() {
  if (textAnim_ != 0 && gm_.anim().running(textAnim_)) gm_.anim().cancel(textAnim_);
  if (textAnimTarget_) {
    textAnimTarget_->alpha = 1;
    textAnimTarget_->y = textAnimY_;
  }
  textAnim_ = 0;
  textAnimTarget_.reset();
  if (bubbleAnim_ != 0 && gm_.anim().running(bubbleAnim_)) gm_.anim().cancel(bubbleAnim_);
  if (bubbleAnimTarget_) bubbleAnimTarget_->alpha = 1;
  bubbleAnim_ = 0;
  bubbleAnimTarget_.reset();
  notNext2 = false;
}

void MissionStateManager::line(Who who, const std::string& text) {
  finishText();
  const auto& t = who == Who::deroze ? derozeText : charaText;
  const auto& bubble = who == Who::deroze ? derozeFuki : charaFuki;
  const float y = who == Who::deroze ? derozeTextY_ : charaTextY_;
  // One the epilogue faded out counts as gone.
  const bool bubbleWasShown = bubble->isVisible && bubble->alpha >= 1;
  t->setText(text);
  showBubbles();
  // A bubble that comes with these words fades in with them.
  if (!bubbleWasShown && bubble->isVisible) {
    bubble->alpha = 0;
    bubbleAnimTarget_ = bubble;
    bubbleAnim_ = gm_.anim().to(bubble, {.alpha = 1}, scope_,
                                {.time = kTextMs, .ease = easing::outQuad, .onComplete = [this] {
                                   bubbleAnim_ = 0;
                                   bubbleAnimTarget_.reset();
                                 }});
  }
  t->alpha = 0;
  t->y = y + kRise;
  notNext2 = true;
  textAnimTarget_ = t;
  textAnimY_ = y;
  textAnim_ = gm_.anim().to(t, {.y = y, .alpha = 1}, scope_,
                            {.time = kTextMs, .ease = easing::outQuad, .onComplete = [this] {
                               textAnim_ = 0;
                               textAnimTarget_.reset();
                               notNext2 = false;
                             }});
}

void MissionStateManager::expression(Who who, int frame) {
  if (auto* s = figure(who)) s->setFrame(std::clamp(frame, 1, 3));
}

// One leg of the shake; the last one lets touches through again.
void MissionStateManager::shakePart(Who who, int part, bool advance) {
  auto done = [this, advance] {
    release();
    if (advance) nextStep();
  };
  platform::Sprite* s = figure(who);
  if (s == nullptr) {
    gm_.anim().delay(owner(who).shared_from_this(), 400, scope_, done);
    return;
  }
  if (part >= 5) {
    s->x = homeX(who);
    done();
    return;
  }
  // With a figure 140 wide the swing is 7: it goes 7 right, 7 left, 7 right, 7 left and home.
  const float swing = 0.05f * figureW_;
  gm_.anim().to(s->shared_from_this(), {.x = homeX(who) + swing * kShakeDx[part]}, scope_,
                {.time = kShakeMs[part], .onComplete = [this, who, part, advance] {
                   if (!ended_) shakePart(who, part + 1, advance);
                 }});
}

void MissionStateManager::hop(Who who, bool advance) {
  hold();
  auto done = [this, advance] {
    release();
    if (advance) nextStep();
  };
  platform::Sprite* s = figure(who);
  if (s == nullptr) {
    gm_.anim().delay(owner(who).shared_from_this(), 250, scope_, std::move(done));
    return;
  }
  const auto target = s->shared_from_this();
  const float y = homeY();
  // Back to the resting height first, so that a figure caught in mid-air does not jump from there.
  s->y = y;
  // Up by a tenth of the height in 150 ms; the way down waits exactly that long and takes 100 ms,
  // which makes the 250 ms used above without a figure.
  gm_.anim().to(target, {.y = y - 0.1f * figureH_}, scope_, {.time = 150, .ease = easing::outQuad});
  gm_.anim().to(target, {.y = y}, scope_,
                {.time = 100, .delay = 150, .ease = easing::inQuad, .onComplete = done});
}

// The visitor walks in or out; the next step follows by itself.
void MissionStateManager::slide(float fromX, float toX, bool hideAfter) {
  hold();
  auto done = [this, hideAfter] {
    // Hiding comes before nextStep, or it would undo a showVisitor in the following step.
    if (hideAfter) setVisitorShown(false, false);
    release();
    nextStep();
  };
  if (!visitor) {
    gm_.anim().delay(charaGroup, kSlideMs, scope_, std::move(done));
    return;
  }
  visitor->x = fromX;
  gm_.anim().to(visitor, {.x = toX}, scope_, {.time = kSlideMs, .onComplete = std::move(done)});
}

void MissionStateManager::setVisitorShown(bool figureShown, bool bubble) {
  if (visitor) visitor->isVisible = figureShown;
  visitorBubble_ = bubble;
  showBubbles();
}

// A bubble stands only with words in it: deroze's from her first line on, the visitor's while
// wanted and once the visitor has spoken.
void MissionStateManager::showBubbles() {
  const bool visitorSays = visitorBubble_ && !charaText->text().empty();
  charaFuki->isVisible = charaText->isVisible = visitorSays;
  const bool derozeSays = !derozeText->text().empty();
  derozeFuki->isVisible = derozeText->isVisible = derozeSays;
}

void MissionStateManager::aside() {
  // The dim goes up first and deroze over it, which leaves the visitor's side darkened; the other
  // order would cover her too.
  dim->toFront();
  derozeGroup->toFront();
}

void MissionStateManager::removeNotice() {
  if (swGroup) swGroup->removeSelf();
  swGroup.reset();
}

void MissionStateManager::notice(const std::string& text) {
  removeNotice();
  hold();
  auto& stage = gm_.stage();
  swGroup = stage.newGroup(&root_);
  auto window = stage.newImage(swGroup.get(), "image/onegai/swindow.png");
  window->setScale(kF);
  window->x = kContentWidth / 2;
  window->y = kContentHeight / 2;
  platform::TextStyle style;
  style.text = text;
  style.font = gm_.font;
  // The longest notice keeps a margin inside the window at this size.
  style.size = 28 * kF;
  style.align = 1;
  style.color = kInk;
  auto t = stage.newText(swGroup.get(), style);
  t->x = kContentWidth / 2;
  t->y = kContentHeight / 2;
  swGroup->y = kRise;
  swGroup->alpha = 0;
  // Every notice tells of something handed over: it chimes as it rises.
  gm_.se->play("sound/reward.wav");
  gm_.anim().to(swGroup, {.y = 0, .alpha = 1}, scope_,
                {.time = kTextMs, .ease = easing::outQuad, .onComplete = [this] { release(); }});
}

void MissionStateManager::epilogue(const std::vector<std::string>& lines) {
  hold();
  auto& stage = gm_.stage();
  dim->fill = {90.0f / 255.0f, 60.0f / 255.0f, 30.0f / 255.0f, 1};
  dim->alpha = 164.0f / 255.0f;
  dim->toFront();
  if (epilogueGroup) epilogueGroup->removeSelf();
  epilogueGroup = stage.newGroup(&root_);
  const float size = 44 * kF;
  const float gap = size * 1.7f;
  const float first = -gap * static_cast<float>(lines.size() - (lines.empty() ? 0 : 1)) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // White on the scene's lights and figures: an outline, drawn as copies around the line,
    // keeps every stroke apart from what lies behind it.
    auto line = stage.newGroup(epilogueGroup.get());
    line->x = kContentWidth / 2;
    line->y = first + gap * static_cast<float>(i);
    platform::TextStyle style;
    style.text = lines[i];
    style.font = gm_.font;
    style.size = size;
    style.align = 1;
    style.color = kInk;
    for (const auto& [dx, dy] : kOutlineOffsets) {
      auto edge = stage.newText(line.get(), style);
      edge->x = dx * kOutline;
      edge->y = dy * kOutline;
    }
    style.color = {1, 1, 1, 1};
    stage.newText(line.get(), style);
  }
  // The narration takes the scene over: the last words leave with their bubbles.
  const platform::ObjectPtr said[] = {derozeFuki, derozeText, charaFuki, charaText};
  for (const auto& words : said) gm_.anim().to(words, {.alpha = 0}, scope_, {.time = kTextMs});
  // From just below the screen up to the middle.
  epilogueGroup->y = kContentHeight - first + gap;
  gm_.anim().to(epilogueGroup, {.y = kContentHeight / 2}, scope_,
                {.time = kEpilogueMs, .ease = easing::outQuad, .onComplete = [this] {
                   release();
                   nextStep();
                 }});
}

void MissionStateManager::setFlag(int index) {
  if (!gm_.saveStore) return;
  auto& flags = gm_.saveStore->data.flags;
  // A negative index becomes a huge unsigned one and fails this test like one past the end.
  if (!flags.has1(static_cast<std::size_t>(index))) return;
  flags.at1(static_cast<std::size_t>(index)) = true;
  // Saved within the step that sets it, not at the scene's end.
  gm_.saveStore->save(data::Key::flags);
}

void MissionStateManager::endScene() {
  ended_ = true;
  finishText();
  if (story_.music) gm_.bgm->stop(1);
  platform::logLine("story: [" + std::to_string(story_.onegaiNum[0]) + ", " +
                    std::to_string(story_.onegaiNum[1]) + "] ends, the game opens on " +
                    std::string(stateName(endState_)) + " after " + std::to_string(stepsRun) +
                    " steps");
  askForGame();
}

// The master turns a switch away while a fade runs; the scene then asks again on a later frame.
void MissionStateManager::askForGame() {
  if (gm_.fade->cased == FadeState::fade) {
    exitPending_ = true;
    return;
  }
  exitPending_ = false;
  gm_.setView(ToGame{.first = endState_});
}

void MissionStateManager::play() {
  if (exitPending_) askForGame();
}

}  // namespace kp
