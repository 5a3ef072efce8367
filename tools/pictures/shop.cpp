// The shop.
#include <cmath>
#include <string>

#include "creature.h"
#include "items.h"
#include "kit.h"
#include "people.h"
#include "scenery.h"

namespace kp::gen {
namespace {

// Fills the manifest with the shop screen's pictures, each entry pairing a path and size with a
// callback that draws on a cairo context. Registering draws nothing: the callbacks are stored and
// hold loop numbers and strings by value, since those may be gone when they run. Goods share one
// helper that sets an icon and a name on a mat, and tabs share another, so a change to either
// helper reaches each picture built on it. Label tables are indexed by the same numbers that
// appear in the paths.
void interior(cairo_t* cr, Rgb wall) {
  color(cr, wall);
  cairo_paint(cr);
  glow(cr, 320, 300, 420, pal::rice, 0.5);
  for (int i = 0; i < 3; ++i)
    lantern(cr, 120 + i * 200, 60, 46, 58, i % 2 ? pal::ember : pal::lantern, 0.35);
  cairo_rectangle(cr, 0, 760, 640, 200);
  color(cr, pal::wood);
  cairo_fill(cr);
  outlinedRoundRect(cr, -10, 748, 660, 24, 4, pal::woodDark, 4);
}

// A good of the shop: its picture on a round mat with its name.
void good(cairo_t* cr, const std::function<void(cairo_t*)>& icon, const std::string& name) {
  outlinedRoundRect(cr, 4, 4, 172, 172, 30, pal::cream, 3);
  icon(cr);
  TextStyle st;
  // The width passed in, 156, leaves 8 px inside each edge of the 172 px mat.
  st.size = fitSize(cr, name, 24, 156);
  st.fill = pal::soy, st.weight = 1.5;
  text(cr, name, 90, 152, st);
}

void addGoods(Manifest& m) {
  // Captures the manifest by reference, which is fine because add is called only within addGoods;
  // the callback it stores copies icon and name instead.
  auto add = [&](int cat, int n, std::function<void(cairo_t*)> icon, std::string name) {
    m.push_back({"image/shop/" + std::to_string(cat) + "/" + std::to_string(n) + ".png", 180, 180,
                 1, 0, true, [icon, name](cairo_t* cr, int) { good(cr, icon, name); }});
  };
  for (int lv = 1; lv <= 3; ++lv) {
    std::string l = " Lv" + std::to_string(lv);
    add(
        1, lv, [lv](cairo_t* cr) { yataiIcon(cr, 90, 72, 116, lv); }, "屋台" + l);
    add(
        2, lv, [lv](cairo_t* cr) { shichirin(cr, 30, 30, 120, 96, lv, 0.6); }, "しちりん" + l);
    add(
        3, lv, [lv](cairo_t* cr) { box(cr, 36, 22, 108, 104, lv, "箱"); }, "箱セット" + l);
  }
  // Numbering starts at 1 to match the file names, so slot 0 is a filler that the loop never
  // reads.
  static const char* aji[] = {"", "あんこ", "はっぱ", "きなこ", "まっちゃ", "しょうゆ", "きのみ"};
  for (int a = 1; a <= 6; ++a)
    add(
        4, a, [a](cairo_t* cr) { ajiIcon(cr, a, 90, 72, 110); }, aji[a]);
  static const char* items[] = {
      "", "もちもちうちわ", "不思議なタレ", "経験値アップ", "呼び込みメガホン", "不思議な杵"};
  // Number 4 is the megaphone, which the stall's button and banner also draw with itemIcon, so the
  // order here must follow itemIcon's numbers.
  for (int i = 1; i <= 5; ++i)
    add(
        5, i, [i](cairo_t* cr) { itemIcon(cr, i, 90, 72, 110); }, items[i]);
  add(
      6, 1, [](cairo_t* cr) { box(cr, 40, 26, 100, 96, 1, "+1"); }, "在庫枠");
  add(
      6, 2,
      [](cairo_t* cr) {
        yataiIcon(cr, 90, 72, 100, 1);
        star(cr, 140, 34, 16, pal::kinako);
      },
      "売り場枠");
  static const char* money[] = {"", "5000", "30000", "180000"};
  for (int i = 1; i <= 3; ++i)
    add(
        7, i,
        [i](cairo_t* cr) {
          // One bag per step, each 24 px right of and 8 px above the last and drawn over it; for i
          // = 3 the centres are x = 66, 90, 114.
          for (int k = 0; k < i; ++k) {
            outlinedEllipse(cr, 66 + k * 24, 86 - k * 8, 34, 30, pal::soy);
            outlinedRoundRect(cr, 52 + k * 24, 46 - k * 8, 28, 16, 5, pal::kinako, 2);
          }
        },
        money[i] + std::string("円"));
  static const char* packs[] = {"", "小判1枚", "小判6枚", "小判30枚"};
  // The stored callback reads this table when it draws, so it has to be static; the pack names are
  // copied at registration.
  static const char* prices[] = {"", "85円", "450円", "2000円"};
  for (int i = 1; i <= 3; ++i)
    add(
        8, i,
        [i](cairo_t* cr) {
          // The third pack gets one extra coin, so the packs show 1, 2 and 4 coins.
          for (int k = 0; k < i + (i == 3); ++k) coin(cr, 64 + k * 18, 72 - k * 6, 22, 32);
          TextStyle st;
          st.size = 26, st.fill = pal::lantern, st.outline = 3, st.outlineColor = pal::rice,
          st.weight = 2;
          text(cr, prices[i], 90, 118, st);
        },
        packs[i]);
}

// The body is drawn taller than the tab and clipped at h - 2, which leaves the bottom edge open
// with no rounded corners. For h = 70 the shape runs from y = 3 to 93, its lower curves start at
// 75, and the clip ends at 68.
void tab(cairo_t* cr, double w, double h, const char* label, Rgb fill) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h - 2);
  cairo_clip(cr);
  cairo_new_path(cr);
  roundRectPath(cr, 3, 3, w - 6, h + 20, 18);
  fillOutline(cr, fill, 3);
  cairo_restore(cr);
  TextStyle st;
  st.size = fitSize(cr, label, h * 0.45, w - 20);
  st.fill = pal::rice, st.weight = 1.6, st.outline = 2.5;
  text(cr, label, w / 2, h / 2, st);
}

}  // namespace

