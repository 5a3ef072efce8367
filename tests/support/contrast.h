#pragma once
// How well a picture drawn in a screenshot stands out from what lies around it, as text must to
// be read at a glance: the contrast ratio of relative luminances, (lighter + 0.05) / (darker +
// 0.05), 1 for none and 21 for black on white.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

namespace kp::test {

// Relative luminance of an sRGB pixel, 0 black to 1 white.
inline double luminance(const Uint8* p) {
  double l = 0;
  const double weight[3] = {0.2126, 0.7152, 0.0722};
  for (int c = 0; c < 3; ++c) {
    const double v = p[c] / 255.0;
    l += weight[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return l;
}

inline double contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A screenshot's pixels as luminances.
struct Shot {
  int w = 0, h = 0;
  std::vector<double> lum;

  explicit Shot(const std::filesystem::path& png) {
    SDL_Surface* file = IMG_Load(png.c_str());
    if (file == nullptr) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(file);
    if (rgba == nullptr) return;
    w = rgba->w, h = rgba->h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        lum.push_back(luminance(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4));
    SDL_FreeSurface(rgba);
  }
  // The luminances in a box given by its centre and size, clipped to the picture.
  std::vector<double> box(double cx, double cy, double bw, double bh) const {
    std::vector<double> out;
    for (int y = std::max(0, static_cast<int>(cy - bh / 2));
         y <= std::min(h - 1, static_cast<int>(cy + bh / 2)); ++y)
      for (int x = std::max(0, static_cast<int>(cx - bw / 2));
           x <= std::min(w - 1, static_cast<int>(cx + bw / 2)); ++x)
        out.push_back(lum[static_cast<std::size_t>(y * w + x)]);
    return out;
  }
  // The ring of pixels just outside a box, `band` pixels wide: what the box is drawn on.
  std::vector<double> ring(double cx, double cy, double bw, double bh, int band) const {
    std::vector<double> out;
    const int x0 = static_cast<int>(cx - bw / 2), x1 = static_cast<int>(cx + bw / 2);
    const int y0 = static_cast<int>(cy - bh / 2), y1 = static_cast<int>(cy + bh / 2);
    for (int y = std::max(0, y0 - band); y <= std::min(h - 1, y1 + band); ++y)
      for (int x = std::max(0, x0 - band); x <= std::min(w - 1, x1 + band); ++x)
        if (x < x0 || x > x1 || y < y0 || y > y1)
          out.push_back(lum[static_cast<std::size_t>(y * w + x)]);
    return out;
  }
};

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The contrast of a glyph's fill with the ground around it: the fill is the commonest shade in
// the glyph's box that is not the ground's, so a thin outline does not count as the fill.
inline double fillContrast(const Shot& shot, double cx, double cy, double bw, double bh) {
  const double ground = median(shot.ring(cx, cy, bw, bh, 3));
  std::map<int, int> shades;
  for (const double l : shot.box(cx, cy, bw, bh)) {
    if (contrast(l, ground) < 1.1) continue;
    ++shades[static_cast<int>(std::lround(l * 50))];
  }
  if (shades.empty()) return 1;
  const auto commonest = std::max_element(shades.begin(), shades.end(),
                                          [](auto& a, auto& b) { return a.second < b.second; });
  return contrast(commonest->first / 50.0, ground);
}

}  // namespace kp::test
