#pragma once
// `missionStateManager`: plays one story scene in front of the stall. deroze stands on the right
// with her bubble at the bottom, the visitor on the left with a bubble at the top; each touch
// runs the next step of the scene's step list, unless something is still moving.
#include <functional>
#include <string>
#include <vector>

#include "frame/extension_game_master.h"
#include "story/story_scripts.h"

namespace kp {

class ModeMission;

class MissionStateManager {
 public:
  MissionStateManager(ModeMission& scene, platform::Group& root, story::StoryScene story);
  MissionStateManager(const MissionStateManager&) = delete;
  MissionStateManager& operator=(const MissionStateManager&) = delete;

  void initDraw();
  void nextStep();
  // A touch that began: runs the next step when nothing is moving.
  void touch();
  // Every frame: a switch to the game that a fade turned away is asked for again.
  void play();

  int step = 0;      // 0 before the first step; below 0 once a step has ended the scene
  int stepsRun = 0;  // the steps the scene has run, the one that ended it included
  bool startFlag = false;
  // Something moves, enters or leaves, a notice appears or the epilogue rolls.
  bool notNext() const { return moving_ > 0; }
  bool notNext2 = false;  // a line is fading in
  bool ended() const { return ended_; }
  const story::StoryScene& story() const { return story_; }
  // Sheets this visit loaded; the scene lets them go when it ends.
  const std::vector<std::string>& loadedSheets() const { return loadedSheets_; }

  platform::GroupPtr derozeGroup, charaGroup, swGroup, epilogueGroup;
  platform::RectPtr dim;
  platform::SpritePtr deroze, visitor;
  platform::ImagePtr derozeFuki, charaFuki;
  platform::TextPtr derozeText, charaText;

 private:
  void drawStall();
  platform::SpritePtr newFigure(const std::string& sheet, platform::Group& parent, float scale);
  platform::TextPtr newBubbleText(platform::Group& parent, float x, float y);
  void run(const story::Command& c);
  void line(story::Who who, const std::string& text);
  void expression(story::Who who, int frame);
  void shakePart(story::Who who, int part, bool advance);
  void hop(story::Who who, bool advance);
  void slide(float fromX, float toX, bool hideAfter);
  void setVisitorShown(bool figure, bool bubble);
  void showBubbles();
  void aside();
  void notice(const std::string& text);
  void epilogue(const std::vector<std::string>& lines);
  void setFlag(int index);
  void removeNotice();
  void finishText();
  void endScene();
  void askForGame();

  platform::Sprite* figure(story::Who who) const;
  platform::Group& owner(story::Who who) const;
  float homeX(story::Who who) const;
  float homeY() const { return figureY_; }

  void hold() { ++moving_; }
  void release() {
    if (moving_ > 0) --moving_;
  }

  ModeMission& scene_;
  GameMaster& gm_;
  platform::Group& root_;
  story::StoryScene story_;
  // Every tween and delayed call of this visit: they stop when the scene ends or this
  // controller goes, so they may reach it directly.
  platform::Scope scope_;
  std::vector<std::string> loadedSheets_;
  int moving_ = 0;
  bool ended_ = false;
  bool exitPending_ = false;
  GameState endState_ = GameState::yaki;
  float derozeX_ = 0, visitorX_ = 0, figureY_ = 0, figureW_ = 0, figureH_ = 0;
  float derozeTextY_ = 0, charaTextY_ = 0;
  // The line still fading in: finished at once when the next step starts.
  platform::AnimHandle textAnim_ = 0;
  platform::TextPtr textAnimTarget_;
  float textAnimY_ = 0;
  // The bubble fading in with its first words, finished with them.
  platform::AnimHandle bubbleAnim_ = 0;
  platform::ImagePtr bubbleAnimTarget_;
  // The visitor's bubble is wanted (shown, or a voice only); it stands once it has words.
  bool visitorBubble_ = false;
};

}  // namespace kp
