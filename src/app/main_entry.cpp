#include "app/main_entry.h"

#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

#include "data/save_store.h"
#include "services/extension_recommended.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

namespace {
// With a point in every locale.
std::string fixed(double value, int decimals) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(decimals) << value;
  return out.str();
}
}  // namespace

using platform::kContentHeight;
using platform::kContentWidth;

GameEntry::GameEntry(platform::Platform& platform, const std::string& firstScene) : pf_(platform) {
  gm_ = std::make_unique<GameMaster>(pf_);
  registerScenes(*gm_);
  auto& stage = *pf_.stage;
  // The platform keeps the status bar hidden and the device awake for the whole run.
  gm_->clickGroup = stage.newGroup(&stage.root());
  clickImgInit(*gm_);
  backdrop_ = stage.newGroup(&stage.root());
  auto frame = stage.newImage(backdrop_.get(), "image/frame.png");
  frame->x = kContentWidth / 2;
  frame->y = kContentHeight / 2;
  frame->setScale(kContentWidth / 320.0f);
  // The command line may name any scene; an unknown name is logged and leaves the screen blank.
  gm_->setView(SceneName{firstScene});
  if (pf_.agent == "simulator") {
    memGroup_ = stage.newGroup(&stage.root());
    platform::TextStyle style;
    style.font = gm_->font;
    style.size = 10;
    style.color = {1, 1, 0.4f, 1};
    memLine1_ = stage.newText(memGroup_.get(), style);
    memLine2_ = stage.newText(memGroup_.get(), style);
    for (auto* t : {memLine1_.get(), memLine2_.get()}) {
      t->anchorX = 0;
      t->anchorY = 0;
      t->x = 4;
    }
    memLine1_->y = 2;
    memLine2_->y = 14;
  }
}

GameEntry::~GameEntry() {
  // Scenes and their displays go before the stage they were drawn on.
  gm_.reset();
}

void GameEntry::onTouch(const platform::TouchEvent& touch) {
  if (ended_) return;
  if (touch.phase == platform::TouchPhase::ended) {
    // A draw of 25 or more picks image 1, a lower one the rarer image 2, and 3 - pick names the
    // other, which is hidden. The draw comes from the game's random numbers on each ended touch,
    // so adding or removing one shifts those that follow.
    const int pick = gm_->random().range(1, 1000) >= 25 ? 1 : 2;
    const int other = 3 - pick;
    if (auto& o = gm_->clickImg[other]; o && o->isVisible) o->isVisible = false;
    if (auto& e = gm_->clickImg[pick]) {
      e->x = touch.x;
      e->y = touch.y;
      e->isVisible = true;
      SpriteRegistry::play(*e);
    }
  }
  gm_->touch(touch);
}

void GameEntry::onFrame() {
  if (ended_) return;
  gm_->play();
  if (memGroup_) monitorMem();
}

void GameEntry::monitorMem() {
  memGroup_->toFront();
  const platform::MemoryReport m = pf_.memory ? pf_.memory() : platform::MemoryReport{};
  memLine1_->setText("MemUsage: " + fixed(m.logicKb, 1) + " KB");
  memLine2_->setText("TexMem:   " + fixed(m.textureMb, 2) + " MB / " +
                     std::to_string(m.maxTextureSize));
}

void GameEntry::onSystem(platform::SystemEvent event) {
  if (ended_) return;
  auto& stage = *pf_.stage;
  switch (event) {
    case platform::SystemEvent::suspend:
      // A second suspend without a resume reuses the same shade.
      if (!shadeRect_) {
        shadeRect_ = stage.newRect(nullptr, kContentWidth / 2, kContentHeight / 2, kContentWidth,
                                   kContentHeight);
        shadeRect_->fill = {0, 0, 0, 1};
      }
      shadeRect_->alpha = 0.5f;
      stage.root().insert(shadeRect_);
      gm_->system(event);
      // The system may end a suspended app at any moment: what was saved must be on disk.
      if (gm_->saveStore) gm_->saveStore->flush();
      break;
    case platform::SystemEvent::resume:
      if (shadeRect_) {
        shadeRect_->removeSelf();
        shadeRect_.reset();
      }
      gm_->system(event);
      break;
    case platform::SystemEvent::exit:
      gm_->clickGroup->clear();
      backdrop_->clear();
      // final() runs before the flush so that anything it saves is written too, and both come
      // before exitProcess(), which may not return.
      gm_->final();
      if (gm_->saveStore) gm_->saveStore->flush();
      ended_ = true;
      if (pf_.agent != "simulator" && pf_.exitProcess) pf_.exitProcess();
      break;
  }
}

// There is no ended_ check here; GameHost::backKey() tests running() before it calls.
bool GameEntry::onBackKey() {
  return gm_->ra->backKey();
}

}  // namespace kp
