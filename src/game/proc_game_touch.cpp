// The game screen's touch routing: the first rule whose condition holds decides, and no later
// rule sees the touch. Rows for the shop, the notebook, the help pages, the home page and the
// requests join with those screens.
#include <cstdlib>

#include "game/mode_game.h"
#include "game/proc_game.h"

namespace kp {

namespace {
// The number after a prefix ("bt_w2_12" → 12), or -1.
int suffixNumber(const std::string& id, const std::string& prefix) {
  if (id.size() <= prefix.size() || id.compare(0, prefix.size(), prefix) != 0) return -1;
  int n = 0;
  for (std::size_t i = prefix.size(); i < id.size(); ++i) {
    if (id[i] < '0' || id[i] > '9' || n > 100000) return -1;
    n = n * 10 + (id[i] - '0');
  }
  return n;
}
}  // namespace

void GameStateManager::touch(const platform::TouchEvent& touch) {
  using platform::TouchPhase;
  const std::string id = gm.bt->check(platform::phaseName(touch.phase), touch.x, touch.y);
  const bool ended = touch.phase == TouchPhase::ended;

  // 1. Nothing while a window slides in or a purchase runs.
  if (!moveEndFlag || (buyRect && buyRect->isVisible)) return;

  // 2. The tutorial waits for the player.
  if (helpWindowFlag != 0) {
    if (!ended) return;
    bool advance = false;
    if (helpWindowFlag == 1) advance = true;
    if (helpWindowFlag == 4)
      advance = touch.x >= W / 2 - 97 * s && touch.x <= W / 2 + 97 * s &&
                touch.y >= H - 96.8f * s && touch.y <= H - 8.8f * s;
    if (helpWindowFlag == 5)
      advance = touch.x >= W - 170 * s && touch.x <= W - 34 * s && touch.y >= H - 134.4f * s &&
                touch.y <= H - 6.4f * s;
    if (advance && talk) talk->helpWindowNext();
    return;
  }

  // 4. The stock-full dialog.
  if (stockOverFlag) {
    if (id == "bt_stock_over1" && stock) stock->soWindowClose(1);
    if (id == "bt_stock_over2" && stock) stock->soWindowClose(2);
    return;
  }
  // 5. The item dialog.
  if (itemUseFlag) {
    if (id == "bt_item_use1" && item) item->iuWindowClose(1);
    if (id == "bt_item_use2" && item) item->iuWindowClose(2);
    return;
  }
  // 6. The menu button.
  if (id == "bt_top_page") {
    if ((state == "yaki" || state == "shop") && stockOverLimit() && stock) stock->stockOver();
    return;
  }
  // 7. While the assistant speaks, a finished touch anywhere closes her speech.
  if (naviComFlag) {
    if (ended) naviComClose();
    return;
  }

  // 9. By phase and state, then by button.
  switch (touch.phase) {
    case TouchPhase::began:
      if (state == "yaki" && grill && window != 1)
        grill->yakiPushCheck(&touch);
      else if (state == "yaki" && stock && window == 1)
        stock->yakiSelectCatch(touch);
      else if (state == "yatai" && stall)
        stall->yataiSelectCatch(touch);
      break;
    case TouchPhase::moved:
      if (state == "yaki" && grill && window != 1)
        grill->yakiPushCheck(&touch);
      else if (state == "yaki" && stock && window == 1)
        stock->yataiSelectDrag(touch);
      else if (state == "yatai" && stall)
        stall->yataiSelectDrag(touch);
      break;
    case TouchPhase::ended:
      if (state == "yaki") {
        routeGrillEnded(id, touch);
      } else if (state == "yatai" && stall) {
        if (yataiSelect[0] != 0)
          stall->yataiSelectRelease(touch);
        else
          stall->yataiPageChange(touch);
      }
      break;
    case TouchPhase::cancelled:
      break;
  }
  if (ended && !id.empty()) routeButtons(id, touch);
}

void GameStateManager::routeGrillEnded(const std::string& id, const platform::TouchEvent& touch) {
  // These grill steps finish the touch; the button table still runs afterwards for ids.
  if (window == 0 && !windowFlag) {
    if (id == "bt_yataihe") {
      if (stockCheck()) changeState("yatai");
      return;
    }
    openWindowCheck(touch);
    return;
  }
  if (window == 1) {
    if (yataiSelect[0] != 0) {
      if (stock) stock->yakiSelectRelease(touch);
      return;
    }
    closeWindowCheck(touch);
    return;
  }
  if (id == "bt_tsukihe") {
    if (stockCheck()) changeState("mochitsuki");
    return;
  }
  closeWindowCheck(touch);
}

void GameStateManager::routeButtons(const std::string& id, const platform::TouchEvent& /*touch*/) {
  if (id == "bt_yakihe") {
    gm.se->play("sound/select.wav");
    changeState("yaki");
    return;
  }
  if (state == "yaki") {
    if (window != 0 && windowFlag) {
      if (id == "bt_w2_left") return changeWindowPage("w2_l");
      if (id == "bt_w2_right") return changeWindowPage("w2_r");
      if (id == "bt_urihe") {
        if (stockCheck()) changeState("yatai");
        return;
      }
      if (const int kind = suffixNumber(id, "bt_w2_"); kind >= 0 && grill) {
        if (stockOverLimit()) {
          windowClose(2);
          if (stock) stock->stockOver();
          return;
        }
        const auto& moto = save_data().moto;
        auto it = moto.find(kind);
        if (it == moto.end() || it->second.num < 1) return;
        // The position counts the seed buttons in their shown order: by kind, smallest first.
        int position = 0;
        for (const auto& [k, entry] : moto) {
          if (k == kind) break;
          ++position;
        }
        grill->yakiStart(kind, position);
        return;
      }
      if (const int n = suffixNumber(id, "bt_w3_"); n >= 1 && n <= 3 && item) {
        item->itemCheck(n);
        return;
      }
    } else {
      if (id == "cutin_2" && hasState("note")) {
        gm.se->play("sound/select.wav");
        changeState("note");
        return;
      }
      if (id == "bt_yakiFuki_1" || id == "bt_yakiFuki_2") {
        if (stockCheck()) changeState("yatai");
        return;
      }
      if (id == "bt_yakiFuki_3") {
        if (stockCheck()) changeState("mochitsuki");
        return;
      }
    }
    return;
  }
  if (state == "mochitsuki" && mochitsuki) {
    if (id == "bt_tsuki_start") {
      gm.se->play("sound/select.wav");
      mochitsuki->tsukiStart();
    } else if (id == "bt_tsuki_kine") {
      mochitsuki->tsukiItemUseCheck();
    } else if (id == "bt_tsuki_kine_yes" || id == "bt_tsuki_kine_no") {
      gm.se->play("sound/select.wav");
      mochitsuki->tsukiItemUseClose(id == "bt_tsuki_kine_yes" ? 1 : 2);
    } else if (!mochitsuki->itemDialogOpen()) {
      if (const int i = suffixNumber(id, "bt_mochi_base_");
          i >= 1 && i <= mochitsuki->baseCount()) {
        gm.se->play("sound/select.wav");
        mochitsuki->selectBaseZairyo(i);
      } else if (const int a = suffixNumber(id, "bt_mochi_aji_"); a >= 1 && a <= 6) {
        gm.se->play("sound/select.wav");
        mochitsuki->selectAjiZairyo(a);
      }
    }
    return;
  }
  if (state == "yatai" && stall) {
    if (id == "bt_yatai_yaki") {
      gm.se->play("sound/select.wav");
      changeState("yaki");
    } else if (id == "bt_yatai_back") {
      gm.se->play("sound/select.wav");
      stall->yataiPWindowChange();
    } else if (const int p = suffixNumber(id, "bt_yatai_place_"); p >= 1 && p <= 3) {
      stall->yataiPQWindowOpen(p);
    } else if (id == "bt_yatai_place_yes") {
      stall->yataiPlaceChange();
    } else if (id == "bt_yatai_place_no") {
      stall->yataiPQWindowClose();
    } else if (id == "bt_yatai_mega") {
      stall->yataiItemUseCheck();
    } else if (id == "bt_yatai_mega_yes" || id == "bt_yatai_mega_no") {
      gm.se->play("sound/select.wav");
      stall->yataiItemUseClose(id == "bt_yatai_mega_yes" ? 1 : 2);
    }
  }
}

}  // namespace kp
