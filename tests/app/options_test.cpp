#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kp {
namespace {

// The help line of an option: its name and value, then what it does.
std::string helpLine(const std::string& name) {
  std::istringstream in(usage());
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("  " + name + " ")) return line;
  }
  return {};
}

// Every option the parser takes has a help line that explains it, and says so when only one of
// the two ways to run reads it.
TEST(OptionsTest, HelpExplainsEveryOptionTheParserTakes) {
  struct Case {
    std::vector<std::string> argv;  // as typed, after the program
    std::string shown;              // how the help names it
    std::string only;               // "(headless only)", "(window only)" or nothing
  };
  const Case cases[] = {
      {{"--headless"}, "--headless", ""},
      {{"--data", "d"}, "--data DIR", ""},
      {{"--assets", "a"}, "--assets DIR", ""},
      {{"--seed", "3"}, "--seed N", ""},
      {{"--clock", "-5"}, "--clock SECONDS", ""},
      {{"--agent", "iOS"}, "--agent NAME", ""},
      {{"--forbid-purchases"}, "--forbid-purchases", ""},
      {{"--scale", "1"}, "--scale K", "(headless only)"},
      {{"--script", "-"}, "--script FILE|-", ""},
      {{"--record", "r"}, "--record FILE", "(window only)"},
      {{"--web-server", "http://x"}, "--web-server URL", ""},
      {{"--scene", "mode_demo"}, "--scene NAME", ""},
      {{"--help"}, "--help, -h", ""},
      {{"--version"}, "--version", ""},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv{const_cast<char*>("kurupon")};
    for (const auto& a : c.argv) argv.push_back(const_cast<char*>(a.c_str()));
    std::string error;
    EXPECT_TRUE(parseOptions(static_cast<int>(argv.size()), argv.data(), error)) << error;
    const std::string line = helpLine(c.shown);
    ASSERT_FALSE(line.empty()) << c.shown << " is not in the help:\n" << usage();
    const std::string text = line.substr(line.find_first_not_of(' ', c.shown.size() + 2));
    EXPECT_GE(text.size(), 15u) << c.shown << ": " << line;
    EXPECT_EQ(line.find("only)") != std::string::npos, !c.only.empty()) << line;
    if (!c.only.empty()) {
      EXPECT_NE(line.find(c.only), std::string::npos) << line;
    }
  }
}

// What the parser makes of a command line: its values, and each way a line is refused.
TEST(OptionsTest, ParsesValuesAndRefusesBadLines) {
  struct Case {
    std::vector<std::string> argv;
    std::string error;  // empty: the line is taken
  };
  const Case cases[] = {
      {{"--seed"}, "bad --seed"},
      {{"--seed", "12x"}, "bad --seed"},
      {{"--clock", "soon"}, "bad --clock"},
      {{"--scale", "9"}, "bad --scale"},
      {{"--scale", "0"}, "bad --scale"},
      {{"--scale"}, "bad --scale"},
      {{"--agent", "phone"}, "bad --agent phone"},
      {{"--agent"}, "--agent needs a value"},
      {{"--data"}, "--data needs a value"},
      {{"--fast"}, "unknown option --fast"},
      {{"--export", "a", "--import", "b"}, "--export and --import go one at a time"},
      {{"-h", "--headless", "--version", "--forbid-purchases"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv{const_cast<char*>("kurupon")};
    for (const auto& a : c.argv) argv.push_back(const_cast<char*>(a.c_str()));
    std::string error;
    const auto o = parseOptions(static_cast<int>(argv.size()), argv.data(), error);
    EXPECT_EQ(o.has_value(), c.error.empty()) << c.argv.front();
    EXPECT_EQ(error, c.error) << c.argv.front();
  }

  std::vector<std::string> line = {"kurupon", "--seed",       "7",          "--clock",
                                   "-5",      "--scale",      "8",          "--agent",
                                   "iOS",     "--web-server", "http://x//", "--data",
                                   "d",       "--scene",      "mode_demo",  "--headless"};
  std::vector<char*> argv;
  for (auto& a : line) argv.push_back(a.data());
  std::string error;
  const auto o = parseOptions(static_cast<int>(argv.size()), argv.data(), error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->seed, 7u);
  EXPECT_TRUE(o->seedGiven);
  EXPECT_EQ(o->clock, -5);
  EXPECT_TRUE(o->clockGiven);
  EXPECT_EQ(o->scale, 8);
  EXPECT_EQ(o->agent, "iOS");
  EXPECT_EQ(o->webServer, "http://x");
  EXPECT_EQ(o->dataDir, "d");
  EXPECT_EQ(o->firstScene, "mode_demo");
  EXPECT_TRUE(o->headless);
  EXPECT_FALSE(o->help);
}

}  // namespace
}  // namespace kp
