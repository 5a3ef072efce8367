// The states of the game screen. A screen joins the game with its folder and one line here.
#include "game/screen_state.h"
#include "grill/proc_game_yaki.h"
#include "help/proc_help.h"
#include "note/proc_note.h"
#include "pounding/proc_mochitsuki.h"
#include "shop/proc_shop.h"
#include "stall/proc_yatai.h"

namespace kp {

std::span<const StateRegistration> gameScreens() {
  static const StateRegistration screens[] = {
      {GameState::yaki, makeGrillScreen},
      {GameState::yatai, makeStallScreen},
      {GameState::mochitsuki, makeMochitsukiScreen},
      {GameState::help, makeHelpScreen},
      {GameState::shop, makeShopScreen},
      {GameState::note, makeNoteScreen},
  };
  return screens;
}

}  // namespace kp
