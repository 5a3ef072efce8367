#pragma once
// The pounding order the ingredient selection hands the pounding scene through the scene master;
// made anew at each start and never saved.
#include <memory>
#include <vector>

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

class GameMaster;
class Scene;
// Makes the pounding scene `mode_tsuki`. Declared with the order it pounds, so that the list of
// scenes, which sees this header through the scene master, can register it as it stands.
std::unique_ptr<Scene> newModeTsuki(GameMaster& gm);

}  // namespace kp
