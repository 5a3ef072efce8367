/*
 * Builds the story's command values and the table of scenes made from them. Small maker functions
 * each fill one Command, scene builders group those into steps, and the table joins the prologue
 * with the scenes from requestScenes(). Lookups by onegaiNum then search that one shared table,
 * which is built on first use and not changed afterwards.
 */
#include "story/story_scripts.h"

#include <algorithm>
#include <utility>

namespace kp::story {

// Like the other makers, it names just the fields its op uses; the rest keep the defaults in
// Command, so number stays 0 and advance stays false here.
Command say(Who who, std::string text) {
  return {.op = Op::line, .who = who, .text = std::move(text)};
}
Command face(Who who, int frame) {
  return {.op = Op::expression, .who = who, .number = frame};
}
Command shake(Who who, bool advance) {
  return {.op = Op::shake, .who = who, .advance = advance};
}
Command hop(Who who, bool advance) {
  return {.op = Op::hop, .who = who, .advance = advance};
}
Command showVisitor() {
  return {.op = Op::showVisitor, .who = Who::visitor};
}
Command hideVisitor() {
  return {.op = Op::hideVisitor, .who = Who::visitor};
}
Command voiceOnly() {
  return {.op = Op::voiceOnly, .who = Who::visitor};
}
Command enters() {
  return {.op = Op::enters, .who = Who::visitor};
}
Command leaves() {
  return {.op = Op::leaves, .who = Who::visitor};
}
Command returns() {
  return {.op = Op::returns, .who = Who::visitor};
}
// With no who given, the command carries the default, Who::deroze.
Command aside() {
  return {.op = Op::aside};
}
Command notice(std::string text) {
  return {.op = Op::notice, .text = std::move(text)};
}
Command epilogue(std::vector<std::string> lines) {
  return {.op = Op::epilogue, .lines = std::move(lines)};
}
Command setFlag(int index) {
  return {.op = Op::setFlag, .number = index};
}
Command end(GameState opens) {
  return {.op = Op::end, .opens = opens};
}

std::string visitorOf(int request) {
  static const std::array<const char*, 7> kNames = {"shokunin", "onesan", "gari",  "dancer",
                                                    "shokunin", "onesan", "dancer"};
  // Requests count from 1 but the array from 0, so this keeps the index within 0..6; request 5
  // reads index 4, "shokunin".
  if (request < 1 || request > 7) return "";
  return kNames[static_cast<std::size_t>(request - 1)];
}

namespace {

constexpr Who D = Who::deroze;

// The first run: deroze welcomes the new stall keeper and leads straight into the first
// pounding. Nobody visits, and the music waits for the first customer's story.
StoryScene prologue() {
  // Each inner brace is one step whose commands belong together; the last holds end alone and
  // names mochitsuki, since end() would otherwise open yaki.
  return {
      .onegaiNum = {0, 0},
      .visitor = "",
      .start = VisitorStart::hidden,
      .music = false,
      .steps =
          {
              {face(D, 2), hop(D), say(D, "はじめまして！\n新しい店長さんですね！")},
              {face(D, 1), say(D, "わたしはデローゼ。\nこの屋台のお手伝いを\nしています！")},
              {face(D, 2), hop(D), say(D, "これから、どうぞ\nよろしくおねがいします！")},
              {face(D, 1), say(D, "この屋台の名物は\n「くるぽん」です！")},
              {face(D, 1), say(D, "くるぽんは、とっても\n古くてふしぎな\nおもちなんですよ。")},
              {face(D, 3), say(D, "でも今では、\nこの屋台でしか\n生まれないんです…")},
              {face(D, 2), shake(D),
               say(D, "だから店長さんと\nいっしょに、たくさん\n焼いていきたいです！")},
              {face(D, 1), say(D, "まずは、くるぽんの\nもとを作らないと\nはじまりませんね。")},
              {face(D, 2), hop(D), say(D, "さっそく、\nおもちをついて\nみましょう！")},
              {end(GameState::mochitsuki)},
          },
  };
}

}  // namespace

const std::vector<StoryScene>& storyScenes() {
  static const std::vector<StoryScene> kScenes = [] {
    std::vector<StoryScene> all = {prologue()};
    // The loop keeps the returned temporary alive, so its scenes can be moved rather than copied.
    for (auto& s : requestScenes()) all.push_back(std::move(s));
    return all;
  }();
  return kScenes;
}

const StoryScene* findStoryScene(std::array<int, 2> onegaiNum) {
  const auto& all = storyScenes();
  // Both numbers must match, and the first match wins, so a later scene with a duplicate pair
  // would never be found.
  auto it = std::find_if(all.begin(), all.end(),
                         [&](const StoryScene& s) { return s.onegaiNum == onegaiNum; });
  // The pointer refers into the static table and stays valid until program exit; callers must not
  // delete it.
  return it == all.end() ? nullptr : &*it;
}

}  // namespace kp::story
