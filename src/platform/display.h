#pragma once
// The display list: groups of images, rectangles, texts and sprites in the 320 x 480 content area.
//
// Ownership: a group owns its children (shared_ptr). removeSelf() takes an object and its whole
// subtree off the list for good; animations, delayed calls and sprite listeners bound to a removed
// object never run again. A screen may keep shared_ptrs to its objects: after removal they are
// inert, so a late reference can never touch a dead object.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/textures.h"

namespace kp::platform {

class Group;
class Sprite;
class Stage;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  enum class Kind { group, image, rect, text, sprite };

  explicit DisplayObject(Kind kind) : kind_(kind) {}
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  Kind kind() const { return kind_; }

  float x = 0, y = 0;
  float xScale = 1, yScale = 1;  // a negative scale mirrors
  float rotation = 0;            // degrees, clockwise
  float alpha = 1;
  bool isVisible = true;
  // Where the position sits within the object's own box: 0 left/top, 0.5 centre, 1 right/bottom.
  // Groups have no box and ignore anchors.
  float anchorX = 0.5f, anchorY = 0.5f;

  void setScale(float sx, float sy) { xScale = sx, yScale = sy; }
  void setScale(float s) { xScale = yScale = s; }

  // The object's own, unscaled size.
  virtual float width() const { return 0; }
  virtual float height() const { return 0; }

  Group* parent() const { return parent_; }
  bool removed() const { return removed_; }

  // Removes this object and everything below it from the display list, for good.
  void removeSelf();
  void toFront();
  void toBack();

  // Local-to-content transform, through every parent group.
  Affine worldTransform() const;
  // Axis-aligned bounds of what the object draws, in content coordinates (empty when it draws
  // nothing). Invisible children of a group are left out.
  Bounds contentBounds() const;
  // Whether the object and all its parents are visible with some opacity, and it is on the stage.
  bool shownOnStage() const;

  Affine localTransform() const;

 protected:
  friend class Group;
  virtual void markRemoved();

 private:
  Kind kind_;
  Group* parent_ = nullptr;
  bool removed_ = false;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
 public:
  Group() : DisplayObject(Kind::group) {}
  ~Group() override;

  // A group's own size is the extent of its children in its own coordinates.
  float width() const override { return localBounds().width(); }
  float height() const override { return localBounds().height(); }
  Bounds localBounds() const;

  // Appends (or moves, if it is in another group) the object on top of this group's children.
  void insert(const ObjectPtr& child);
  // Inserts at a 1-based position among the children, like insert(index, child).
  void insertAt(std::size_t position1, const ObjectPtr& child);
  // Removes and releases every child, deepest first; the group itself stays.
  void clear();

  std::size_t numChildren() const { return children_.size(); }
  const std::vector<ObjectPtr>& children() const { return children_; }

  // The stage's root group knows its stage; other groups ask their parent.
  Stage* stage() const;

 protected:
  friend class DisplayObject;
  friend class Stage;
  void markRemoved() override;
  void detach(DisplayObject* child);
  std::vector<ObjectPtr> children_;
  Stage* stage_ = nullptr;
};

class Image : public DisplayObject {
 public:
  // `use` keeps the picture loaded while the image lives (see Stage).
  Image(std::string asset, TextureInfo texture, std::shared_ptr<const void> use = nullptr)
      : DisplayObject(Kind::image),
        asset_(std::move(asset)),
        texture_(texture),
        use_(std::move(use)) {}
  float width() const override { return texture_.width; }
  float height() const override { return texture_.height; }
  const std::string& asset() const { return asset_; }
  const TextureInfo& texture() const { return texture_; }

 protected:
  // Removed for good, it is never drawn again: its picture may go even while a screen still
  // holds the object.
  void markRemoved() override;

 private:
  std::string asset_;
  TextureInfo texture_;
  std::shared_ptr<const void> use_;
};

class Rect : public DisplayObject {
 public:
  Rect(float w, float h) : DisplayObject(Kind::rect), w_(w), h_(h) {}
  float width() const override { return w_; }
  float height() const override { return h_; }
  void setSize(float w, float h) { w_ = w, h_ = h; }
  Color fill{1, 1, 1, 1};

 private:
  float w_, h_;
};

enum class TextAlign { left, center, right };

class Text : public DisplayObject {
 public:
  Text(TextStyle style, Textures& textures);
  float width() const override { return size_.width; }
  float height() const override { return size_.height; }
  const std::string& text() const { return style_.text; }
  void setText(const std::string& text);
  const TextStyle& style() const { return style_; }
  void setColor(Color color) { style_.color = color; }
  Color color() const { return style_.color; }

 private:
  TextStyle style_;
  Textures* textures_;
  TextSize size_;
};

using GroupPtr = std::shared_ptr<Group>;
using ImagePtr = std::shared_ptr<Image>;
using RectPtr = std::shared_ptr<Rect>;
using TextPtr = std::shared_ptr<Text>;

}  // namespace kp::platform
