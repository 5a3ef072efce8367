/*
 * Builds the display objects, advances the playing sprites and flattens the tree into draw items.
 * The `new...` methods make objects and put them under a parent; those showing a picture share a
 * `PictureUse`, whose end releases the texture. `runFrame` drives a frame: it sets the clock, then
 * runs animations, sprites, the app and the audio in that order. `render` and `collect` make the
 * same walk over the root and then the overlay, one drawing the items and the other storing them.
 */
#include "platform/stage.h"

#include <algorithm>

#include "platform/platform.h"

namespace kp::platform {

Stage::Stage(Textures& textures)
    : textures_(textures), root_(std::make_shared<Group>()), overlay_(std::make_shared<Group>()) {
  root_->stage_ = this;
  overlay_->stage_ = this;
}

// A shared token that a picture is in use: when its last holder goes, the destructor reports the
// asset unused. Holders can outlive the stage, so `life` is tested before `stage` is touched.
struct Stage::PictureUse {
  Stage* stage;
  std::weak_ptr<char> life;
  std::string asset;
  PictureUse(Stage* s, std::weak_ptr<char> l, std::string a)
      : stage(s), life(std::move(l)), asset(std::move(a)) {}
  PictureUse(const PictureUse&) = delete;
  PictureUse& operator=(const PictureUse&) = delete;
  ~PictureUse() {
    if (!life.expired()) stage->pictureUnused(asset);
  }
};

// `uses_` holds weak pointers, so the map itself keeps no picture loaded. Two images of one asset
// share a single use, and the texture is released once, after both have gone.
std::shared_ptr<const void> Stage::usePicture(const std::string& asset) {
  std::weak_ptr<PictureUse>& known = uses_[asset];
  if (auto use = known.lock()) return use;
  auto use = std::make_shared<PictureUse>(this, life_, asset);
  known = use;
  return use;
}

void Stage::pictureUnused(const std::string& asset) {
  // Called from the use's destructor: its name lives until that returns.
  if (auto it = uses_.find(asset); it != uses_.end() && it->second.expired()) uses_.erase(it);
  textures_.release(asset);
}

// `life_` goes first, so picture uses that end from here on no longer call back into the stage.
// Clearing `registeredWith_` does the same for sprites that outlive it.
Stage::~Stage() {
  life_.reset();
  for (Sprite* s : playing_) s->registeredWith_ = nullptr;
  root_->stage_ = nullptr;
  overlay_->stage_ = nullptr;
}

// With a null parent the group is outside the tree: it is not drawn until inserted, and only the
// returned pointer keeps it alive. The same holds for the other `new...` methods.
GroupPtr Stage::newGroup(Group* parent) {
  auto g = std::make_shared<Group>();
  if (parent != nullptr) parent->insert(g);
  return g;
}

ImagePtr Stage::newImage(Group* parent, const std::string& asset) {
  auto img = std::make_shared<Image>(asset, textures_.texture(asset), usePicture(asset));
  if (parent != nullptr) parent->insert(img);
  return img;
}

RectPtr Stage::newRect(Group* parent, float x, float y, float w, float h) {
  auto r = std::make_shared<Rect>(w, h);
  r->x = x;
  r->y = y;
  if (parent != nullptr) parent->insert(r);
  return r;
}

TextPtr Stage::newText(Group* parent, TextStyle style) {
  auto t = std::make_shared<Text>(std::move(style), textures_);
  if (parent != nullptr) parent->insert(t);
  return t;
}

SheetPtr Stage::newSheet(const std::string& asset, int frameWidth, int frameHeight) {
  return std::make_shared<SpriteSheet>(asset, textures_.texture(asset), frameWidth, frameHeight,
                                       usePicture(asset));
}

SpritePtr Stage::newSprite(Group* parent, const SheetPtr& sheet, Sequence sequence) {
  // A sprite takes its size from its sheet without testing it, so none is made without one.
  if (!sheet) return nullptr;
  auto s = std::make_shared<Sprite>(sheet, std::move(sequence));
  // Without this `play` would have no clock and would not register the sprite, which would then
  // never advance.
  s->stage_ = this;
  if (parent != nullptr) parent->insert(s);
  return s;
}

void Stage::registerPlaying(Sprite* sprite) {
  // A sprite paused and played again before the next clean-up is still listed; a second entry
  // would advance it twice a frame.
  if (std::find(playing_.begin(), playing_.end(), sprite) != playing_.end()) return;
  playing_.push_back(sprite);
}

// A sprite leaves the lists as it is destroyed, so they never hold one that is gone.
void Stage::unregisterPlaying(Sprite* sprite) {
  std::erase(playing_, sprite);
  // Cleared, not erased: `advanceSprites` is walking `live_` by index, and removing an entry would
  // make it skip the next sprite.
  if (advancing_) std::replace(live_.begin(), live_.end(), sprite, static_cast<Sprite*>(nullptr));
}

void Stage::advanceSprites(double nowMs) {
  now_ = nowMs;
  // Listeners may start, stop or drop sprites: walk a snapshot of those playing now, in which a
  // sprite destroyed meanwhile is cleared. Both lists keep their room between frames.
  live_.clear();
  // A sprite first started by a listener during the walk is not in the snapshot, so it first
  // advances on the next frame.
  for (Sprite* s : playing_) {
    if (s->isPlaying() && !s->removed()) live_.push_back(s);
  }
  advancing_ = true;
  for (std::size_t i = 0; i < live_.size(); ++i) {
    Sprite* s = live_[i];
    if (s == nullptr) continue;
    // Only a listener runs outside code during `advance`, so sprites without one are spared the
    // extra shared pointer.
    if (s->listener_) {
      // Its listener may drop the last reference to it while it advances.
      const auto keep = std::static_pointer_cast<Sprite>(s->shared_from_this());
      s->advance(nowMs);
    } else {
      s->advance(nowMs);
    }
  }
  advancing_ = false;
  // Stopped sprites are dropped only after the walk. Clearing `registeredWith_` records that the
  // stage no longer lists them; `play` registers them again.
  std::erase_if(playing_, [](Sprite* s) {
    if (s->isPlaying() && !s->removed()) return false;
    s->registeredWith_ = nullptr;
    return true;
  });
}

namespace {
// The item points at the object, and a text item also at its style, so items from `collect` must
// be used before those objects go.
DrawItem itemFor(const DisplayObject& obj, DrawItem::Type type, const Affine& world, float alpha) {
  DrawItem d;
  d.type = type;
  d.transform = world;
  d.w = obj.width();
  d.h = obj.height();
  d.alpha = alpha;
  d.object = &obj;
  return d;
}

template <class Sink>
void walk(const DisplayObject& obj, const Affine& parentWorld, float parentAlpha, Sink& sink) {
  if (!obj.isVisible) return;
  const float alpha = parentAlpha * std::clamp(obj.alpha, 0.0f, 1.0f);
  if (alpha <= 0) return;
  const Affine world = parentWorld * obj.localTransform();
  switch (obj.kind()) {
    case DisplayObject::Kind::group:
      for (const auto& child : static_cast<const Group&>(obj).children())
        walk(*child, world, alpha, sink);
      return;
    case DisplayObject::Kind::image: {
      const auto& img = static_cast<const Image&>(obj);
      if (img.texture().id == 0) return;
      DrawItem d = itemFor(obj, DrawItem::Type::texture, world, alpha);
      d.texture = img.texture();
      sink(d);
      return;
    }
    case DisplayObject::Kind::rect: {
      const auto& r = static_cast<const Rect&>(obj);
      DrawItem d = itemFor(obj, DrawItem::Type::rect, world, alpha);
      d.color = r.fill;
      sink(d);
      return;
    }
    case DisplayObject::Kind::text: {
      const auto& t = static_cast<const Text&>(obj);
      if (t.text().empty()) return;
      DrawItem d = itemFor(obj, DrawItem::Type::text, world, alpha);
      d.text = &t.style();
      sink(d);
      return;
    }
    case DisplayObject::Kind::sprite: {
      const auto& s = static_cast<const Sprite&>(obj);
      // Texture id 0 means there is no picture to draw. Returning here also keeps `frameRect` from
      // being asked about a sheet with no frames.
      if (s.sheet()->texture().id == 0) return;
      DrawItem d = itemFor(obj, DrawItem::Type::texture, world, alpha);
      d.texture = s.sheet()->texture();
      s.sheet()->frameRect(s.sheetFrame(), d.sx, d.sy);
      sink(d);
      return;
    }
  }
}
}  // namespace

// The overlay is walked last, so its items reach the renderer after the root's. `collect` keeps
// the same order.
void Stage::render(Renderer& renderer) const {
  auto sink = [&](const DrawItem& d) { renderer.draw(d); };
  walk(*root_, Affine{}, 1.0f, sink);
  walk(*overlay_, Affine{}, 1.0f, sink);
}

void Stage::collect(std::vector<DrawItem>& out) const {
  auto sink = [&](const DrawItem& d) { out.push_back(d); };
  walk(*root_, Affine{}, 1.0f, sink);
  walk(*overlay_, Affine{}, 1.0f, sink);
}

const char* phaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::began:
      return "began";
    case TouchPhase::moved:
      return "moved";
    case TouchPhase::ended:
      return "ended";
    case TouchPhase::cancelled:
      return "cancelled";
  }
  // Reached only for a value outside the enumerators. With no default case above, a compiler's
  // switch warning can point out a phase added later.
  return "";
}

// The clock is read once, so all steps share one time. It is set before the animations run, so a
// sprite started by one of them counts from this frame and not the last. The audio may be null.
void runFrame(Platform& platform, App& app) {
  const double now = platform.clock->timerMs();
  platform.stage->setNow(now);
  platform.anim->update(now);
  platform.stage->advanceSprites(now);
  app.onFrame();
  if (platform.audio != nullptr) platform.audio->update();
}

}  // namespace kp::platform
