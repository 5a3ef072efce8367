#pragma once
// The root of the display list and its factories. The stage advances the sprites that play and
// walks the tree to draw it through a Renderer.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "platform/textures.h"

namespace kp::platform {

constexpr float kContentWidth = 320;
constexpr float kContentHeight = 480;

// One drawable as it reaches the renderer: a quad of the object's own box mapped to content
// coordinates, with its effective opacity.
struct DrawItem {
  enum class Type { texture, rect, text } type = Type::rect;
  Affine transform;  // the object's own box (0,0)-(w,h) to content coordinates
  float w = 0, h = 0;
  float alpha = 1;
  Color color;           // rect fill
  TextureInfo texture;   // texture and text
  float sx = 0, sy = 0;  // source rect origin in pixels (texture)
  const TextStyle* text = nullptr;
  const DisplayObject* object = nullptr;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void draw(const DrawItem& item) = 0;
};

class Stage {
 public:
  explicit Stage(Textures& textures);
  ~Stage();

  Group& root() { return *root_; }
  const GroupPtr& rootPtr() { return root_; }
  // Drawn after the root, above whatever the game puts there: the platform's own dialogs.
  Group& overlay() { return *overlay_; }
  Textures& textures() { return textures_; }

  // Factories. A parent may be null: the caller then inserts the object itself.
  GroupPtr newGroup(Group* parent = nullptr);
  ImagePtr newImage(Group* parent, const std::string& asset);
  RectPtr newRect(Group* parent, float x, float y, float w, float h);
  TextPtr newText(Group* parent, TextStyle style);
  SpritePtr newSprite(Group* parent, const SheetPtr& sheet, Sequence sequence);
  SheetPtr newSheet(const std::string& asset, int frameWidth, int frameHeight);

  // Advances every playing sprite to the clock reading.
  void advanceSprites(double nowMs);
  // Draws every visible object, bottom to top: the root's, then the overlay's.
  void render(Renderer& renderer) const;
  // Visits every drawable the way render() would (for snapshots of what is on screen).
  void collect(std::vector<DrawItem>& out) const;

  // The millisecond clock reading of the frame being run; sprites start from it.
  double now() const { return now_; }
  void setNow(double nowMs) { now_ = nowMs; }

  void registerPlaying(Sprite* sprite);
  void unregisterPlaying(Sprite* sprite);

 private:
  // A picture shown by images and sheets: the textures let go of it once the last image or
  // sheet showing it is gone, so a left screen's pictures do not stay decoded.
  struct PictureUse;
  std::shared_ptr<const void> usePicture(const std::string& asset);
  void pictureUnused(const std::string& asset);

  Textures& textures_;
  // Ends first, so that images and sheets outliving the stage let go of nothing.
  std::shared_ptr<char> life_ = std::make_shared<char>();
  std::unordered_map<std::string, std::weak_ptr<PictureUse>> uses_;
  GroupPtr root_;
  GroupPtr overlay_;
  // The sprites that play; each leaves the list when it stops or is destroyed.
  std::vector<Sprite*> playing_;
  // The sprites advanced in this frame; its room is kept, so a frame allocates nothing.
  std::vector<Sprite*> live_;
  bool advancing_ = false;
  double now_ = 0;
};

}  // namespace kp::platform
