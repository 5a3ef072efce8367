#pragma once
// The sprite registry: loads each sheet once under its file name, makes sprites that play named
// sequences of its frames, and releases sheets when screens no longer need them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sprite.h"
#include "platform/stage.h"

namespace kp {

class SpriteRegistry {
 public:
  struct Entry {
    std::string filename;
    bool systemLock = false;
    platform::SheetPtr sheet;
    int firstFrame = 1;  // the frame set: frameCount frames from firstFrame of the sheet
    int frameCount = 0;
  };

  explicit SpriteRegistry(platform::Stage& stage) : stage_(stage) {}
  ~SpriteRegistry();

  void newSpriteSet(const std::string& file, int frameWidth, int frameHeight, int firstFrame,
                    int frameCount, bool lock = false);
  // Null when no sheet of that name is loaded. first is counted within the sheet's frame set.
  // The listener hears the sprite's events while scope lives.
  platform::SpritePtr newSprite(const std::string& file, const std::string& sequence, int first,
                                int count, double duration, int loop, const platform::Scope& scope,
                                platform::Sprite::Listener listener);
  // A sprite without listener.
  platform::SpritePtr newSprite(const std::string& file, const std::string& sequence, int first,
                                int count, double duration, int loop);
  // Restarts a registry sprite from the first frame of its own sequence.
  static void play(platform::Sprite& sprite);
  // 1-based position in load order, or nothing.
  std::optional<std::size_t> seekSeet(const std::string& file) const;
  void deleteSheet(const std::string& file, bool force = false);
  void allDelete(bool force = false);

  const std::vector<Entry>& seet_lib() const { return lib_; }

 private:
  // A sheet taken out of the registry while a sprite still shows it lets go of its picture once
  // the last such sprite is gone (the stage's own rule), so no sprite draws a released picture.
  platform::Stage& stage_;
  std::vector<Entry> lib_;
};

std::unique_ptr<SpriteRegistry> createSpriteInfo(platform::Stage& stage);

}  // namespace kp
