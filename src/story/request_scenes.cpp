// The visits of the seven main requests: each visitor's opening scene, played when the request
// is first opened, and the closing scene, played when it is delivered. The rewards are already
// credited when a closing scene plays; its notice only tells the player.
#include <utility>

#include "story/story_scripts.h"

namespace kp::story {

namespace {

// Builds two step lists per request as plain data, which MissionStateManager plays back. Builder
// functions wrap their commands with visit(), and requestScenes() hands the finished scenes out.
// nextStep() runs all the commands of one inner brace in a single call, in written order, then a
// touch runs the next brace once no movement or text fade is left. Steps that slide the visitor,
// roll the epilogue or pass true to a hop or shake go on without a touch. A list closes with an
// end() step; one that runs out without it is logged and ended by nextStep().
constexpr Who D = Who::deroze;
// Commands for V still keep their pace when the visitor has no sprite: a face change does nothing,
// while a hop waits 250 ms, a shake 400 ms and a slide 1000 ms before the scene goes on. D works
// the same way for hops and shakes.
constexpr Who V = Who::visitor;

// The pair {phase, request} is the key ModeMission passes to findStoryScene(), so two scenes must
// not share one. Phase also changes behaviour: a leaves() step hides the visitor and its bubble
// after the slide only when phase is 2. The steps go into a 1-based list because the player's
// counter starts at 0 and is raised before each lookup, so the first brace is step 1. With music
// set, initDraw() starts the tune and endScene() stops it.
StoryScene visit(int phase, int request, VisitorStart start, std::vector<Step> steps) {
  return {
      .onegaiNum = {phase, request},
      .visitor = visitorOf(request),
      .start = start,
      .music = true,
      .steps = data::List1<Step>(std::move(steps)),
  };
}

// The craftsman, forty years at the mochi, wants to see a perfect bake.
StoryScene opening1() {
  // The visitor slides in before step 1, which runs by itself after 1000 ms; touches do nothing
  // until then. From aside() on, the dimming rectangle and then deroze's group are brought to the
  // front, which leaves the visitor and his bubble behind the dimming. Nothing in the player
  // brings his group forward again, so the steps after aside() are hers alone; a line for V placed
  // there would show up darkened.
  return visit(
      1, 1, VisitorStart::enters,
      {
          {face(V, 1), say(V, "おう、ここが\nうわさの屋台か。")},
          {face(D, 2), hop(D), say(D, "いらっしゃいませ！\nくるぽん屋台へ\nようこそ！")},
          {face(V, 2), say(V, "わしは餅ひとすじ\n四十年の職人だ。\n腕には自信がある。")},
          {face(D, 1), say(D, "職人さんなんですね！\nどんなご用でしょう？")},
          {face(V, 1), say(V, "焼き加減の完璧な\nくるぽんを10個。\nそれを見せてもらおう。")},
          {face(D, 3), shake(D), say(D, "か、完璧な焼き加減を\n10個もですか…！")},
          {face(V, 3), say(V, "半端なもんなら\nいらん。\n楽しみにしとるぞ。")},
          {aside(), face(D, 1), say(D, "店長さん、これが\n「おねがい」です。")},
          {say(D, "お客さんの注文に\nこたえると、お礼が\nもらえるんですよ。")},
          {face(D, 2), say(D, "おねがいは、焼き場の\nボタンから\nいつでも見られます。")},
          {face(D, 1), say(D, "完璧なくるぽんは\nいちばんいい焼き色で\nタップしましょう。")},
          {face(D, 2), hop(D), say(D, "職人さんをうならせる\nくるぽんを\n焼きましょうね！")},
          {end()},
      });
}

// The elegant lady is heard before she is seen, and wants something grown-up and refined.
StoryScene opening2() {
  // With a hidden start, step 1 runs at once. voiceOnly() must come before the line it goes with
  // or in the same step: it asks for the bubble without the figure, and the bubble then appears as
  // soon as it has words. The step with shake(D, true) has no line of its own, so the true lets it
  // run on after 400 ms; without it the player would have to touch once more with no new words on
  // screen.
  return visit(
      1, 2, VisitorStart::hidden,
      {
          {face(D, 1), say(D, "今日もいい天気ですね。\nお客さん、来るかな…")},
          {voiceOnly(), say(V, "ごめんくださいませ。")},
          {face(D, 3), say(D, "は、はい！\nいらっしゃいませ！")},
          {face(D, 1), enters()},
          {face(V, 1), say(V, "こちらが、くるぽんの\nお店かしら？")},
          {face(D, 3), shake(D, true)},
          {face(D, 2), say(D, "わあ…！\nとってもきれいな方…")},
          {face(V, 2), say(V, "うふふ、お上手ね。\nわたくし、甘いものに\n目がなくて。")},
          {face(D, 1), say(D, "ありがとうございます！\nなにかお探しですか？")},
          {face(V, 1), say(V, "大人で上品な\nくるぽんはあるかしら？")},
          {face(D, 3), say(D, "大人で上品な\nくるぽん…ですか？")},
          {face(V, 2), say(V, "ええ。甘すぎず、\nほんのり苦みのある\nような…")},
          {face(D, 1), say(D, "ほんのり苦み…\nうーん、なんでしょう…")},
          {face(V, 1), say(V, "それを10個、\nお願いできるかしら。")},
          {face(D, 2), hop(D), say(D, "はい！\nきっとお作りします！")},
          {face(V, 2), say(V, "楽しみにしていますわ。\nごきげんよう。")},
          {face(D, 1), say(D, "苦みのある、大人の味…\n店長さん、なにか\n思いつきますか？")},
          {face(D, 2), say(D, "いろんな素材で\nおもちをついて\nためしてみましょう！")},
          {end()},
      });
}

// The scholar runs off in a fright about his laboratory, comes back, and asks for a kurupon
// that tastes twice.
StoryScene opening3() {
  // One touch sets off a chain here. Step 8 hops for 250 ms and advances, step 9 slides him out in
  // 1000 ms, step 10 shakes deroze for 400 ms and advances, and step 11 slides him back in 1000
  // ms, so step 12 speaks about 2650 ms later. Touches are refused throughout, because each of
  // these steps holds the scene until it hands over. As this is phase 1, leaves() keeps the figure
  // flagged visible at -2 * figureW_, and returns() starts from that spot.
  return visit(
      1, 3, VisitorStart::hidden,
      {
          {face(D, 1), say(D, "店長さん、あちらの\nめがねの方が、\nこちらをじっと…")},
          {enters()},
          {face(V, 1), say(V, "ふむ。ここが\nくるぽんの屋台ですな。")},
          {face(D, 2), say(D, "いらっしゃいませ！\nくるぽんをおひとつ\nいかがですか？")},
          {face(V, 2), say(V, "わたしは、くるぽんを\n研究している者です。")},
          {face(D, 3), say(D, "け、研究ですか？\nくるぽんを？")},
          {face(V, 1), say(V, "いかにも。じつは、\nひとつ確かめたい\nことがありましてな。")},
          {face(V, 3), hop(V, true), say(V, "…はっ！ 研究室の\n火を消し忘れたかも\nしれません！")},
          {leaves()},
          {face(D, 3), shake(D, true), say(D, "えっ、ええっ！？\n行っちゃいました…")},
          {returns()},
          {face(V, 1), say(V, "…失礼。火は、\nちゃんと消して\nありました。")},
          {face(D, 1), say(D, "よ、よかったです。\nそれで、確かめたい\nことって…？")},
          {face(V, 2), say(V, "ひとつで2度おいしい\nくるぽんが、あると\n聞いたのです。")},
          {face(D, 3), say(D, "ひとつで、2度…？")},
          {face(V, 1), say(V, "外はやわらか、中は\nまた別のおいしさ。\nそんなくるぽんです。")},
          {face(D, 1), say(D, "なるほど…！\n中になにか\n入っているんですね。")},
          {face(V, 2), say(V, "それを10個、\n研究のために\nゆずってほしいのです。")},
          {face(D, 2), hop(D), say(D, "わかりました！\nがんばって\n作ってみます！")},
          {face(V, 1), say(V, "よろしい。\n結果を楽しみに\nしていますぞ。")},
          {face(D, 1), say(D, "中に入る、\nおいしいもの…\nなんでしょうね？")},
          {face(V, 2), say(V, "ヒントは…そう、\nあまーい、あの味\nですな。")},
          {end()},
      });
}

// The dancer sings her way in and wants a kurupon as lovely and fragrant as herself.
StoryScene opening4() {
  // The shake(D) in step 3 lacks the true argument, so it only delays the next touch: the text has
  // faded in after 200 ms, yet touches count again after 400 ms, when the last leg is done. A step
  // without face() keeps the frame set earlier, as in step 11, where the visitor hops with frame 2
  // from step 10. The words sung in step 2 stay in the bubble while enters() brings the figure in.
  return visit(1, 4, VisitorStart::hidden,
               {
                   {face(D, 1), say(D, "ふう、ひと息です。\nあれ？ どこからか\n歌が聞こえます…")},
                   {voiceOnly(), say(V, "ラララー！\nアタシの出番よー！")},
                   {face(D, 3), shake(D), say(D, "ど、どなたですか？")},
                   {enters()},
                   {face(V, 2), hop(V), say(V, "ハーイ！\nアタシはダンサー。\n通りすがりの花よ！")},
                   {face(D, 3), say(D, "い、いらっしゃい\nませ…！")},
                   {face(V, 1), say(V, "んまぁ、かわいい\n店員さんね！\n気に入ったわ！")},
                   {face(V, 3), say(V, "今夜は大事な\n舞台があるの。\nそれでお願いがあって。")},
                   {face(D, 1), say(D, "お願い、ですか？")},
                   {face(V, 2), say(V, "麗しく香り立つ、\nアタシのような\nくるぽんを10個！")},
                   {hop(V), say(V, "ほら、見て！\nこの華やかさ！\nこの香り！")},
                   {face(D, 3), say(D, "うるわしく…\nかおりたつ…？")},
                   {face(V, 1), say(V, "そう！ パッと咲いて、\nふわっと香るのよ。")},
                   {face(D, 1), say(D, "パッと咲いて、\nふわっと香る…")},
                   {face(V, 2), say(V, "舞台の仲間にも\n配りたいの。\nみんな喜ぶわ！")},
                   {face(V, 3), say(V, "アタシ、甘いものには\nうるさいわよ？")},
                   {face(D, 2), say(D, "がんばります！\nお仲間のためにも！")},
                   {face(V, 1), say(V, "ふふ、その意気よ。\nヒントは、春に咲く\nあの花かしら。")},
                   {face(D, 1), say(D, "春に咲く花…\nなんでしょう？")},
                   {face(V, 1), say(V, "あとは、そうね。\nもうひと手間、\nかけてちょうだい。")},
                   {face(V, 2), say(V, "楽しみに待ってるわ、\n子猫ちゃん！")},
                   {face(D, 3), say(D, "こ、子猫ちゃん…")},
                   {face(V, 2), hop(V), say(V, "アタシの花、\nきれいに咲かせて\nちょうだいね！")},
                   {end()},
               });
}

// The travelling warrior asks for the kurupon the old hero carried at his belt.
StoryScene opening5() {
  // deroze's bubble is absent until step 2, because a bubble shows only once its text is not
  // empty. After that, her last words stay up while the visitor speaks several steps in a row,
  // since a line replaces the text of its own speaker only. Two lines for the same speaker in one
  // step would therefore lose the first: the second overwrites it within the same call.
  return visit(1, 5, VisitorStart::enters,
               {
                   {face(V, 1), say(V, "頼もう。\nここが、くるぽんの\n屋台か。")},
                   {face(D, 3), say(D, "は、はい！\nいらっしゃいませ！")},
                   {say(V, "拙者、厳内と申す。\n旅の武芸者である。")},
                   {face(V, 2), say(V, "そなたらの評判、\n町で聞いた。\n腕のいい屋台だとな。")},
                   {face(D, 2), say(D, "ありがとう\nございます！")},
                   {face(V, 1), say(V, "そこで頼みがある。")},
                   {say(V, "昔、鬼を退治した\n英雄がおったのを\n知っておるか。")},
                   {say(V, "その英雄が腰に\n下げていたという、\n伝説のくるぽん…")},
                   {face(V, 3), say(V, "それを10個、\n用意してもらいたい。")},
                   {face(D, 3), shake(D), say(D, "で、伝説の\nくるぽんですか！？")},
                   {face(V, 1), say(V, "うむ。犬、猿、キジを\n従えたという\n力の源よ。")},
                   {say(V, "拙者も、修行の\n仲間を集めたいのだ。")},
                   {face(D, 1), say(D, "わかりました。\n店長さんと\nさがしてみます！")},
                   {face(V, 2), say(V, "かたじけない。\n吉報を待っておる。")},
                   {face(V, 1), say(V, "…甘いものは、\n修行の疲れにも\nよく効くのでな。")},
                   {end()},
               });
}

// A tired, gentle lady stops to rest and asks for something that comforts.
StoryScene opening6() {
  // No voice is heard before enters(), so the visitor walks in without a bubble: enters() asks for
  // one, but it stays hidden while its text is empty and fades in with the first line in step 5.
  // That line needs no touch, because the slide calls nextStep() itself when it arrives.
  return visit(
      1, 6, VisitorStart::hidden,
      {
          {face(D, 1), say(D, "店長さん、屋台も\nすっかり人気に\nなりましたね。")},
          {face(D, 2), say(D, "毎日たくさんの\nお客さんが来て、\nうれしいです！")},
          {face(D, 3), say(D, "あっ、あちらの方、\nなんだかお疲れの\nようです…")},
          {enters()},
          {face(V, 3), say(V, "こんにちは…\n少し、休ませて\nいただけますか。")},
          {face(D, 1), say(D, "どうぞどうぞ！\nゆっくりして\nいってください。")},
          {face(V, 1), say(V, "ありがとう。\nわたくし、蓉と\n申します。")},
          {face(V, 3), say(V, "このところ、\n気の休まる日が\nなくて…")},
          {face(D, 3), say(D, "それは、\nたいへんですね…")},
          {face(V, 1), say(V, "心がほっとする、\n癒してくれるような\nくるぽんはないかしら。")},
          {face(D, 1), say(D, "癒してくれる\nくるぽん…")},
          {say(V, "10個いただけたら、\n家の者とも\n分けあえますわ。")},
          {face(D, 2), hop(D), say(D, "おまかせください！\nきっと見つけます！")},
          {face(V, 2), say(V, "ふふ、うれしい。\nお話しできただけで、\n少し楽になりました。")},
          {end()},
      });
}

// A young dancer of the same troupe runs in from practice, too hot, wanting to cool down.
StoryScene opening7() {
  // Step 24 holds end(), and the log line written when the scene closes reports 24 steps: the
  // count is stored before the commands run, so it survives end() setting the step number to -1.
  // Adding or removing a brace shifts that figure and nothing else, as the steps are found by
  // position and do not refer to each other.
  return visit(1, 7, VisitorStart::hidden,
               {
                   {face(D, 1), say(D, "今日はあついですね。\nお客さんも\nひと休みかな…")},
                   {voiceOnly(), say(V, "あっつーい！\nもう、とけちゃう！")},
                   {face(D, 3), say(D, "だ、だいじょうぶ\nですか！？")},
                   {enters()},
                   {face(V, 3), say(V, "はあ、はあ…\nおどりの練習、\nがんばりすぎた…")},
                   {face(D, 1), say(D, "いらっしゃいませ。\nお水、どうぞ！")},
                   {face(V, 2), say(V, "ありがと！\nわたし、カオル。\nダンサーなんだ。")},
                   {face(D, 2), say(D, "ダンサーさん\nなんですね！")},
                   {face(V, 1), say(V, "うん。あの派手な\nダンサーさんの\n一座にいるんだよ。")},
                   {face(D, 3), say(D, "あっ、あの\nにぎやかな方の…！")},
                   {face(V, 2), say(V, "そうそう！\nにぎやかでしょ？")},
                   {say(V, "ここのくるぽん、\n一座のみんなも\n大好きなんだ！")},
                   {face(V, 1), say(V, "でね、お願いが\nあるんだけど…")},
                   {hop(V), say(V, "ダンスでほてった体を\n冷やしてくれる、\n乙女向きくるぽん！")},
                   {face(D, 3), say(D, "冷やしてくれる…\nくるぽんですか？")},
                   {face(V, 2), say(V, "つめたくて、\nかわいくて、\nいろんな味がするの！")},
                   {face(D, 1), say(D, "かわいくて、\nいろんな味…")},
                   {face(V, 1), say(V, "それを10個！\n練習のあとに\nみんなで食べたいな。")},
                   {face(D, 2), hop(D), say(D, "わかりました！\nおまかせください！")},
                   {face(V, 2), hop(V), say(V, "やったー！\nありがとう！")},
                   {face(D, 1), say(D, "つめたくて、\nにぎやかなおやつ…\nなにがあるでしょう。")},
                   {face(V, 2), say(V, "じゃ、練習に\nもどるね！\nよろしくー！")},
                   {face(D, 2), say(D, "店長さん、\nがんばりましょうね！")},
                   {end()},
               });
}

// The craftsman tastes, grumbles his praise and leaves his best matcha.
StoryScene closing1() {
  // setFlag(21) sits in step 1, which runs while the scene is being drawn, so the flag is set and
  // saved before the first touch, even if the scene is cut short later. It is skipped when there
  // is no save store or the index is out of range. In step 15 hideVisitor() takes the figure and
  // bubble away at once, ahead of deroze's line in the same step, where leaves() would take a
  // second and start a step of its own.
  return visit(
      2, 1, VisitorStart::shown,
      {
          {setFlag(21), face(D, 2), say(D, "お待たせしました！\n完璧なくるぽん、\n10個です！")},
          {face(V, 1), say(V, "ほう…。\nどれ、ひとつ。")},
          {face(V, 3), say(V, "もぐ…もぐ…")},
          {face(D, 3), say(D, "ど、どうでしょう…？")},
          {face(V, 2), hop(V), say(V, "うまい！\nこの焼き加減、\n見事だ！")},
          {face(D, 2), hop(D), say(D, "やったあ！\nありがとう\nございます！")},
          {face(V, 1), say(V, "わしの若いころより\nいい腕かもしれん。")},
          {face(V, 3), say(V, "…いや、まだまだ\nだがな。ふん。")},
          {face(V, 1), say(V, "礼だ。とっておきの\n抹茶をやろう。")},
          {notice("【抹茶】を手に入れた！")},
          {face(V, 2), say(V, "その抹茶で、\n新しい味を\nこしらえてみろ。")},
          {face(D, 2), say(D, "はい！\nきっと作ります！")},
          {face(V, 1), say(V, "いい屋台だ。\nまた来る。")},
          {face(V, 2), say(V, "精進しろよ。")},
          {hideVisitor(), face(D, 1),
           say(D, "行っちゃいました。\nでも、とっても\nうれしそうでしたね。")},
          {face(D, 2), say(D, "店長さんの\nくるぽん、職人さんに\nみとめられましたよ！")},
          {hop(D), say(D, "この調子で、\nもっともっと\nがんばりましょう！")},
          {epilogue({"職人をうならせた屋台の", "うわさは、少しずつ", "町に広まっていった。"})},
          {},
          {end()},
      });
}

// The lady finds the taste she was looking for and leaves her family's soy sauce.
StoryScene closing2() {
  // The empty step before end() is needed. The epilogue calls nextStep() itself when its 3000 ms
  // roll is over; the empty step then does nothing, so the narration stays on screen until the
  // player touches. Without it, end() would run in that same moment and the last lines would be
  // gone as soon as they came to rest.
  return visit(
      2, 2, VisitorStart::shown,
      {
          {face(D, 2), say(D, "お待たせしました！\nまっちゃくるぽん、\n10個です！")},
          {face(V, 1), say(V, "まあ、きれいな\n緑色だこと。")},
          {say(V, "いただきますわね。")},
          {face(D, 3), say(D, "お口に合うと\nいいのですが…")},
          {face(V, 2), say(V, "……まあ！\nほろ苦くて、\nとても上品な甘さ。")},
          {say(V, "これこそ、わたくしの\n探していた味ですわ。")},
          {face(V, 1), say(V, "お若いのに、\nいい腕ですこと。")},
          {face(V, 2), say(V, "お茶会の皆さまにも\nきっと喜んで\nいただけますわ。")},
          {face(V, 1), say(V, "ほんの気持ちですけれど、\nこちらをどうぞ。")},
          {say(V, "わたくしの家に伝わる\nしょうゆですの。")},
          {notice("【しょうゆ】を手に入れた！")},
          {face(V, 2), say(V, "また寄らせて\nいただきますわ。\nごきげんよう。")},
          {face(D, 2), hop(D), say(D, "ありがとうございました！\nまたどうぞ！")},
          {leaves()},
          {face(D, 1), say(D, "上品なお方でしたね。\nわたしも、あんな\nふうになりたいです。")},
          {face(D, 2), say(D, "しょうゆ、\nいい香りです！")},
          {face(D, 1), say(D, "この素材で、また\n新しいくるぽんが\n生まれそうですね。")},
          {face(D, 2), say(D, "お茶会でも、\nうわさになるかも\nしれません！")},
          {hop(D), say(D, "さあ店長さん、\nどんどん焼きましょう！")},
          {epilogue({"上品なまっちゃくるぽんは", "お茶会で評判となり、", "屋台の名は",
                     "町のお屋敷にまで", "届くようになった。"})},
          {},
          {end()},
      });
}

// The scholar's theory holds: he hands over his notes, and kurupon can evolve from now on.
StoryScene closing3() {
  // The notice announces the new ability but does not switch it on: this list has no setFlag(), so
  // changing the words here changes only what is read. The five epilogue lines are centred on the
  // third: the first lies at -2 gaps and the last at +2, and the block starts with its top line
  // one gap below the screen.
  return visit(2, 3, VisitorStart::shown,
               {
                   {face(D, 2), say(D, "お待たせしました！\nだいふくくるぽん、\n10個です！")},
                   {face(V, 1), say(V, "ふむ、これが…。\nでは、拝見。")},
                   {say(V, "まずは外側。\nもちもちとして、\nじつにやわらかい。")},
                   {face(V, 2), hop(V), say(V, "おお、中から\nあんこが！\nこれは2度おいしい！")},
                   {face(D, 2), say(D, "はい！\n中にあんこを\n包んでみました！")},
                   {face(V, 1), say(V, "すばらしい。\n仮説は正しかった\nようですな。")},
                   {face(D, 3), say(D, "かせつ…ですか？")},
                   {say(V, "くるぽんは、組み合わせで\n姿を変えるのです。")},
                   {say(V, "そして、わたしの\n研究によれば…")},
                   {face(V, 3), say(V, "相性のいい\nくるぽんを並べて\n焼くと、ですな…")},
                   {face(D, 3), say(D, "焼くと…？")},
                   {face(V, 2), hop(V), say(V, "進化するのです！")},
                   {face(D, 3), shake(D), say(D, "し、進化！？")},
                   {face(V, 1), say(V, "いかにも。\nこの研究メモを\nさしあげましょう。")},
                   {say(V, "これで、あなた方にも\n進化が起こせるはず\nですぞ。")},
                   {notice("くるぽんが\n進化するようになった！")},
                   {face(D, 2), hop(D), say(D, "すごいです！\nありがとう\nございます！")},
                   {face(V, 2), say(V, "礼にはおよびません。\n研究の成果ですからな。")},
                   {face(V, 1), say(V, "進化したくるぽんを\n見つけたら、ぜひ\nお知らせください。")},
                   {face(D, 1), say(D, "はい、かならず！")},
                   {face(V, 3), say(V, "では、研究室に\n戻ります。\n…火の元を確かめに。")},
                   {leaves()},
                   {face(D, 1), say(D, "ふしぎな方でしたね。\nでも、すごい\n発見です！")},
                   {face(D, 2), say(D, "並べて焼くと\n進化するなんて…")},
                   {face(D, 1), say(D, "どんなくるぽんに\nなるんでしょう。\nわくわくします！")},
                   {face(D, 2), hop(D), say(D, "店長さん、いろいろ\n並べてためして\nみましょう！")},
                   {epilogue({"くるぽんの進化。", "その発見は", "学者たちの間でも",
                              "大きな話題となり、", "屋台を訪れる人が増えた。"})},
                   {},
                   {end()},
               });
}

// The dancer blossoms, showers the stall with her props and dances off to her stage.
StoryScene closing4() {
  // The epilogue has to stay behind the last spoken line. It moves the dimming rectangle in front
  // of both speakers' groups and fades out their bubbles and texts, so a say() after it would fade
  // its bubble in again underneath the dimming.
  return visit(2, 4, VisitorStart::shown,
               {
                   {face(D, 2), say(D, "お待たせしました！\nさきほこりくるぽん、\n10個です！")},
                   {face(V, 2), hop(V), say(V, "んまぁ！\nなんて華やかなの！")},
                   {face(V, 1), say(V, "それに、この香り…\nまるでアタシ！")},
                   {face(V, 2), say(V, "いただくわね。\n…んーっ！\nおいしーい！")},
                   {face(D, 2), say(D, "よかったです！")},
                   {face(V, 1), say(V, "これで今夜の舞台は\n大成功まちがいなしよ！")},
                   {face(V, 2), say(V, "お礼に、アタシの\n大事な道具を\nあげちゃうわ！")},
                   {notice("アイテムをいろいろ手に入れた！")},
                   {face(D, 3), say(D, "こんなにたくさん…\nいいんですか？")},
                   {face(V, 1), say(V, "いいのよ！\nアタシの気持ち、\n受け取って！")},
                   {face(D, 2), say(D, "ありがとう\nございます！")},
                   {face(V, 1), say(V, "仲間たちにも、\nこの屋台のこと\n話しておくわね。")},
                   {face(V, 3), say(V, "さあ、舞台の\n時間だわ！")},
                   {face(V, 2), hop(V), say(V, "チャオ！\nまたね、子猫ちゃん！")},
                   {face(D, 2), hop(D), say(D, "いってらっしゃい！\n舞台、がんばって\nください！")},
                   {leaves()},
                   {face(D, 1), say(D, "にぎやかな方\nでしたね。")},
                   {face(D, 2), say(D, "いただいた道具、\n大事に使いましょう！")},
                   {face(D, 1), say(D, "道具は、焼き場で\n使えますよ。")},
                   {face(D, 2), hop(D), say(D, "店長さん、\nこれからも\nがんばりましょう！")},
                   {epilogue({"その夜の舞台は", "大成功をおさめた。", "華やかなくるぽんの",
                              "うわさは、一座とともに", "遠くの町へと旅をした。"})},
                   {},
                   {end()},
               });
}

// The warrior feels the hero's strength and pays in travel money.
StoryScene closing5() {
  // A notice needs a step of its own to be read, because nextStep() removes it before running the
  // following commands. Here it rises in step 11, holds touches back for its 200 ms fade, and is
  // gone when step 12 shakes deroze. At leaves(), the farewell stays in the bubble during the
  // slide; figure and bubble are then hidden together just before her next line, which starts by
  // itself.
  return visit(2, 5, VisitorStart::shown,
               {
                   {face(D, 2), say(D, "お待たせしました！\nきびだんくるぽん、\n10個です！")},
                   {face(V, 1), say(V, "おお…\nこれが、伝説の…")},
                   {say(V, "では、ひとつ。")},
                   {face(V, 2), hop(V), say(V, "…むう！\n力がみなぎって\nくるようだ！")},
                   {face(V, 1), say(V, "甘さの中に、\nたしかな力が\nある…")},
                   {say(V, "これぞまさしく、\n英雄の力の源。")},
                   {face(V, 2), say(V, "これがあれば、\n修行の仲間も\n集まろう。")},
                   {face(D, 1), say(D, "いい仲間が、\n見つかるといいですね。")},
                   {face(V, 1), say(V, "うむ。そなたらには\n礼をせねばならん。")},
                   {say(V, "旅の路銀だが、\n受け取ってくれ。")},
                   {notice("【お金】をたくさん手に入れた！")},
                   {face(D, 3), shake(D), say(D, "こんなに…！\nありがとうございます！")},
                   {face(V, 2), say(V, "さらばだ。\nまた会おうぞ。")},
                   {leaves()},
                   {face(D, 1), say(D, "りりしい方\nでしたね。")},
                   {face(D, 2), say(D, "伝説のくるぽんまで\n作れるなんて、\n店長さんすごいです！")},
                   {hop(D), say(D, "これからも、\nいろんなくるぽんを\n焼きましょう！")},
                   {epilogue({"伝説のくるぽんを", "焼いた屋台として、", "その名は旅人たちの",
                              "口から口へと", "伝えられていった。"})},
                   {},
                   {end()},
               });
}

// The gentle lady is comforted and leaves smiling, with a generous thank-you.
StoryScene closing6() {
  // With an even number of epilogue lines the middle of the screen falls between two of them: six
  // lines lie at -2.5, -1.5, -0.5, 0.5, 1.5 and 2.5 gaps. The splits between strings are the line
  // breaks, as each string becomes a separate centred text.
  return visit(2, 6, VisitorStart::shown,
               {
                   {face(D, 2), say(D, "お待たせしました！\nいやしくるぽん、\n10個です！")},
                   {face(V, 1), say(V, "まあ、なんて\nやさしい色…")},
                   {say(V, "いただきます。")},
                   {face(V, 2), say(V, "……ああ。\n心が、ふんわり\nほどけていくよう。")},
                   {face(D, 2), say(D, "よかったです…！")},
                   {face(V, 1), say(V, "こんなに穏やかな\n気持ちになったのは、\nひさしぶりです。")},
                   {say(V, "家の者にも、\n食べさせてあげたい。")},
                   {face(D, 1), say(D, "ぜひ、みなさんで\nめしあがってください。")},
                   {face(V, 2), say(V, "ありがとう。\nこれは、ほんの\nお礼の気持ちです。")},
                   {say(V, "どうか、\n受け取ってくださいな。")},
                   {notice("【お金】をたくさん手に入れた！")},
                   {face(D, 3), say(D, "こ、こんなに\nたくさん…！")},
                   {face(V, 1), say(V, "あなたたちの\nくるぽんに、救われた\n気がしますもの。")},
                   {say(V, "また、疲れたときには\n寄らせてくださいね。")},
                   {face(D, 2), say(D, "はい！\nいつでもお待ちして\nいます！")},
                   {face(V, 2), say(V, "ふふ。\nそれでは、ごきげんよう。")},
                   {leaves()},
                   {face(D, 1), say(D, "お蓉さん、\n笑顔で帰って\nいきましたね。")},
                   {say(D, "くるぽんで、\nだれかを元気に\nできるなんて…")},
                   {face(D, 2), say(D, "なんだか、わたしまで\nうれしくなりました。")},
                   {hop(D), say(D, "店長さん、\nこれからも、みんなを\n笑顔にしましょう！")},
                   {epilogue({"心をいやすくるぽん。", "そのやさしい味を", "求めて、",
                              "遠くの町からも", "人々が屋台を", "訪れるようになった。"})},
                   {},
                   {end()},
               });
}

// The young dancer cools down, and deroze looks back on everyone who came.
StoryScene closing7() {
  // This epilogue has seven lines, so its top line lies 3 gaps above the middle, and the block
  // starts 4 gaps below the bottom edge. The roll takes 3000 ms whatever the number of lines, so a
  // longer text travels farther in the same time and passes faster.
  return visit(
      2, 7, VisitorStart::shown,
      {
          {face(D, 2), say(D, "お待たせしました！\nあんみつくるぽん、\n10個です！")},
          {face(V, 2), hop(V), say(V, "わあっ！\nつめたくて、\nきらきらしてる！")},
          {say(V, "いっただきまーす！")},
          {face(V, 2), say(V, "んーっ！\nひんやり、あまーい！")},
          {face(V, 1), say(V, "ほてった体が、\nすーっと\n冷えていくよ！")},
          {face(D, 2), say(D, "よかったです！")},
          {face(V, 2), say(V, "お礼に、一座の\n道具をもってきたよ！\nつかってね！")},
          {notice("アイテムをいろいろ手に入れた！")},
          {face(D, 3), say(D, "こんなにたくさん、\nいいんですか？")},
          {face(V, 1), say(V, "いいの、いいの！\nあの姉さんからも、\nよろしくって！")},
          {face(D, 2), say(D, "ありがとう\nございます！")},
          {face(V, 2), say(V, "みんなで食べたら、\n練習も、もっと\nがんばれそう！")},
          {face(V, 1), say(V, "じゃ、そろそろ\nもどらなきゃ！")},
          {face(V, 2), hop(V), say(V, "またね！\nぜったい、\nまた来るから！")},
          {face(D, 2), hop(D), say(D, "はい！\nお待ちしています！")},
          {leaves()},
          {face(D, 1), say(D, "元気な方でしたね。")},
          {say(D, "店長さん、\nふりかえると、いろんな\n方が来ましたね。")},
          {face(D, 2), say(D, "職人さん、おねえさん、\n学者さんに、\nダンサーさん…")},
          {face(D, 1), say(D, "みんな、店長さんの\nくるぽんで\n笑顔になりました。")},
          {face(D, 2), hop(D), say(D, "これからも、\nこの屋台を\nよろしくおねがいします！")},
          {epilogue({"こうして、", "くるぽん屋台の名は", "国じゅうに知れわたった。", "今日もまた、",
                     "ふしぎなおもちを", "求めるお客さんが", "屋台の前に並んでいる。"})},
          {},
          {end()},
      });
}

}  // namespace

// Builds all the scenes anew on each call and returns them by value, so a caller may change or
// move its copies without affecting a later call.
std::vector<StoryScene> requestScenes() {
  // The builder functions are local to this file and reachable only through this list; one left
  // out here cannot be played. The keys run from {1, 1} to {1, 7} and then from {2, 1} to {2, 7}.
  // When a lookup finds no scene for a key, ModeMission logs it and plays an empty scene, which
  // leads straight back to the game.
  return {opening1(), opening2(), opening3(), opening4(), opening5(), opening6(), opening7(),
          closing1(), closing2(), closing3(), closing4(), closing5(), closing6(), closing7()};
}

}  // namespace kp::story
