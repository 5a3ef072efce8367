#pragma once
// The scene master's facilities as a screen is handed them: the platform's stage, tweens, clock
// and chance, the sprite sheets, music and sounds, the buttons, the store, the recommended apps,
// the web pop-up and the dialogs (null without them), the font, and the way to another scene.
#include <string>

#include "frame/scene_switch.h"
#include "platform/platform.h"
#include "toolkit/extension_bgm.h"
#include "toolkit/extension_button.h"
#include "toolkit/extension_sprite_info.h"

namespace kp {

class GameMaster;
class RecommendedApp;
class StoreInfo;

struct Facilities {
  platform::Stage& stage;
  platform::Animator& anim;
  const platform::Clock& clock;
  platform::Random& random;
  SpriteRegistry& sprite;
  MusicPlayer& bgm;
  SoundPlayer& se;
  ButtonRegistry& bt;
  StoreInfo& store;
  RecommendedApp& ra;
  platform::WebPopup* web;
  platform::Alerts* alerts;  // null without dialogs
  const std::string& font;
  SceneSwitch& scenes;

  // A registered button of three pictures (normal, hit, none), scaled and placed by `args`.
  ButtonPtr newButton(const ButtonArgs& args, platform::Group* parent = nullptr) const;
};

Facilities facilitiesOf(GameMaster& gm);

}  // namespace kp
