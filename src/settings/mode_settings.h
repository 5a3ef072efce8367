#pragma once
// The settings page: the two volumes in steps, mute, the notifications and their kinds, the
// report on return, and the save carried out to a file and back. A scene of its own, opened from
// the title or the home page and going back there; deroze tells what each change did.
#include <array>
#include <string>

#include "frame/extension_game_master.h"
#include "settings/settings_page.h"
#include "settings/to_settings.h"

namespace kp {

class ModeSettings : public SceneOf<ToSettings> {
 public:
  explicit ModeSettings(GameMaster& master) : SceneOf(master, scene::settings) {}
  void start(const ToSettings& entry) override;
  void touch(const platform::TouchEvent& event) override;
  void final() override;

 private:
  // One volume's row: its keys and its ten steps, lit up to the volume.
  struct Steps {
    ButtonPtr down, up;
    std::array<platform::ImagePtr, platform::Settings::kVolumeSteps> lit, dark;
  };
  // A switch: both looks under one identifier, only the one that shows answering.
  struct Switch {
    ButtonPtr on, off;
  };

  void drawRows();
  Steps drawSteps(float y, std::string_view down, std::string_view up);
  Switch drawSwitch(float x, float y, const std::string& id, const std::string& onPicture,
                    const std::string& offPicture);
  void drawDeroze();
  void label(const settings_page::Label& row, float y);
  // Shows the settings as they are now.
  void refresh();
  void say(const settings_page::Line& line);
  void say(int frame, const std::string& text);
  void leave();
  // The player's answer to replacing the save with the chosen file.
  void answerReplace(bool yes);
  void changeSetting(platform::SettingsStore& store, const std::string& id);
  void exportSave();
  void importSave();
  void chosenForImport(const platform::ChosenFile& chosen);
  void askToReplace(std::string text);
  void endQuestion();
  // The page's buttons answer again (false while the chooser or a question waits).
  void setButtonsActive(bool active);

  ToSettings entry_;
  platform::GroupPtr group_;
  Steps music_, effects_;
  Switch mute_, notifications_, report_;
  std::array<Switch, platform::kAllNoticeKinds.size()> kinds_;
  ButtonPtr back_, export_, import_, yes_, no_;
  platform::SpritePtr deroze_;
  platform::TextPtr speech_;
  std::string toImport_;  // a checked save file waiting for the player's yes
  bool waiting_ = false;  // the chooser or the question is up
};

}  // namespace kp