void shopPictures(Manifest& m) {
  // Shop.
  m.push_back({"image/shop/bgimage1.png", 640, 960, 1, 0, false, [](cairo_t* cr, int) {
                 interior(cr, hex(0xEBD3A8));
                 for (double y : {260.0, 420.0})
                   outlinedRoundRect(cr, 30, y, 580, 16, 4, pal::woodDark, 3);
               }});
  m.push_back({"image/shop/bgimage2.png", 640, 960, 1, 0, false, [](cairo_t* cr, int) {
                 outlinedRoundRect(cr, 10, 560, 620, 200, 24, lighten(pal::cream, 0.2), 4);
                 woodCounter(cr, -10, 770, 660, 40);
               }});
  m.push_back({"image/shop/fuki.png", 420, 200, 1, 0, true,
               [](cairo_t* cr, int) { speechBubble(cr, 6, 6, 380, 180, 414, 120); }});
  m.push_back({"image/shop/buy.png", 172, 88, 1, 0, true, [](cairo_t* cr, int) {
                 woodPlaque(cr, 2, 2, 168, 84, "かう！", 34, pal::lantern);
               }});
  m.push_back({"image/shop/koban.png", 44, 52, 1, 0, true,
               [](cairo_t* cr, int) { coin(cr, 22, 26, 17, 23); }});
  m.push_back({"image/shop/lock.png", 90, 100, 1, 0, true, [](cairo_t* cr, int) {
                 cairo_new_path(cr);
                 // Cairo's y axis points down, so the sweep from pi to 2 pi is the upper half
                 // circle.
                 cairo_arc(cr, 45, 42, 22, kPi, 2 * kPi);
                 cairo_set_line_width(cr, 16);
                 color(cr, pal::outline);
                 cairo_stroke(cr);
                 // cairo_stroke clears the path, so the arc is built again; the 9 px grey over the
                 // 16 px dark stroke leaves a 3.5 px rim on each side.
                 cairo_arc(cr, 45, 42, 22, kPi, 2 * kPi);
                 cairo_set_line_width(cr, 9);
                 color(cr, hex(0xB8B4B0));
                 cairo_stroke(cr);
                 // Drawn after the shackle, so the body covers its two open ends at y = 42.
                 outlinedRoundRect(cr, 14, 42, 62, 50, 12, pal::gold, 3);
                 outlinedEllipse(cr, 45, 64, 7, 8, pal::outline, 0);
               }});
  // Stamped over the upper part of a good's picture, clear of its name.
  m.push_back({"image/shop/sumi.png", 150, 60, 1, 0, true, [](cairo_t* cr, int) {
                 outlinedRoundRect(cr, 5, 5, 140, 50, 14, pal::matcha, 3);
                 TextStyle st;
                 st.size = fitSize(cr, "購入済み", 28, 120);
                 st.fill = pal::rice, st.weight = 1.8;
                 text(cr, "購入済み", 75, 31, st);
               }});
  static const char* btabs[] = {"", "そうび", "ざいりょう", "どうぐ", "小判"};
  static const Rgb bcol[] = {pal::soy, pal::soy, pal::matcha, pal::kinako, pal::lantern};
  for (int n = 1; n <= 4; ++n) {
    Picture p{
        "image/shop/btab" + std::to_string(n) + ".png", 150, 70, 1, 0, true, [n](cairo_t* cr, int) {
          tab(cr, 150, 70, btabs[n], bcol[n]);
        }};
    m.push_back(p);
  }
  static const char* stabs[] = {"", "屋台", "しちりん", "箱セット", "枠", "両替", "小判"};
  for (int k = 1; k <= 6; ++k)
    m.push_back(
        {"image/shop/stab" + std::to_string(k) + ".png", 130, 56, 1, 0, true,
         [k](cairo_t* cr, int) { tab(cr, 130, 56, stabs[k], k <= 3 ? pal::wood : pal::lantern); }});
  addGoods(m);
}

}  // namespace kp::gen
