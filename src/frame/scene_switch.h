#pragma once
// Asking for another scene: by name alone (it starts from its entry's defaults) or with the
// typed entry it starts from, which names the scene through `Entry::kScene`.
#include <any>
#include <utility>

#include "frame/scene_names.h"

namespace kp {

class SceneSwitch {
 public:
  virtual bool hasScene(SceneName name) const = 0;
  // A switch was asked for and has not happened yet, or the fade runs: another is not taken.
  virtual bool switching() const = 0;
  void setView(SceneName scene) { askScene(scene, std::any{}); }
  template <class Entry>
  void setView(Entry entry) {
    askScene(Entry::kScene, std::any(std::move(entry)));
  }

 protected:
  SceneSwitch() = default;
  SceneSwitch(const SceneSwitch&) = default;
  SceneSwitch& operator=(const SceneSwitch&) = default;
  ~SceneSwitch() = default;
  virtual void askScene(SceneName scene, std::any argument) = 0;
};

}  // namespace kp
