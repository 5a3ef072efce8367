// The shared drawing kit: palette, the picture manifest, and the shapes every screen is drawn from.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kp::gen {

struct Rgb {
  double r, g, b;
  bool operator==(const Rgb&) const = default;
};
constexpr Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);  // towards white
Rgb darken(Rgb c, double t);   // towards black

// The art direction's palette, plus a few in-between tones derived from it.
namespace pal {
inline constexpr Rgb rice = hex(0xFFF8EC), cream = hex(0xF4E9D3), outline = hex(0x4A2E1F),
                     soy = hex(0x8B5A2B), charcoal = hex(0x3A3330), ember = hex(0xFF7A3D),
                     lantern = hex(0xD9453B), sakura = hex(0xF6A9C0), matcha = hex(0x8DBA5A),
                     kinako = hex(0xE8C872), anko = hex(0x6B3A4A), night = hex(0x2E3A6B),
                     white = hex(0xFFFFFF), wood = hex(0xB98A55), woodLight = hex(0xD9AE74),
                     woodDark = hex(0x7A4E27), paper = hex(0xFBF3E2), dusk = hex(0xE9866A),
                     gold = hex(0xF5C542), leaf = hex(0x5E9A3A), nori = hex(0x2F3A2A);
}  // namespace pal

inline constexpr double kLine = 3.0;  // every outline, at authoring size

// One picture of the manifest: a single image (frames 1) or a sheet of equal frames in reading
// order, `cols` to a row (0: all in one row). `draw` paints frame `i` (from 0) into a clip of
// fw × fh whose origin is the frame's top left; with `margin` the clip keeps 2 px clear.
struct Picture {
  std::string path;
  int fw = 0, fh = 0;
  int frames = 1;
  int cols = 0;
  bool margin = true;
  std::function<void(cairo_t*, int)> draw;
  // Above 1: the picture is also drawn `hd` times larger as "NAME@hd.png", for pictures the game
  // shows enlarged; the game keeps the frame sizes of NAME.png and takes the pixels of the copy.
  int hd = 0;
  // A rectangle the picture leaves fully transparent, in its pixels: written into the file (a
  // private chunk, "kpCl") so the game need not read a picture while only its hole is on screen.
  struct Hole {
    int x = 0, y = 0, w = 0, h = 0;
  } hole{};
};
using Manifest = std::vector<Picture>;

// The screens' tables.
void uiPictures(Manifest& m);
void logoPictures(Manifest& m);
void grillPictures(Manifest& m);
void creaturePictures(Manifest& m);
void notePictures(Manifest& m);
void poundingPictures(Manifest& m);
void storyPictures(Manifest& m);
void stallPictures(Manifest& m);
void shopPictures(Manifest& m);
void homePictures(Manifest& m);
void settingsPictures(Manifest& m);
void iconPictures(Manifest& m);
// Not the game's: the browser page's home-screen icons, written to a folder of their own.
void pageIconPictures(Manifest& m);

// Button looks of the art direction, derived from a normal look: pressed is 8 % darker and 2 px
// lower; inactive is desaturated at 60 % opacity.
Picture pressedOf(const Picture& p, std::string path);
Picture inactiveOf(const Picture& p, std::string path);

// ---- Paint and paths.
void color(cairo_t* cr, Rgb c, double a = 1.0);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path and strokes it with the outline colour (path consumed).
void fillOutline(cairo_t* cr, Rgb fill, double line = kLine, Rgb stroke = pal::outline);
void outlinedRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill,
                       double line = kLine);
void outlinedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill,
                     double line = kLine);
void contactShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double a = 0.28);
void softHighlight(cairo_t* cr, double cx, double cy, double rx, double ry, double a = 0.55);
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a);  // gentle two-stop glow
// Strokes the current path in dashes of `on` with gaps of `off`, then draws solid again.
void dashedStroke(cairo_t* cr, double width, double on, double off, Rgb c, double a = 1.0);

// ---- Text in the game font (KP_FONT_FAMILY, or the installed face it names).
const char* fontFamily();
struct TextStyle {
  double size = 32;
  Rgb fill = pal::outline;
  double weight = 1.2;  // extra stroke in the fill colour, to make the thin face bold
  double outline = 0;   // outline width around the letters, 0 for none
  Rgb outlineColor = pal::outline;
  double shadow = 0;  // drop of a soft shadow under the letters
};
// Draws one line centred on (cx, cy); returns its width. Lines split at '\n', each `lineGap` apart.
double text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& st,
            double lineGap = 1.25);
double textWidth(cairo_t* cr, const std::string& s, double size);
// The largest size up to `size` at which the longest line fits in `maxW`.
double fitSize(cairo_t* cr, const std::string& s, double size, double maxW);

// ---- Interface pieces.
// A wooden plaque button with a bold cream label.
void woodPlaque(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
                double size = 0, Rgb wood = pal::wood);
// A paper tag with a string hole and a bold label.
void paperTag(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
              double size = 0, Rgb paper = pal::paper, Rgb ink = pal::outline);
// A window of cream paper with an outline border and a soft shadow.
void paperWindow(cairo_t* cr, double x, double y, double w, double h, double r = 22,
                 Rgb paper = pal::cream);
// A speech bubble whose tail points from the body toward (tx, ty).
void speechBubble(cairo_t* cr, double x, double y, double w, double h, double tx, double ty,
                  Rgb paper = pal::white);
// A chunky rounded numeral (or any short text) filling a w × h box.
void chunkyGlyph(cairo_t* cr, const std::string& g, double x, double y, double w, double h,
                 Rgb fill, Rgb stroke = pal::outline);

// ---- Small motifs.
void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c = pal::white, double a = 1.0);
void star(cairo_t* cr, double cx, double cy, double r, Rgb fill, double line = kLine);
void heart(cairo_t* cr, double cx, double cy, double r, Rgb fill, double line = kLine);
void sweatDrop(cairo_t* cr, double cx, double cy, double r);
void steamCurl(cairo_t* cr, double cx, double baseY, double h, double a = 0.9);
void lantern(cairo_t* cr, double cx, double cy, double w, double h, Rgb body = pal::lantern,
             double glowA = 0.35);
void flower(cairo_t* cr, double cx, double cy, double r, Rgb petal, Rgb centre = pal::kinako);
void leafShape(cairo_t* cr, double cx, double cy, double len, double angle, Rgb fill);
void coin(cairo_t* cr, double cx, double cy, double rx, double ry);  // a koban
void arrowShape(cairo_t* cr, double cx, double cy, double len, double angle, Rgb fill);
void mallet(cairo_t* cr, double hx, double hy, double angle, double scale);  // kine, head at hx, hy

// Deterministic pseudo-random numbers for scattered details (dust, stars, crowd).
struct Rand {
  std::uint32_t s;
  explicit Rand(std::uint32_t seed) : s(seed * 2654435761u + 12345u) {}
  double next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s & 0xffffff) / double(0x1000000);
  }
  double range(double a, double b) { return a + (b - a) * next(); }
};

double easeOut(double t);
double easeInOut(double t);
constexpr double kPi = 3.14159265358979323846;

}  // namespace kp::gen
