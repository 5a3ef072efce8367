#include "game/proc_help_talk_data.h"

#include <array>

#include "platform/stage.h"

namespace kp::talk {

Step Step::page(std::string text) {
  Step s;
  s.speech = Speech::page;
  s.text = std::move(text);
  return s;
}
Step Step::hideSpeech() {
  Step s;
  s.speech = Speech::hide;
  return s;
}
Step Step::quiet() {
  return {};
}
Step& Step::arrowAt(float x, float y, float rot, bool moves) {
  arrow = {Arrow::Show::show, x, y, rot, moves};
  return *this;
}
Step& Step::arrowHidden() {
  arrow.show = Arrow::Show::hide;
  return *this;
}
Step& Step::wait(Input how) {
  input = how;
  return *this;
}
Step& Step::then(Action a) {
  action = a;
  return *this;
}
Step& Step::ending(bool clearHelpNow) {
  ends = true;
  clearsHelpNow = clearHelpNow;
  return *this;
}

std::optional<Zone> zoneOf(Input how) {
  constexpr float W = platform::kContentWidth, H = platform::kContentHeight, s = W / 640;
  if (how == kStartZone) return Zone{W / 2 - 97 * s, W / 2 + 97 * s, H - 96.8f * s, H - 8.8f * s};
  if (how == kPestleZone) return Zone{W - 170 * s, W - 34 * s, H - 134.4f * s, H - 6.3f * s};
  return std::nullopt;
}

namespace {

Talk makeTalk(TalkId id, std::string start, std::vector<Step> steps, Action onStart = Action::none,
              const char* position = nullptr) {
  Talk t;
  t.id = id;
  t.start = std::move(start);
  t.onStart = onStart;
  t.steps = std::move(steps);
  t.position = position;
  return t;
}

// The pounding selection of a new game.
const Talk kPounding = makeTalk(
    talks::pounding, "おもちつきには\nベースのざいりょうと\nあじつけのざいりょうが\nあるんですよ！",
    {
        Step::page("まずは もちごめだけで\nついてみましょう！"),
        Step::hideSpeech().arrowAt(0.5f, 0.85f, 180).wait(kStartZone),
        Step::quiet().arrowHidden().ending().then(Action::startPounding),
    });

// The grill after the first pounding: deroze grills one herself, lets it burn, and then shows
// where the seeds are.
const Talk kGrilling = makeTalk(
    talks::grilling, "それでは わたしが\nひとつ やいて\nみせますね！",
    {
        Step::hideSpeech().wait(kBurnWait).then(Action::placeBurningSeed),
        Step::page("………"),
        Step::page("……いまのは\nみなかったことに\nしましょう。"),
        Step::hideSpeech().wait(kFrameWait).then(Action::clearGrill),
        Step::page("やきすぎると\nああなっちゃうんです…"),
        Step::page("くるぽんが\nきもちよさそうな\nときに とってあげて\nくださいね！"),
        Step::page("さわったときの\nはんのうを よーく\nみてあげてください！"),
        Step::page("くるぽんの もとは\nこの なかに\nはいっていますよ！").arrowAt(0.85f, 0.65f, 180),
        Step::page("ひとつ えらんで\nおいてみましょう！").arrowHidden(),
        Step::quiet().ending().then(Action::finishGrillTalk),
    },
    Action::beginGrillTalk);

// The first opening of the stock window.
const Talk kStock =
    makeTalk(talks::stock, "ここでは ざいこを\nみることが できます！",
             {
                 Step::page("ざいこが いっぱいだと\nこのページから\nでられないんです。"),
                 Step::page("わくを ふやすか\nわたしに たべさせて\nくださいね！"),
                 Step::page("たべさせるときは\nうえの ざいこを\nしたへ はこんで\nくださいね！"),
                 Step::hideSpeech().arrowAt(0.27f, 0.35f, 180, true),
                 Step::quiet().arrowHidden().ending(),
             });

// The first drawing of the stall: no customer comes while it runs.
const Talk kStall =
    makeTalk(talks::stall, "おみせばんは\nわたしに まかせて\nくださいね！",
             {
                 Step::page("ざいこは いつでも\nつぎたすことが\nできますよ！"),
                 Step::page("うりたい くるぽんを\nやたいの わくへ\nはこんでくださいね！"),
                 Step::hideSpeech().arrowAt(0.21f, 0.85f, 0),
                 Step::quiet().arrowHidden().ending(true),
             });

// Back on the grill after reading the first request: deroze hands over a pestle and a fan and
// takes the player to the pounding.
const Talk kFirstRequest =
    makeTalk(talks::firstRequest, "おねがいの ないようは\nちゃんと メモして\nおきましたよ！",
             {
                 Step::page("はじめての おねがい\nですね！ わたしも\nはりきっちゃいます！"),
                 Step::page("さっそく おもちを\nつきましょう！\nいいものを\nみつけたんです！"),
                 Step::quiet().ending().then(Action::handOverItems),
             });

// The pounding selection right after: the pestle is used from its own dialog.
const Talk kPestle = makeTalk(talks::pestle, "これが ふしぎな\nきね なんです！",
                              {
                                  Step::page("つくと ふしぎな\nちからが\nわいてくるんですよ！"),
                                  Step::page("すこし ふるいですが\nいちどは\nつかえるはずです！"),
                                  Step::page("さあ、\nためしてみましょう！"),
                                  Step::hideSpeech().arrowAt(0.85f, 0.8f, 180).wait(kPestleZone),
                                  Step::quiet().wait(kNone).then(Action::offerPestle),
                                  Step::hideSpeech().arrowAt(0.5f, 0.85f, 180).wait(kStartZone),
                                  Step::quiet().arrowHidden().ending().then(Action::startPounding),
                              });

// The grill after that pounding: the fan is in the item box.
const Talk kFan = makeTalk(
    talks::fan, "おきゃくさんが\nまっていますよ！\nいそぎましょう！",
    {
        Step::page("アイテムばこに\nうちわが はいってる\nはずです！").arrowAt(0.5f, 0.65f, 180),
        Step::quiet(),
        Step::page("もとを おいてから\nうちわを つかうと\nいっきに やけますよ！"),
        Step::quiet().arrowHidden().ending(true),
    });

// The first visit to the shop.
const Talk kShop = makeTalk(
    talks::shop, "ここでは アイテムの\nほかにも そうびの\nレベルアップも\nできちゃいますよ！",
    {Step::quiet().ending()});

// The first drawing of the notebook.
const Talk kNotebook = makeTalk(talks::notebook,
                                "みつけた くるぽんは\nここで みられますよ！\n"
                                "ざいりょうを わすれた\nときにも べんりです！",
                                {
                                    Step::quiet().ending(),
                                });

// The first evolution on the grill: the window stands below the grill, which keeps the evolved
// creature in view (the grill lights its slot through the dimmer).
const Talk kEvolution =
    makeTalk(talks::evolution, "わあっ！\nくるぽんが\nしんかしました！",
             {
                 Step::page("いい くみあわせで\nならべて やくと\nしんかするみたいです！"),
                 Step::page("ほかにも まだまだ\nありそうですよ！\nさがしてみましょう！"),
                 Step::quiet().ending(),
             },
             Action::none, "bottom");

const std::array<const Talk*, 10> kTalks{&kPounding,     &kGrilling, &kStock, &kStall,
                                         &kFirstRequest, &kPestle,   &kFan,   &kShop,
                                         &kNotebook,     &kEvolution};

}  // namespace

std::span<const Talk* const> allTalks() {
  return kTalks;
}

const Talk* talkFor(TalkId helpNow) {
  for (const Talk* t : kTalks) {
    if (t->id == helpNow) return t;
  }
  return nullptr;
}

}  // namespace kp::talk
