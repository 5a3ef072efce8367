/*
 * Cuts a sheet into frames and plays sequences of them against a millisecond clock. `play` fixes a
 * start time and registers the sprite with its stage; each `advance` turns the elapsed time into a
 * step number, and `frameAt` maps each step to a frame and tells whether a pass or the whole run
 * is over. Events go out through `emit`, whose listener may pause, restart or drop the sprite, so
 * `advance` checks its state again after each one.
 */
#include "platform/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/stage.h"

namespace kp::platform {

SpriteSheet::SpriteSheet(std::string asset, TextureInfo texture, int frameWidth, int frameHeight,
                         std::shared_ptr<const void> use)
    : asset_(std::move(asset)),
      texture_(texture),
      frameWidth_(std::max(1, frameWidth)),
      frameHeight_(std::max(1, frameHeight)),
      use_(std::move(use)) {
  // Only whole frames count: a picture 100 pixels wide with 32-pixel frames has 3 columns. A frame
  // larger than the picture still gives one, while texture id 0 gives a sheet with no frames.
  columns_ = std::max(1, static_cast<int>(texture_.width) / frameWidth_);
  const int rows = std::max(1, static_cast<int>(texture_.height) / frameHeight_);
  frameCount_ = texture_.id == 0 ? 0 : columns_ * rows;
}

// With 3 columns of 32 by 32 frames, frame 5 has index 4, so column 1 and row 1: sx = 32, sy = 32.
// Numbers below 1 are read as 1.
void SpriteSheet::frameRect(int frame1, float& sx, float& sy) const {
  const int i = std::max(frame1, 1) - 1;
  sx = static_cast<float>((i % columns_) * frameWidth_);
  const int row = i / columns_;
  sy = static_cast<float>(row * frameHeight_);
}

Sprite::Sprite(SheetPtr sheet, Sequence sequence)
    : DisplayObject(Kind::sprite), sheet_(std::move(sheet)) {
  // Copied first, since the sequence is moved away on the next line.
  const std::string name = sequence.name;
  addSequence(std::move(sequence));
  sequence_ = sequences_[name];
}

// The stage holds plain pointers to playing sprites, so a sprite must take itself off its lists
// before it goes.
Sprite::~Sprite() {
  if (registeredWith_ != nullptr) registeredWith_->unregisterPlaying(this);
}

// `sequence_` is a copy, so redefining the current sequence has no effect until `setSequence`
// selects it again.
void Sprite::addSequence(Sequence sequence) {
  sequence.count = std::max(1, sequence.count);
  sequences_[sequence.name] = sequence;
}

// An unknown name changes nothing: the current sequence even keeps playing.
void Sprite::setSequence(const std::string& name) {
  auto it = sequences_.find(name);
  if (it == sequences_.end()) return;
  sequence_ = it->second;
  ++generation_;
  frame_ = 1;
  playing_ = false;
  pausedAt_ = 0;
  passes_ = 0;
  step_ = 0;
  startMs_ = -1;
}

void Sprite::play() {
  if (removed() || playing_) return;
  playing_ = true;
  ++generation_;
  Stage* stage = stage_;
  if (stage != nullptr) {
    // Resume from where a pause left off; a fresh sequence starts on its first frame.
    startMs_ = stage->now() - pausedAt_;
    // The "began" event is left to the next `advance`, and a resumed run sends none. Resuming at
    // 5000 after a pause 300 ms in sets the start to 4700.
    pendingBegin_ = step_ == 0 && pausedAt_ == 0;
    registeredWith_ = stage;
    stage->registerPlaying(this);
  }
}

void Sprite::pause() {
  if (!playing_) return;
  playing_ = false;
  if (stage_ != nullptr && startMs_ >= 0) pausedAt_ = stage_->now() - startMs_;
}

// Clears the progress as well, so a later `play` begins the sequence anew from frame 1, not from
// the frame shown here.
void Sprite::setFrame(int frame1) {
  pause();
  ++generation_;
  frame_ = std::clamp(frame1, 1, sequence_.count);
  pausedAt_ = 0;
  step_ = 0;
  passes_ = 0;
}

int Sprite::sheetFrame() const {
  return sequence_.start + frame_ - 1;
}

void Sprite::emit(SpritePhase phase) {
  if (listener_ && !listenerScope_.alive()) listener_ = nullptr;  // its owner has gone
  if (listener_) {
    // The listener may drop the last reference to this sprite.
    auto keep = std::static_pointer_cast<Sprite>(shared_from_this());
    listener_(*this, phase);
  }
}

// Frame of the sequence shown after `step` whole frame durations.
int Sprite::frameAt(long long step, bool& finished, long long& passes) const {
  const int n = sequence_.count;
  const int loop = sequence_.loop;
  finished = false;
  // With loop 2 and 3 frames, step 4 shows frame 2 in the second pass, and step 6 finishes on
  // frame 3.
  if (loop >= 0) {
    passes = step / n;
    if (loop > 0 && step >= static_cast<long long>(loop) * n) {
      finished = true;
      return n;
    }
    return static_cast<int>(step % n) + 1;
  }
  // Back and forth: 1 .. n .. 2 is one cycle; loop -1 adds the final frame 1 and ends.
  const long long cycle = n > 1 ? 2LL * n - 2 : 1;
  passes = step / cycle;
  if (loop == -1 && step >= cycle + 1) {
    finished = true;
    return 1;
  }
  // With 4 frames a cycle has 6 steps: step 4 gives 2 * 4 - 1 - 4 = 3 and step 5 gives 2. For loop
  // -1, step 6 shows frame 1 and step 7 ends the run.
  const long long s = step % cycle;
  if (loop == -1 && step == cycle) return 1;
  return s < n ? static_cast<int>(s) + 1 : static_cast<int>(2 * n - 1 - s);
}

void Sprite::advance(double nowMs) {
  if (!playing_ || removed()) return;
  if (pendingBegin_) {
    pendingBegin_ = false;
    frame_ = 1;
    const auto generation = generation_;
    emit(SpritePhase::began);
    if (!playing_ || removed() || generation_ != generation) return;
  }
  long long target;
  if (sequence_.time <= 0) {
    target = step_ + 1;
  } else {
    // With 8 frames in 800 ms, 250 ms elapsed gives step 2. The small addition keeps a rounding
    // error from holding back a frame that is exactly due.
    const double perFrame = sequence_.time / sequence_.count;
    target = static_cast<long long>(std::floor((nowMs - startMs_) / perFrame + 1e-9));
  }
  // After a long pause of the clock, report a bounded number of steps.
  if (target - step_ > 4096) step_ = target - 4096;
  // Steps are taken one by one even when the clock has jumped, so the listener hears of each frame
  // and pass in between.
  while (step_ < target && playing_ && !removed()) {
    ++step_;
    bool finished = false;
    long long passes = 0;
    const int f = frameAt(step_, finished, passes);
    const auto generation = generation_;
    if (finished) {
      frame_ = f;
      playing_ = false;
      pausedAt_ = 0;
      emit(SpritePhase::ended);
      return;
    }
    frame_ = f;
    if (passes != passes_) {
      passes_ = passes;
      emit(SpritePhase::loop);
    } else {
      emit(SpritePhase::next);
    }
    if (generation_ != generation) return;  // the listener restarted the sprite
  }
}

}  // namespace kp::platform
