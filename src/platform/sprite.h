#pragma once
// Sprite sheets (a picture cut into equal frames, numbered from 1 in reading order) and the
// sprites that play named sequences of their frames on the millisecond clock.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/scope.h"

namespace kp::platform {

class SpriteSheet {
 public:
  // `use` keeps the picture loaded while the sheet lives (see Stage).
  SpriteSheet(std::string asset, TextureInfo texture, int frameWidth, int frameHeight,
              std::shared_ptr<const void> use = nullptr);
  const std::string& asset() const { return asset_; }
  const TextureInfo& texture() const { return texture_; }
  int frameWidth() const { return frameWidth_; }
  int frameHeight() const { return frameHeight_; }
  int frameCount() const { return frameCount_; }
  // Source rectangle in pixels of 1-based frame n.
  void frameRect(int frame1, float& sx, float& sy) const;

 private:
  std::string asset_;
  TextureInfo texture_;
  int frameWidth_, frameHeight_;
  int columns_ = 1;
  int frameCount_ = 0;
  std::shared_ptr<const void> use_;
};

using SheetPtr = std::shared_ptr<SpriteSheet>;

// How a sequence repeats: 0 over and over; n > 0 n times then stop on the last frame;
// -1 forward then backward once; -2 forward and backward over and over.
struct Sequence {
  std::string name;
  int start = 1;  // 1-based frame of the sheet
  int count = 1;
  double time = 0;  // milliseconds per pass; 0 shows one frame per display frame
  int loop = 0;
};

enum class SpritePhase { began, next, loop, ended };

class Sprite : public DisplayObject {
 public:
  using Listener = std::function<void(Sprite&, SpritePhase)>;

  Sprite(SheetPtr sheet, Sequence sequence);
  ~Sprite() override;

  float width() const override { return static_cast<float>(sheet_->frameWidth()); }
  float height() const override { return static_cast<float>(sheet_->frameHeight()); }

  const SheetPtr& sheet() const { return sheet_; }
  void addSequence(Sequence sequence);
  // Selects a sequence by name, on its first frame, paused.
  void setSequence(const std::string& name);
  const Sequence& sequence() const { return sequence_; }

  // Starts or resumes the current sequence.
  void play();
  void pause();
  bool isPlaying() const { return playing_; }
  // Shows frame n (1-based, within the current sequence) and pauses.
  void setFrame(int frame1);
  // The current frame within the sequence (1-based) and in the sheet.
  int frame() const { return frame_; }
  int sheetFrame() const;

  // The listener hears the sprite's events while scope lives, and is dropped once it has ended.
  void setListener(const Scope& scope, Listener listener) {
    listener_ = std::move(listener);
    listenerScope_ = scope.ref();
  }
  void clearListener() {
    listener_ = nullptr;
    listenerScope_ = ScopeRef();
  }

  // Advances the animation to the millisecond clock; called by the stage once per display frame.
  void advance(double nowMs);
  // Fields a sprite registry stamps on the sprites it makes.
  std::string file, id;

 private:
  friend class Stage;
  void emit(SpritePhase phase);
  int frameAt(long long step, bool& finished, long long& passes) const;

  SheetPtr sheet_;
  std::map<std::string, Sequence> sequences_;
  Sequence sequence_;
  int frame_ = 1;
  bool playing_ = false;
  bool pendingBegin_ = false;
  double startMs_ = -1;   // clock at which the current run began; -1 until the next advance
  double pausedAt_ = 0;   // elapsed ms kept over a pause
  long long passes_ = 0;  // completed passes reported as "loop"
  long long step_ = 0;    // frame steps taken, counts display frames when time is 0
  Listener listener_;
  ScopeRef listenerScope_;
  Stage* registeredWith_ = nullptr;
  Stage* stage_ = nullptr;   // set by the stage that made the sprite; it supplies the clock
  unsigned generation_ = 0;  // bumps on every restart, so a listener's restart is noticed
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace kp::platform
