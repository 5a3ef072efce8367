#include "platform/text_layout.h"

#include <gtest/gtest.h>

namespace kp::platform {
namespace {

// Every character 10 pixels wide, so a box of 30 holds three.
class FixedMeasurer : public GlyphMeasurer {
 public:
  int width(std::string_view text) override {
    int chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80 ? 1 : 0;
    return chars * 10;
  }
};

struct Case {
  const char* text;
  int maxWidth;
  std::vector<std::string> lines;
};

TEST(TextLayoutTest, BreaksLinesByTheJapaneseRulesAndKeepsLatinWordsWhole) {
  const Case cases[] = {
      {"あいうえお", 30, {"あいう", "えお"}},
      {"あいうえお", 0, {"あいうえお"}},
      {"あ\nいう", 0, {"あ", "いう"}},
      {"あ\n\nい", 100, {"あ", "", "い"}},
      // Closing punctuation, small kana and the long vowel mark move their neighbour along.
      {"あい、うえ", 20, {"あ", "い、", "うえ"}},
      {"あいう。", 30, {"あい", "う。"}},
      {"きゃきゅ", 30, {"きゃ", "きゅ"}},
      {"ケーキーです", 30, {"ケー", "キー", "です"}},
      {"「はい」です", 30, {"「は", "い」", "です"}},
      {"「はい」です", 40, {"「はい」", "です"}},
      // An opening bracket never ends a line.
      {"はい「いいえ」", 30, {"はい", "「いい", "え」"}},
      // A closer after an opener pushes both along.
      {"あい「」う", 30, {"あい", "「」う"}},
      // A run that breaks the rules all the way back keeps the plain cut.
      {"ーーーー", 20, {"ーー", "ーー"}},
      // Kana words break at their spaces, unless the line would stay nearly empty.
      {"ここに はいってますよ", 100, {"ここに", "はいってますよ"}},
      {"あ いいいいいいいい", 50, {"あ いいい", "いいいいい"}},
      // A paragraph is set narrower rather than leave one or two characters alone at its end.
      {"あいうえおかきくけこさ", 50, {"あいうえ", "おかきく", "けこさ"}},
      {"とってあげてくださいね！", 100, {"とってあげてくだ", "さいね！"}},
      {"hello world", 80, {"hello", "world"}},
      {"a  verylongword", 60, {"a", "verylo", "ngword"}},
      {"x", 5, {"x"}},
      {"", 30, {}},
  };
  FixedMeasurer measure;
  for (const auto& c : cases) {
    const TextLines out = layOutText(c.text, c.maxWidth, measure);
    EXPECT_EQ(out.lines, c.lines) << c.text << " in " << c.maxWidth;
    ASSERT_EQ(out.widths.size(), out.lines.size()) << c.text;
    int widest = 0;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
      EXPECT_EQ(out.widths[i], measure.width(out.lines[i])) << c.text;
      widest = std::max(widest, out.widths[i]);
    }
    EXPECT_EQ(out.width, widest) << c.text;
  }
}

}  // namespace
}  // namespace kp::platform
