#pragma once
// The pounding order the ingredient selection hands the pounding scene through the scene master;
// made anew at each start and never saved.
#include <vector>

namespace kp {

struct TsukiOrder {
  std::vector<int> aji;  // the selected flavour numbers, ascending
  int type = 1;          // kind of the seeds the pounding yields
  double dif = 8;        // divisor of the pound count
  bool success = false;  // a recipe matched
  bool bonus = false;    // powered up by the pestle
};

}  // namespace kp
