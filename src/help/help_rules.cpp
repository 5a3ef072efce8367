/*
 * Holds the help's fixed content and the arithmetic for touching and scrolling it, without drawing
 * anything or keeping state. The index positions and page heights sit in one table and the blocks
 * of each page in arrays of their own, joined by the topic number. Positions are fractions of the
 * content size, which topicAt() multiplies out itself, while scrolled() expects a page height
 * already in content units.
 */
#include "help/help_rules.h"

#include <algorithm>
#include <array>

#include "platform/stage.h"

namespace kp::help {

namespace {
// Row order is the topic number less one and must agree with the cases in pageBlocks(). The last
// value limits scrolling: 1.0 leaves a page fixed, 3.3 lets it move up by 2.3 H.
constexpr std::array<Topic, kTopics> kTopicList{{
    {"image/help/kurupon.png", 0.5f, 0.475f, 1.25f},
    {"image/help/yaki.png", 0.25f, 0.62f, 3.3f},
    {"image/help/yatai.png", 0.75f, 0.62f, 1.4f},
    {"image/help/tsuki.png", 0.25f, 0.765f, 1.0f},
    {"image/help/onegai.png", 0.75f, 0.765f, 2.0f},
    {"image/help/shop.png", 0.25f, 0.91f, 1.0f},
    {"image/help/note.png", 0.75f, 0.91f, 1.0f},
}};

using B = Block;

const Block kKurupon[] = {
    {B::picture, "image/help/kurupon/image1.png", 0.26f, 1.25f},
    {B::text,
     "くるぽんは、焼かれて\n食べられるのが 大すきな\nふしぎな いきもの。\n"
     "この屋台でしか\nうまれません。\n\n"
     "まんまるで やわらかく、\nちょっぴり とぼけた顔。\n\n"
     "かむと もっちもち！\n\n"
     "いちど食べた お客さんは\nまた 買いに来てくれます。",
     0.44f},
};

// The last text starts at 2.775 of a 3.3 page, leaving 0.525 H for its lines. Adding blocks at the
// end means raising the height in kTopicList too, or they can't be scrolled into view.
const Block kYaki[] = {
    {B::picture, "image/help/yaki/image1.png", 0.3f},
    {B::text, "しちりんで タネを\n焼くと、くるぽんが\nうまれます。", 0.55f},
    {B::picture, "image/help/yaki/image2.png", 0.975f},
    {B::text,
     "タネの箱を タップして\nタネを えらびます。\nタップ１回で ひとつ\nしちりんに のります。",
     1.2f},
    {B::picture, "image/help/yaki/image3.png", 1.65f},
    {B::text,
     "くるぽんが いちばん\nきもちよさそうな時に\nタップ（なぞってもOK）\nすると 回収できます。",
     1.875f},
    {B::picture, "image/help/yaki/image4.png", 2.4f},
    {B::text,
     "ざいこの箱を タップ\nすると、ざいこが\n見られます。\n\n"
     "ざいこが いっぱいなら\n枠を ふやすか、\nデローゼに 食べさせて\nあげましょう。\n"
     "たくさん 食べさせると\nいいことが あるかも…？",
     2.775f},
};

const Block kYatai[] = {
    {B::text, "焼いた くるぽんは\n屋台で 売りましょう。", 0.12f},
    {B::picture, "image/help/yatai/image1.png", 0.48f},
    {B::text, "ざいこから ドラッグして\n屋台に ならべます。", 0.75f},
    {B::picture, "image/help/yatai/image2.png", 1.05f},
    {B::text, "屋台を ひらいておけば\nあとは かってに\n売れていきます。", 1.25f},
};

const Block kTsuki[] = {
    {B::text, "くるぽんには タネが\nひつよう。タネは\nもちつきで 作ります。", 0.12f},
    {B::picture, "image/help/tsuki/image1.png", 0.55f},
    {B::text,
     "ベースと あじ、２つの\nざいりょうを あわせて\nいろんな くるぽんを\n作ってみましょう。", 0.8f},
};

const Block kOnegai[] = {
    {B::text, "じょうけんを みたすと\nお客さんから おねがいが\nとどきます。", 0.12f},
    {B::picture, "image/help/onegai/image1.png", 0.5f},
    {B::text, "おねがいの 中身は\nお客さんごとに 別々です。", 0.725f},
    {B::picture, "image/help/onegai/image2.png", 1.0f},
    {B::text, "おねがいを かなえると\n屋台の ひょうばんが\nひろまって いきますよ。", 1.2f},
    {B::picture, "image/help/onegai/image3.png", 1.6f},
};

const Block kShop[] = {
    {B::picture, "image/help/shop/image1.png", 0.22f, 1.25f},
    {B::text,
     "かいだしでは、屋台の\nそうびや もちつきの\nざいりょう、べんりな\nどうぐや 小判を\nかうことが "
     "できます。",
     0.4f},
};

const Block kNote[] = {
    {B::picture, "image/help/note/image1.png", 0.3f, 1.25f},
    {B::text, "くるぽんを 回収すると\nずかんに、うまれる\nじょうけんと 回収した\nかずが のります。",
     0.625f},
};
}  // namespace

// Numbers out of range are pulled to the nearest topic, so 0 gives topic 1 and 9 gives topic 7.
const Topic& topic(int n) {
  return kTopicList[static_cast<std::size_t>(std::clamp(n, 1, kTopics) - 1)];
}

// The spans view static arrays, so they stay valid for the whole run. Unlike topic(), an unknown
// number gives an empty page here.
std::span<const Block> pageBlocks(int n) {
  switch (n) {
    case 1:
      return kKurupon;
    case 2:
      return kYaki;
    case 3:
      return kYatai;
    case 4:
      return kTsuki;
    case 5:
      return kOnegai;
    case 6:
      return kShop;
    case 7:
      return kNote;
    default:
      return {};
  }
}

// Entry n - 1 of the sizes belongs to topic n; a shorter span just leaves the later topics
// untested. If images overlap, the lower number wins.
int topicAt(float x, float y, std::span<const Size> drawnSizes) {
  const float W = platform::kContentWidth, H = platform::kContentHeight;
  for (int n = 1; n <= kTopics && n <= static_cast<int>(drawnSizes.size()); ++n) {
    const Topic& t = topic(n);
    const Size& size = drawnSizes[static_cast<std::size_t>(n - 1)];
    const float cx = t.x * W, cy = t.y * H;
    if (x > cx - size.w / 2 && x < cx + size.w / 2 && y > cy - size.h / 2 && y < cy + size.h / 2)
      return n;
  }
  return 0;
}

float scrolled(float offset, float from, float to, float pageHeight) {
  const float H = platform::kContentHeight;
  const float moved = offset + 1.2f * (to - from);
  // For a page of 1.4 H the offset runs from -0.4 H to 0. The min() matters for pages shorter than
  // the screen: without it the lower bound would exceed the upper one, which std::clamp doesn't
  // allow.
  return std::clamp(moved, std::min(0.0f, H - pageHeight), 0.0f);
}

}  // namespace kp::help
