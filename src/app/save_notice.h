#pragma once
// What deroze tells the player, once, when the game cannot keep their progress: the folder and
// the cause in plain words, and that play goes on.
#include <filesystem>
#include <string>

#include "data/save_writer.h"

namespace kp {

struct SaveNotice {
  std::string title, message;
};

// `folder` is the data folder; empty when there is none at all.
SaveNotice saveTroubleNotice(const std::filesystem::path& folder, const data::SaveTrouble& trouble);

}  // namespace kp
