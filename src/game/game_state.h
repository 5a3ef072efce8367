#pragma once
// The states of the game screen, and their names as the scenes hand them over in `gameState`
// and the dump reports them. The names are kept here only.
#include <optional>
#include <string_view>

namespace kp {

enum class GameState { yaki, yatai, shop, note, help, mochitsuki };

std::string_view stateName(GameState state);
std::optional<GameState> stateFromName(std::string_view name);

}  // namespace kp
