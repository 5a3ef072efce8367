#pragma once
// The pounding order the ingredient selection hands the pounding scene as it asks for it; made
// anew at each start and never saved.
#include <memory>
#include <optional>
#include <vector>

#include "frame/scene_names.h"

namespace kp {

struct TsukiOrder {
  std::vector<int> aji;  // the selected flavour numbers, ascending
  int type = 1;          // kind of the seeds the pounding yields
  double dif = 8;        // divisor of the pound count
  bool success = false;  // a recipe matched
  bool bonus = false;    // powered up by the pestle
  // Its seeds were granted with the flavours spent: the scene only shows them.
  bool granted = false;
};

struct ToTsuki {
  static constexpr SceneName kScene = scene::tsuki;
  std::optional<TsukiOrder> order{};  // none only when a developer opens the scene first
  // The item tutorial runs: the result leads to the grill alone, and hands the tutorial on.
  bool itemTutorial = false;
};

class GameMaster;
class Scene;
// Makes the pounding scene `mode_tsuki`, for the list of scenes.
std::unique_ptr<Scene> newModeTsuki(GameMaster& gm);

}  // namespace kp
