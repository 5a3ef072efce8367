#include "game/proc_help_talk.h"

#include <cstddef>

#include "game/proc_game.h"
#include "game/proc_help_talk_data.h"

namespace kp {

namespace {

constexpr float W = GameStateManager::W;
constexpr float H = GameStateManager::H;

class HelpTalk : public TalkArea {
 public:
  explicit HelpTalk(GameStateManager& gsm) : gsm_(gsm) {}

  void helpWindowCreate() override;
  void helpWindowNext() override;

 private:
  void perform(talk::Action action);
  void showSpeech(bool shown);
  void hideArrow();
  void end(bool clearsHelpNow);
  void placeBurningSeed();

  GameStateManager& gsm_;
  const talk::Talk* talk_ = nullptr;
  std::size_t step_ = 0;
};

void HelpTalk::helpWindowCreate() {
  const talk::Talk* t = talk::talkFor(gsm_.helpNow);
  if (t == nullptr || !gsm_.naviCom) return;
  talk_ = t;
  step_ = 0;
  gsm_.helpWindowFlag = talk::kAnyTouch;
  gsm_.naviCom->textChange(t->start);
  gsm_.naviCom->rectVisChange(true);
  showSpeech(true);
  perform(t->onStart);
}

void HelpTalk::helpWindowNext() {
  if (talk_ == nullptr || step_ >= talk_->steps.size() || !gsm_.naviCom) return;
  // The step is taken before it acts: an action may change the state, whose drawing can start
  // another talk.
  const talk::Step step = talk_->steps[step_++];
  auto& navi = *gsm_.naviCom;
  using Speech = talk::Step::Speech;
  if (step.speech == Speech::page) navi.textChange(step.text);
  if (step.speech == Speech::page || step.speech == Speech::show) showSpeech(true);
  if (step.speech == Speech::hide) showSpeech(false);
  using Show = talk::Arrow::Show;
  if (step.arrow.show == Show::show) {
    navi.allowPosChange(step.arrow.x * W, step.arrow.y * H, step.arrow.rotation);
    navi.allowVisChange(true);
    navi.masterGroup->toFront();
    if (step.arrow.move) navi.allowMove();
  } else if (step.arrow.show == Show::hide) {
    hideArrow();
  }
  if (step.input) gsm_.helpWindowFlag = *step.input;
  if (step.ends) end(step.clearsHelpNow);
  perform(step.action);
}

void HelpTalk::showSpeech(bool shown) {
  auto& navi = *gsm_.naviCom;
  navi.group->isVisible = shown;
  if (shown) navi.masterGroup->toFront();
}

void HelpTalk::hideArrow() {
  auto& navi = *gsm_.naviCom;
  // A drag demonstration still running would show the arrow again.
  if (navi.arrow) gsm_.gm.anim().cancelAll(navi.arrow.get());
  navi.allowVisChange(false);
}

void HelpTalk::end(bool clearsHelpNow) {
  showSpeech(false);
  hideArrow();
  gsm_.helpWindowFlag = talk::kNone;
  if (clearsHelpNow) gsm_.helpNow = 0;
  talk_ = nullptr;
  step_ = 0;
}

void HelpTalk::perform(talk::Action action) {
  auto& player = gsm_.save_data().player;
  switch (action) {
    case talk::Action::none:
      return;
    case talk::Action::startPounding:
      if (!gsm_.mochitsuki) return;
      gsm_.gm.se->play("sound/select.wav");
      gsm_.mochitsuki->tsukiStart();
      return;
    case talk::Action::placeBurningSeed:
      placeBurningSeed();
      return;
    case talk::Action::clearGrill:
      if (gsm_.grill) gsm_.grill->yakiPushCheck(nullptr);
      return;
    case talk::Action::beginGrillTalk:
      player.state = 2;
      return;
    case talk::Action::finishGrillTalk:
      player.state = 3;
      gsm_.save(data::Key::player);
      return;
  }
}

void HelpTalk::placeBurningSeed() {
  if (!gsm_.grill) return;
  auto& data = gsm_.save_data();
  constexpr int kKind = 1;
  // The demonstration grills a seed of the player's own; after the first pounding there are
  // several, and with none left deroze brings one.
  auto& seed = data.moto[kKind];
  seed.type = kKind;
  if (seed.num < 1) seed.num = 1;
  int position = 0;
  for (const auto& [kind, entry] : data.moto) {
    if (kind == kKind) break;
    ++position;
  }
  gsm_.grill->yakiStart(kKind, position);
  auto& slot = data.kurupon.at1(6);
  if (!slot.flg || slot.type != kKind) return;
  slot.state = 5;
  slot.time[6] = static_cast<double>(gsm_.gm.clock().wallSeconds() + 1);
  gsm_.kpSaveFlag = true;
}

}  // namespace

std::unique_ptr<TalkArea> makeHelpTalk(GameStateManager& gsm) {
  return std::make_unique<HelpTalk>(gsm);
}

}  // namespace kp
