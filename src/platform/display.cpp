/*
 * Turns positions, scales, rotations and anchors into transforms, walks the tree for bounds and
 * visibility, and edits the child lists. A group holds its children by shared pointer while a
 * child points back with a raw one, so an edit changes both sides together: detach() clears the
 * link and insertAt() sets it. Removal is one way: nothing here clears removed_, and insertAt()
 * refuses a removed object.
 */
#include "platform/display.h"

#include <algorithm>

#include "platform/stage.h"

namespace kp::platform {

Affine DisplayObject::localTransform() const {
  Affine t =
      Affine::translate(x, y) * Affine::rotateDegrees(rotation) * Affine::scale(xScale, yScale);
  // Applied right to left, so the anchor shift comes first, in unscaled units. A 100 x 40 rect
  // with anchors 0.5, scale 2 and no rotation at (160, 240) takes its corner (0, 0) to (-50, -20),
  // then (-100, -40), then (60, 200).
  if (kind_ != Kind::group) t = t * Affine::translate(-anchorX * width(), -anchorY * height());
  return t;
}

Affine DisplayObject::worldTransform() const {
  Affine t = localTransform();
  // Each outer group multiplies on the left, as its transform applies after those inside it.
  for (const Group* p = parent_; p != nullptr; p = p->parent_) t = p->localTransform() * t;
  return t;
}

namespace {
// parentWorld is handed down the recursion, so no object has to climb its parents again. Only
// children are tested for isVisible, not the object the call starts from.
Bounds boundsUnder(const DisplayObject& obj, const Affine& parentWorld) {
  Bounds b;
  const Affine world = parentWorld * obj.localTransform();
  if (obj.kind() == DisplayObject::Kind::group) {
    for (const auto& child : static_cast<const Group&>(obj).children()) {
      if (child->isVisible) b.add(boundsUnder(*child, world));
    }
    return b;
  }
  const float w = obj.width(), h = obj.height();
  if (w <= 0 || h <= 0) return b;
  // All four corners are needed: under rotation or a mirroring scale any of them can be the
  // extreme one.
  for (Point p : {Point{0, 0}, Point{w, 0}, Point{0, h}, Point{w, h}}) b.add(world.apply(p));
  return b;
}
}  // namespace

Bounds Group::localBounds() const {
  Bounds b;
  // The identity stands in for the parent, which leaves the result in this group's own
  // coordinates, untouched by its position or scale.
  for (const auto& child : children_) b.add(boundsUnder(*child, Affine{}));
  return b;
}

Bounds DisplayObject::contentBounds() const {
  Affine parentWorld;
  if (parent_ != nullptr) parentWorld = parent_->worldTransform();
  return boundsUnder(*this, parentWorld);
}

bool DisplayObject::shownOnStage() const {
  if (removed_) return false;
  const DisplayObject* o = this;
  while (true) {
    // Each level is tested by itself; alphas are not multiplied together.
    if (!o->isVisible || o->alpha <= 0) return false;
    if (o->parent_ == nullptr) break;
    o = o->parent_;
  }
  // The walk ended at the topmost object. Only a root group with a stage counts, so a detached
  // subtree is not shown however visible its objects are.
  return o->kind_ == Kind::group && static_cast<const Group*>(o)->stage_ != nullptr;
}

void DisplayObject::removeSelf() {
  if (removed_) return;
  // Keep ourselves alive until the subtree is marked, even if the parent held the last reference.
  auto keep = shared_from_this();
  if (parent_ != nullptr) parent_->detach(this);
  // Virtual: a group passes the mark on to its whole subtree, and an image drops its picture.
  markRemoved();
}

void DisplayObject::markRemoved() {
  removed_ = true;
}

void DisplayObject::toFront() {
  if (parent_ == nullptr) return;
  auto& list = parent_->children_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const ObjectPtr& c) { return c.get() == this; });
  if (it == list.end()) return;
  // Moves this one entry to the end and keeps the order of the others: B in A B C D gives A C D B.
  std::rotate(it, it + 1, list.end());
}

void DisplayObject::toBack() {
  if (parent_ == nullptr) return;
  auto& list = parent_->children_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const ObjectPtr& c) { return c.get() == this; });
  if (it == list.end()) return;
  // The mirror of toFront(): C in A B C D gives C A B D.
  std::rotate(list.begin(), it, it + 1);
}

Group::~Group() {
  // Children held elsewhere outlive the group, and their raw parent pointer would dangle.
  for (auto& c : children_) c->parent_ = nullptr;
}

void Group::insert(const ObjectPtr& child) {
  // One past the end. If the child is already in this group, detaching it shortens the list and
  // the clamp in insertAt() still puts it last.
  insertAt(children_.size() + 1, child);
}

void Group::insertAt(std::size_t position1, const ObjectPtr& child) {
  if (!child || child->removed() || removed() || child.get() == this) return;
  // A group cannot go inside its own subtree.
  for (const Group* p = this; p != nullptr; p = p->parent_) {
    if (p == child.get()) return;
  }
  // child may be the very pointer detach erases from the old parent's list.
  ObjectPtr keep = child;  // NOLINT(performance-unnecessary-copy-initialization)
  if (child->parent_ != nullptr) child->parent_->detach(child.get());
  // Worked out after the detach, so the position counts the list without the child. With 2
  // children left, position 0 becomes index 0 and position 9 becomes index 2.
  const std::size_t index = std::clamp<std::size_t>(position1, 1, children_.size() + 1) - 1;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->parent_ = this;
}

void Group::detach(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const ObjectPtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  // Cleared before the erase, which may destroy the child by dropping its last reference.
  child->parent_ = nullptr;
  children_.erase(it);
}

void Group::clear() {
  while (!children_.empty()) {
    ObjectPtr last = children_.back();
    if (last->kind() == Kind::group) static_cast<Group&>(*last).clear();
    last->removeSelf();
  }
}

void Image::markRemoved() {
  // Also reached when a group above the image is removed, through Group::markRemoved().
  DisplayObject::markRemoved();
  use_.reset();
}

void Group::markRemoved() {
  DisplayObject::markRemoved();
  // Only marks: the children stay in the list with their parent links.
  for (auto& c : children_) c->markRemoved();
}

Stage* Group::stage() const {
  const Group* g = this;
  while (g->parent_ != nullptr) g = g->parent_;
  return g->stage_;
}

Text::Text(TextStyle style, Textures& textures)
    : DisplayObject(Kind::text), style_(std::move(style)), textures_(&textures) {
  // The size is kept, so width() and height() do not measure again; setText() refreshes it through
  // textures_, which must therefore outlive the text.
  size_ = textures_->measureText(style_);
}

void Text::setText(const std::string& text) {
  if (text == style_.text) return;
  style_.text = text;
  size_ = textures_->measureText(style_);
}

}  // namespace kp::platform
