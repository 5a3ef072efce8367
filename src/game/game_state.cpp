/*
 * Converts between GameState values and their names by a linear search of one shared table, so
 * both directions agree.
 */
#include "game/game_state.h"

#include <array>
#include <utility>

namespace kp {

namespace {
constexpr std::array<std::pair<GameState, std::string_view>, 6> kNames{{
    {GameState::yaki, "yaki"},
    {GameState::yatai, "yatai"},
    {GameState::shop, "shop"},
    {GameState::note, "note"},
    {GameState::help, "help"},
    {GameState::mochitsuki, "mochitsuki"},
}};
}  // namespace

std::string_view stateName(GameState state) {
  for (const auto& [id, name] : kNames) {
    if (id == state) return name;
  }
  return {};
}

std::optional<GameState> stateFromName(std::string_view name) {
  for (const auto& [id, text] : kNames) {
    if (text == name) return id;
  }
  // An unknown name gives no default here; ModeGame::init picks yaki itself.
  return std::nullopt;
}

}  // namespace kp
