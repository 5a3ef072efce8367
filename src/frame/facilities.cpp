/*
 * Gathers the game master's services into one bundle of references and builds three-picture
 * buttons from it. The bundle owns none of them, so it must not outlive the master it was taken
 * from.
 */
#include "frame/facilities.h"

#include <memory>

#include "frame/extension_game_master.h"
#include "services/extension_recommended.h"
#include "services/extension_store.h"

namespace kp {

// The services dereferenced here must already be set on the master; web and alerts stay pointers
// because they may be null.
Facilities facilitiesOf(GameMaster& gm) {
  return {.stage = gm.stage(),
          .anim = gm.anim(),
          .clock = gm.clock(),
          .random = gm.random(),
          .sprite = *gm.sprite,
          .bgm = *gm.bgm,
          .se = *gm.se,
          .bt = *gm.bt,
          .store = *gm.store,
          .ra = *gm.ra,
          .web = gm.pf.web,
          .alerts = gm.pf.alerts,
          .font = gm.font,
          .scenes = gm};
}

ButtonPtr Facilities::newButton(const ButtonArgs& args, platform::Group* parent) const {
  auto button = std::make_shared<Button>();
  // An empty hit or none name falls back to the normal picture, so all three images are still
  // made.
  const std::string& hitFile = args.hit.empty() ? args.normal : args.hit;
  const std::string& noneFile = args.none.empty() ? args.normal : args.none;
  button->none = stage.newImage(button.get(), noneFile);
  button->hit = stage.newImage(button.get(), hitFile);
  button->normal = stage.newImage(button.get(), args.normal);
  button->none->isVisible = false;
  button->hit->isVisible = false;
  button->normal->isVisible = true;
  imgViewScale(button.get(), ViewScale{args.w, args.h, args.xScale, args.yScale});
  button->id = args.id;
  bt.setButton(button);
  button->active(true);
  button->x = args.x;
  button->y = args.y;
  if (parent != nullptr) parent->insert(button);
  return button;
}

}  // namespace kp
