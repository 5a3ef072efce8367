#pragma once
// Breaking a text into lines for a box, shared by every backend: the backend only measures.
// Japanese wraps at any character, with the usual rules for what may not begin or end a line;
// Latin words stay whole when a space allows it.
#include <string>
#include <string_view>
#include <vector>

namespace kp::platform {

// The backend's font engine for one font at one size.
class GlyphMeasurer {
 public:
  virtual ~GlyphMeasurer() = default;
  // Width in pixels of a run of UTF-8 text set on one line.
  virtual int width(std::string_view text) = 0;
};

struct TextLines {
  std::vector<std::string> lines;
  std::vector<int> widths;  // pixels, one per line
  int width = 0;            // the widest line
  // Per line: it goes on from the line before, broken there by the layout (not by "\n").
  std::vector<bool> wrapped;
};

// Lines of text no wider than maxWidth pixels where the text allows it (a line holds at least
// one character); maxWidth 0 breaks only at "\n". Kana text breaks at the spaces between its
// words where a line stays at least a quarter full, and a paragraph is set narrower where its
// last line would otherwise stand nearly alone.
TextLines layOutText(std::string_view text, int maxWidth, GlyphMeasurer& measure);

// Characters that may not begin a line (closing punctuation, small kana, the long vowel mark).
bool noLineStart(std::string_view ch);
// Characters that may not end a line (opening brackets).
bool noLineEnd(std::string_view ch);
// Punctuation and brackets: what a line's words do not count.
bool isPunctuation(std::string_view ch);
// A line of no more than two characters besides punctuation and spaces: too little to stand
// on a line of its own at the end of a paragraph.
bool isLoneLine(std::string_view line);

}  // namespace kp::platform
