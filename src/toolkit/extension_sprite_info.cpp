/*
 * Keeps the loaded sheets in one vector, lib_, and builds sprites from them by file name. A sheet
 * has to be registered with newSpriteSet before newSprite can find it. newSprite stores the
 * sequence name in the sprite's id, which play reads back to restart it. Locked sheets survive
 * ordinary deletion and go only when force is given, as the destructor does.
 */
#include "toolkit/extension_sprite_info.h"

#include <algorithm>

namespace kp {

SpriteRegistry::~SpriteRegistry() {
  allDelete(true);
}

void SpriteRegistry::newSpriteSet(const std::string& file, int frameWidth, int frameHeight,
                                  int firstFrame, int frameCount, bool lock) {
  // The first registration of a name wins: a repeat is ignored even when its frame size, range or
  // lock differs.
  if (seekSeet(file)) return;
  Entry e;
  e.filename = file;
  e.systemLock = lock;
  e.sheet = stage_.newSheet(file, frameWidth, frameHeight);
  e.firstFrame = std::max(1, firstFrame);
  e.frameCount = std::max(1, frameCount);
  lib_.push_back(std::move(e));
}

platform::SpritePtr SpriteRegistry::newSprite(const std::string& file, const std::string& sequence,
                                              int first, int count, double duration, int loop,
                                              const platform::Scope& scope,
                                              platform::Sprite::Listener listener) {
  auto sprite = newSprite(file, sequence, first, count, duration, loop);
  if (sprite && listener) sprite->setListener(scope, std::move(listener));
  return sprite;
}

platform::SpritePtr SpriteRegistry::newSprite(const std::string& file, const std::string& sequence,
                                              int first, int count, double duration, int loop) {
  auto pos = seekSeet(file);
  if (!pos) return nullptr;
  const Entry& e = lib_[*pos - 1];
  platform::Sequence seq;
  seq.name = sequence;
  // Both numbers are 1-based, hence the minus one: a set starting at frame 5 with first 2 starts
  // at sheet frame 6.
  seq.start = e.firstFrame + std::max(1, first) - 1;
  seq.count = std::max(1, count);
  seq.time = duration;
  seq.loop = loop;
  auto sprite = stage_.newSprite(nullptr, e.sheet, seq);
  sprite->file = file;
  sprite->id = sequence;
  return sprite;
}

void SpriteRegistry::play(platform::Sprite& sprite) {
  sprite.setSequence(sprite.id);
  sprite.play();
}

std::optional<std::size_t> SpriteRegistry::seekSeet(const std::string& file) const {
  for (std::size_t i = 0; i < lib_.size(); ++i) {
    if (lib_[i].filename == file) return i + 1;
  }
  return std::nullopt;
}

void SpriteRegistry::deleteSheet(const std::string& file, bool force) {
  auto pos = seekSeet(file);
  if (pos) {
    Entry& e = lib_[*pos - 1];
    if (!e.systemLock || force) {
      lib_.erase(lib_.begin() + static_cast<std::ptrdiff_t>(*pos - 1));
    }
  }
}

void SpriteRegistry::allDelete(bool force) {
  // Runs from the back, so an erase shifts only entries already checked; testing before the
  // decrement keeps the unsigned index right on an empty list.
  for (std::size_t i = lib_.size(); i-- > 0;) {
    if (!lib_[i].systemLock || force) lib_.erase(lib_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::unique_ptr<SpriteRegistry> createSpriteInfo(platform::Stage& stage) {
  return std::make_unique<SpriteRegistry>(stage);
}

}  // namespace kp
