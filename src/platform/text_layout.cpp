#include "platform/text_layout.h"

#include <algorithm>
#include <cctype>

namespace kp::platform {

namespace {

// Byte length of the UTF-8 sequence starting with lead byte c (1 for stray bytes).
std::size_t utf8Length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

std::vector<std::size_t> charStarts(std::string_view s) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < s.size(); i += utf8Length(static_cast<unsigned char>(s[i])))
    starts.push_back(i);
  return starts;
}

bool isWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

template <std::size_t N>
bool oneOf(std::string_view ch, const std::string_view (&set)[N]) {
  return std::find(std::begin(set), std::end(set), ch) != std::end(set);
}

std::string_view charAt(std::string_view s, const std::vector<std::size_t>& starts, std::size_t i) {
  const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : s.size();
  return s.substr(starts[i], end - starts[i]);
}

// How many characters of para fit in maxWidth: at least one.
std::size_t charsThatFit(std::string_view para, const std::vector<std::size_t>& starts,
                         int maxWidth, GlyphMeasurer& measure) {
  std::size_t lo = 1, hi = starts.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi + 1) / 2;
    const std::size_t end = mid < starts.size() ? starts[mid] : para.size();
    if (measure.width(para.substr(0, end)) <= maxWidth) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

// A cut inside a Latin word breaks at the last space before it, if any, else where it fell.
std::size_t beforeWord(std::string_view para, const std::vector<std::size_t>& starts,
                       std::size_t fits) {
  const std::size_t space = para.substr(0, starts[fits]).rfind(' ');
  if (space == std::string_view::npos || space == 0) return fits;
  return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), space) -
                                  starts.begin());
}

// Between the words of a kana text, the line breaks after its last space, unless that would
// leave it nearly empty or begin the next line with a character that may not; 0 when it does not.
std::size_t afterLastSpace(std::string_view para, const std::vector<std::size_t>& starts,
                           std::size_t fits) {
  for (std::size_t k = fits - 1; k >= 1 && 4 * k >= fits; --k) {
    if (charAt(para, starts, k) != " ") continue;
    return noLineStart(charAt(para, starts, k + 1)) ? 0 : k + 1;
  }
  return 0;
}

// Characters are pushed onto the next line until neither line rule is broken; a run that breaks
// them all the way back keeps the plain cut.
std::size_t keepingLineRules(std::string_view para, const std::vector<std::size_t>& starts,
                             std::size_t fits) {
  for (std::size_t n = fits; n >= 1; --n) {
    if (!noLineStart(charAt(para, starts, n)) && !noLineEnd(charAt(para, starts, n - 1))) return n;
  }
  return fits;
}

// How many characters of para go on its first line.
std::size_t lineLength(std::string_view para, const std::vector<std::size_t>& starts, int maxWidth,
                       GlyphMeasurer& measure) {
  const std::size_t fits = charsThatFit(para, starts, maxWidth, measure);
  if (fits >= starts.size()) return fits;
  const std::size_t cut = starts[fits];
  if (isWordChar(para[cut]) && isWordChar(para[cut - 1])) return beforeWord(para, starts, fits);
  if (para[cut] != ' ' && para[cut - 1] != ' ') {
    if (const std::size_t n = afterLastSpace(para, starts, fits); n != 0) return n;
  }
  return keepingLineRules(para, starts, fits);
}

// A paragraph broken into lines no wider than maxWidth.
std::vector<std::string_view> wrap(std::string_view para, int maxWidth, GlyphMeasurer& measure) {
  std::vector<std::string_view> lines;
  while (!para.empty()) {
    const auto starts = charStarts(para);
    const std::size_t n = lineLength(para, starts, maxWidth, measure);
    const std::size_t end = n < starts.size() ? starts[n] : para.size();
    std::string_view line = para.substr(0, end);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.push_back(line);
    para.remove_prefix(end);
    while (!para.empty() && para.front() == ' ') para.remove_prefix(1);
  }
  return lines;
}

std::size_t contentChars(std::string_view line) {
  std::size_t n = 0;
  const auto starts = charStarts(line);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::string_view ch = charAt(line, starts, i);
    if (ch != " " && ch != "\u3000" && !isPunctuation(ch)) ++n;
  }
  return n;
}

// A paragraph whose last line would stand nearly alone is set narrower, as little as it takes
// for the last line to keep company, in as many lines; failing that, with the longest last line
// those lines allow.
std::vector<std::string_view> wrapWithoutLoneTail(std::string_view para, int maxWidth,
                                                  GlyphMeasurer& measure) {
  std::vector<std::string_view> best = wrap(para, maxWidth, measure);
  if (best.size() < 2 || !isLoneLine(best.back())) return best;
  const int step = std::max(1, maxWidth / 64);
  for (int w = maxWidth - step; w >= maxWidth / 2; w -= step) {
    std::vector<std::string_view> narrower = wrap(para, w, measure);
    if (narrower.size() != best.size()) break;
    if (contentChars(narrower.back()) <= contentChars(best.back())) continue;
    best = std::move(narrower);
    if (!isLoneLine(best.back())) break;
  }
  return best;
}

// Closing punctuation and brackets: they neither begin a line nor count as a line's words.
constexpr std::string_view kClosers[] = {"、", "。", "，", "．", "」", "』", "）", "】", "〕",
                                         "］", "｝", "〉", "》", "！", "？", "…",  "‥",  "・",
                                         "～", "〜", "‼",  "⁉",  "”",  "’",  "〟", ",",  ".",
                                         "!",  "?",  ")",  "]",  "}",  ":",  ";"};
// Small kana, the long vowel and the repeat marks: letters, but they do not begin a line.
constexpr std::string_view kClinging[] = {
    "ー", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ", "ゥ",
    "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "ヮ", "ヵ", "ヶ", "々", "ゝ", "ゞ", "ヽ", "ヾ"};
constexpr std::string_view kOpeners[] = {"「", "『", "（", "【", "〔", "［", "｛", "〈",
                                         "《", "“",  "‘",  "〝", "(",  "[",  "{"};
}  // namespace

bool isPunctuation(std::string_view ch) {
  return oneOf(ch, kClosers) || oneOf(ch, kOpeners) || ch == "\"" || ch == "'";
}

bool isLoneLine(std::string_view line) {
  return contentChars(line) <= 2;
}

bool noLineStart(std::string_view ch) {
  return oneOf(ch, kClosers) || oneOf(ch, kClinging);
}

bool noLineEnd(std::string_view ch) {
  return oneOf(ch, kOpeners);
}

TextLines layOutText(std::string_view text, int maxWidth, GlyphMeasurer& measure) {
  TextLines out;
  if (text.empty()) return out;
  std::string_view rest = text;
  while (true) {
    const std::size_t nl = rest.find('\n');
    std::string_view para = rest.substr(0, nl);
    if (maxWidth <= 0 || measure.width(para) <= maxWidth) {
      out.lines.emplace_back(para);
      out.wrapped.push_back(false);
    } else {
      bool first = true;
      for (const std::string_view line : wrapWithoutLoneTail(para, maxWidth, measure)) {
        out.lines.emplace_back(line);
        out.wrapped.push_back(!first);
        first = false;
      }
    }
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  for (const auto& line : out.lines) {
    out.widths.push_back(line.empty() ? 0 : measure.width(line));
    out.width = std::max(out.width, out.widths.back());
  }
  return out;
}

}  // namespace kp::platform
