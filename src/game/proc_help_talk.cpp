#include "game/proc_help_talk.h"

#include <cstddef>

#include "data/progress.h"
#include "frame/facilities.h"
#include "game/areas.h"
#include "game/game_context.h"
#include "game/proc_help_talk_data.h"
#include "grill/grill_rules.h"

namespace kp {

namespace {

constexpr float W = metrics::W;
constexpr float H = metrics::H;

class HelpTalk : public TalkArea {
 public:
  HelpTalk(const Facilities& fx, SaveUnits& saves, Talks& talks, StateSwitch& states)
      : fx_(fx), saves_(saves), talks_(talks), states_(states) {}

  talk::TalkId helpNow() const override { return helpNow_; }
  void setHelpNow(talk::TalkId helpNow) override { helpNow_ = helpNow; }
  talk::Input input() const override { return input_; }
  void helpWindowCreate() override;
  void helpWindowNext() override;
  void grillWaits(bool slot6Burnt) override;
  bool firstRequestTalk() override;

 private:
  void perform(talk::Action action);
  void showSpeech(bool shown);
  void hideArrow();
  void end(bool clearsHelpNow);
  void placeBurningSeed();
  void handOverItems();

  Facilities fx_;
  SaveUnits& saves_;
  Talks& talks_;
  StateSwitch& states_;
  talk::TalkId helpNow_ = talk::talks::none;
  talk::Input input_ = talk::kNone;
  // Shared by both of the grill's waits, 0 again whenever one completes.
  int waitFrames_ = 0;
  // Null while no talk runs. It points at one of the constant talks and owns nothing; step_ is the
  // index of the step to be taken next.
  const talk::Talk* talk_ = nullptr;
  std::size_t step_ = 0;
};

void HelpTalk::helpWindowCreate() {
  const talk::Talk* t = talk::talkFor(helpNow_);
  if (t == nullptr || !talks_.speech()) return;
  talk_ = t;
  step_ = 0;
  input_ = talk::kAnyTouch;
  talks_.speech()->lightOff();
  if (t->position != nullptr) talks_.speech()->windowPosChange(t->position);
  talks_.speech()->textChange(t->start);
  talks_.speech()->rectVisChange(true);
  showSpeech(true);
  perform(t->onStart);
}

void HelpTalk::helpWindowNext() {
  if (talk_ == nullptr || step_ >= talk_->steps.size() || !talks_.speech()) return;
  // The step is taken before it acts: an action may change the state, whose drawing can start
  // another talk.
  const talk::Step step = talk_->steps[step_++];
  auto& navi = *talks_.speech();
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
  if (step.input) input_ = *step.input;
  if (step.ends) end(step.clearsHelpNow);
  perform(step.action);
}

void HelpTalk::grillWaits(bool slot6Burnt) {
  // The first wait starts once the demonstration seed in slot 6 has burnt, the second at once.
  const bool waiting = (input_ == talk::kBurnWait && slot6Burnt) || input_ == talk::kFrameWait;
  if (!waiting) return;
  const int wait = input_ == talk::kBurnWait ? 90 : 140;
  // Counts calls, one per grill frame: the burn wait uses 90 calls to count and moves on with the
  // 91st.
  if (waitFrames_ < wait) {
    ++waitFrames_;
    return;
  }
  waitFrames_ = 0;
  input_ = talk::kAnyTouch;
  helpWindowNext();
}

bool HelpTalk::firstRequestTalk() {
  auto& data = saves_.records();
  constexpr int kFlag = 3;
  const data::OnegaiEntry read = data::OnegaiEntry::mainRequest(1, 1);
  if (data.player.onegai.at1(1) != read || data.flags.at1(kFlag)) return false;
  // Written only with the talk's gift (handOverItems): a flag lost or unreadable without it
  // would pay the gift twice, a gift without it would lose the items to a kill.
  data.flags.at1(kFlag) = true;
  start(talk::talks::firstRequest);
  return true;
}

void HelpTalk::showSpeech(bool shown) {
  auto& navi = *talks_.speech();
  navi.group->isVisible = shown;
  if (shown) navi.masterGroup->toFront();
}

void HelpTalk::hideArrow() {
  auto& navi = *talks_.speech();
  // A drag demonstration still running would show the arrow again.
  if (navi.arrow) fx_.anim.cancelAll(navi.arrow.get());
  navi.allowVisChange(false);
}

void HelpTalk::end(bool clearsHelpNow) {
  showSpeech(false);
  hideArrow();
  talks_.speech()->lightOff();
  input_ = talk::kNone;
  if (clearsHelpNow) helpNow_ = talk::talks::none;
  talk_ = nullptr;
  step_ = 0;
}

void HelpTalk::perform(talk::Action action) {
  auto& player = saves_.records().player;
  switch (action) {
    case talk::Action::none:
      return;
    case talk::Action::startPounding:
      if (auto* selection = states_.screenAs<MochitsukiArea>(GameState::mochitsuki)) {
        fx_.se.play("sound/select.wav");
        selection->tsukiStart();
      }
      return;
    case talk::Action::placeBurningSeed:
      placeBurningSeed();
      return;
    case talk::Action::clearGrill:
      if (auto* grill = states_.screenAs<GrillArea>(GameState::yaki)) grill->yakiPushCheck(nullptr);
      return;
    case talk::Action::beginGrillTalk:
      data::startShowingGrill(player);
      return;
    case talk::Action::finishGrillTalk:
      data::finishGrillTalk(player);
      saves_.save(data::Key::player);
      return;
    case talk::Action::handOverItems:
      handOverItems();
      return;
    case talk::Action::offerPestle:
      if (auto* selection = states_.screenAs<MochitsukiArea>(GameState::mochitsuki))
        selection->tsukiItemUseOffer();
      return;
  }
}

void HelpTalk::placeBurningSeed() {
  auto* grill = states_.screenAs<GrillArea>(GameState::yaki);
  if (grill == nullptr) return;
  auto& data = saves_.records();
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
  grill->yakiStart(kKind, position);
  auto& slot = data.kurupon.at(grill::kDemonstrationSlot);
  if (!slot.flg || slot.type != kKind) return;
  slot.state = 5;
  slot.time[6] = static_cast<double>(fx_.clock.wallSeconds() + 1);
  // The talk under way, its seed on the grill and the seed used, as one unit: a kill leaves
  // either the talk still ahead with every seed, or this, and the next start repeats nothing.
  saves_.commit({data::Key::player, data::Key::kurupon, data::Key::moto});
}

void HelpTalk::handOverItems() {
  auto& data = saves_.records();
  constexpr std::size_t kFan = 1, kPestle = 5;
  data.item.at1(kPestle) += 1;
  data.item.at1(kFan) += 1;
  // One unit with the talk's flag, before the pounding: a kill on the way loses the tutorial,
  // never the two items, and a flag that could not be read holds the gift back with it.
  saves_.commit({data::Key::item, data::Key::flags});
  talks_.setItemTutorial(true);
  states_.changeState(GameState::mochitsuki);
}

}  // namespace

std::unique_ptr<TalkArea> makeHelpTalk(GameContext& ctx) {
  return std::make_unique<HelpTalk>(ctx.fx, ctx.saves, ctx.talks, ctx.states);
}

}  // namespace kp
