#pragma once
// The help's plain rules: the seven topics with their index images and page heights, what each
// page holds top to bottom, which topic image a touch on the index hits, and the drag scroll.
#include <optional>
#include <span>
#include <string>

namespace kp::help {

inline constexpr int kTopics = 7;

struct Topic {
  const char* image;  // the index image
  float x, y;         // its centre on the index, in fractions of W and H
  float height;       // the page's height in fractions of H
};
// Topic 1..7.
const Topic& topic(int n);

// One block of a page: a picture centred horizontally at `y` (its centre, a fraction of H from
// the page's top) and scaled by `scale` × s, or a text whose box starts at `y`.
struct Block {
  enum Kind { picture, text } kind;
  const char* content;  // the picture's asset or the text
  float y;
  float scale = 1.5f;
};
std::span<const Block> pageBlocks(int topic);

// The topic whose index image contains the point (bounds exclusive), given each image's drawn
// size; 0 when none.
struct Size {
  float w = 0, h = 0;
};
int topicAt(float x, float y, std::span<const Size> drawnSizes);

// The page's offset after a drag moved from `from` to `to`: 1.2 times the move, kept between
// H − page height and 0.
float scrolled(float offset, float from, float to, float pageHeight);

}  // namespace kp::help
