/*
 * Checks that window settings survive being turned into text and back, and being saved to and
 * loaded from an in-memory set of documents. Damaged text is parsed too, to show which values fall
 * back to defaults. A further test repeats the text round trip under a locale that groups digits.
 */
#include "platform/window_settings.h"

#include <gtest/gtest.h>

#include "support/comma_locale.h"

namespace kp::platform {
namespace {

TEST(WindowSettings, ReadsWhatItWritesAndGivesDefaultsForWhatIsDamaged) {
  WindowSettings full;
  full.place = WindowSettings::Place{-30, 20, 640, 960};
  full.fullscreen = true;
  EXPECT_EQ(parseWindowSettings(formatWindowSettings(full)), full);
  // Mute is the player's settings' now: read from an earlier file, never written.
  full.muted = true;
  // Looks at the text itself, because a parsed copy would come back unmuted and no longer equal
  // full.
  EXPECT_EQ(formatWindowSettings(full).find("muted"), std::string::npos);
  EXPECT_EQ(parseWindowSettings(formatWindowSettings({})), WindowSettings{});

  struct Case {
    const char* text;
    bool hasPlace, fullscreen, muted;
  };
  // A bad line costs only its own value: "window 1 2 3" gives no place, yet the "muted 1" after it
  // still counts.
  const Case cases[] = {
      {"", false, false, false},
      {"\x89PNG garbage\n\0\0", false, false, false},
      {"window 1 2 3\nmuted 1\n", false, false, true},           // a number short
      {"window 1 2 3 4 5\nfullscreen 1\n", false, true, false},  // one too many
      {"window 1 2 0 480\n", false, false, false},               // no size
      {"window 1 2 -320 480\n", false, false, false},
      {"window 1 2 99999999999 480\n", false, false, false},
      {"fullscreen 2\nmuted yes\n", false, false, false},
      {"volume 3\nwindow 10 20 320 480\r\n", true, false, false},  // a line from elsewhere, CRLF
      {"window 10 20 320 480\nsomething new 1\n", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const WindowSettings s = parseWindowSettings(c.text);
    EXPECT_EQ(s.place.has_value(), c.hasPlace);
    EXPECT_EQ(s.fullscreen, c.fullscreen);
    EXPECT_EQ(s.muted, c.muted);
  }
}

// Numbers of four digits and more, written and read where the locale groups them ("1.024").
TEST(WindowSettings, ReadTheSameUnderACommaLocale) {
  const test::CommaLocale comma;
  if (!comma.ok()) GTEST_SKIP() << "no de_DE.UTF-8 locale can be made here (localedef)";
  WindowSettings s;
  s.place = WindowSettings::Place{-1200, 1100, 1280, 2048};
  const std::string text = formatWindowSettings(s);
  // The round trip below would also pass if writer and reader both grouped digits, so the exact
  // text is pinned here.
  EXPECT_EQ(text.substr(0, text.find('\n')), "window -1200 1100 1280 2048");
  EXPECT_EQ(parseWindowSettings(text), s);
}

TEST(WindowSettings, LiveInAFileOfTheirOwnBesideTheSave) {
  MemFiles files;
  files.docs["player"] = "{}";
  EXPECT_EQ(loadWindowSettings(files), WindowSettings{});
  WindowSettings s;
  s.place = WindowSettings::Place{5, 6, 700, 900};
  ASSERT_TRUE(saveWindowSettings(files, s));
  EXPECT_EQ(loadWindowSettings(files), s);
  // Two documents: the untouched player save and the one the settings added.
  EXPECT_EQ(files.docs.size(), 2u);
  EXPECT_EQ(files.docs.at("player"), "{}");
}

}  // namespace
}  // namespace kp::platform
