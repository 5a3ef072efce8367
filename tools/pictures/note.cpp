// Each kind's stock and notebook pictures: the fine form "normal.png", the ordinary form
// "bad.png", the silhouette "mada.png", the name plate "sname.png" and the two descriptions
// "text_n.png" and "text_b.png"; and the notebook screen's own pictures: the desk with the open
// book of the index and of a detail page, the entry frame, the new mark, the quality switch and
// the recipe hints.
#include <cmath>
#include <string>

#include "creature.h"
#include "kit.h"

namespace kp::gen {
namespace {

void portrait(cairo_t* cr, int kind, bool fine) {
  // The pose, at (65, 126) with a scale of 1.0 or 1.12, must match the one in silhouette, so that
  // both pictures of a kind line up.
  Look l;
  l.cook = fine ? Cook::Best : Cook::Meh;
  l.phase = 0.15;
  if (fine)
    l.eyes = Eyes::Happy, l.mouth = Mouth::Open;
  else
    l.eyes = Eyes::Dot, l.mouth = Mouth::Flat;
  // Kind 2 is burnt in both forms, so this has to come after the choice above; only the face still
  // tells fine from ordinary.
  if (kind == 2) l.cook = Cook::Burnt;
  drawCreature(cr, kind, 65, 126, isEvolved(kind) ? 1.0 : 1.12, l);
}

void silhouette(cairo_t* cr, int kind) {
  // The creature is drawn into a transparent group first, because only its coverage is wanted, not
  // its colours.
  cairo_push_group(cr);
  Look l;
  // A shadow would have coverage of its own and become part of the silhouette.
  l.shadow = false;
  drawCreature(cr, kind, 65, 126, isEvolved(kind) ? 1.0 : 1.12, l);
  // The popped pattern belongs to this function, which must destroy it after the mask.
  cairo_pattern_t* shape = cairo_pop_group(cr);
  color(cr, mix(pal::outline, pal::night, 0.3), 0.75);
  // Paints the flat colour wherever the group has coverage. Its alpha of 0.75 multiplies with the
  // group's, so solid parts of the creature come out 75 % opaque.
  cairo_mask(cr, shape);
  cairo_pattern_destroy(shape);
  TextStyle st;
  st.size = 40, st.fill = pal::rice, st.weight = 2;
  text(cr, "？", 65, 80, st);
}

void namePlate(cairo_t* cr, const std::string& name, Rgb plate) {
  outlinedRoundRect(cr, 3, 3, 154, 38, 14, plate, 2.5);
  TextStyle st;
  // As large as the plate holds: the stall and the stock show it at a quarter of its size.
  st.size = fitSize(cr, name, 30, 146);
  st.fill = pal::outline;
  st.weight = 1.4;
  text(cr, name, 80, 22, st);
}

Rgb plateColor(int kind) {
  // One tint per kind, shared by the name plate and the mat of the seed card. Kinds not listed,
  // such as 0, 1 or 21, fall through to plain rice, so a new kind works without an entry.
  switch (kind) {
    case 2:
      return hex(0xB8B0AC);
    case 3:
    case 23:
    case 28:
      return lighten(pal::anko, 0.6);
    case 4:
    case 7:
    case 27:
      return lighten(pal::matcha, 0.55);
    case 5:
    case 26:
      return lighten(pal::kinako, 0.45);
    case 9:
    case 8:
    case 29:
      return lighten(pal::soy, 0.6);
    case 10:
    case 24:
    case 22:
      return lighten(pal::sakura, 0.45);
    default:
      return pal::rice;
  }
}

// A seed card for the seed window and the pounding result: the dough ball on a round mat.
void seedCard(cairo_t* cr, int kind) {
  outlinedRoundRect(cr, 4, 4, 222, 250, 40, pal::cream, 4);
  // The mat is a step lighter than the kind's name plate, and has to be drawn before the dough
  // ball that sits on it.
  outlinedEllipse(cr, 115, 150, 84, 84, lighten(plateColor(kind), 0.2), 3);
  Look l;
  l.cook = Cook::Seed;
  l.phase = 0.3;
  drawCreature(cr, kind, 115, 222, 2.1, l);
  TextStyle st;
  // The name starts at 30 and shrinks until it fits 190 of the card's 222 px.
  st.size = fitSize(cr, kindShortName(kind), 30, 190);
  st.fill = pal::soy, st.weight = 1.6;
  text(cr, kindShortName(kind), 115, 36, st);
}

// What the notebook says about each kind: the fine form (taken at its best moment, or evolved)
// and the ordinary form (taken a little early or late).
std::string describe(int kind, bool fine) {
  // Each text is three lines broken by hand with '\n'. The breaks matter: description sizes the
  // whole text by its longest line, so one long line makes all three smaller.
  switch (kind) {
    case 0:
      return fine ? "つきたての ただの おもち。\nくるぽんに なるまえの\nすがた…なのかも？"
                  : "ただの おもち。\nやきかげんは いまひとつ。\nおしょうゆが ほしい。";
    case 1:
      // The two adjacent literals of the fine text join into one, so the space at the end of the
      // first separates the words on the third line.
      return fine ? "いちばん ふつうの くるぽん。\nもちごめだけで うまれる。\nこんがり やけて "
                    "ごきげん！"
                  : "いちばん ふつうの くるぽん。\nやきが あまくて\nちょっと ねむそう。";
    case 2:
      return fine ? "やきすぎて まっくろに\nなってしまった くるぽん。\nだれにも うれない…。"
                  : "やきすぎて まっくろに\nなってしまった くるぽん。\nすみっこで いじけている。";
    case 3:
      return fine ? "あんこを のせた くるぽん。\nあまい かおりで\nおきゃくさんに 大人気！"
                  : "あんこを のせた くるぽん。\nあんこが すこし\nかたよっている…。";
    case 4:
      return fine ? "はっぱを ねりこんだ くるぽん。\nよもぎの かおりが\nふんわり ただよう。"
                  : "はっぱを ねりこんだ くるぽん。\nちょっと にがみが\nつよく でちゃった。";
    case 5:
      return fine ? "きなこを まぶした くるぽん。\nこうばしくて\nやさしい あじが する。"
                  : "きなこを まぶした くるぽん。\nくしゃみを すると\nきなこが とびちる。";
    case 6:
      return fine ? "こめこで できた くるぽん。\nつるんと しろくて\nもちもち ぷるぷる。"
                  : "こめこで できた くるぽん。\nすこし かたくて\nぷるぷる しない…。";
    case 7:
      return fine
                 ? "まっちゃの くるぽん。\nほろにがい おとなの あじ。\nなかに あんこが かくれてる。"
                 : "まっちゃの くるぽん。\nにがみが つよすぎて\nしぶい かおを している。";
    case 8:
      return fine ? "のりを まいた くるぽん。\nおしょうゆの こげた かおりが\nたまらない！"
                  : "のりを まいた くるぽん。\nのりが しけって\nへにゃっと している。";
    case 9:
      return fine ? "あまからい タレが\nとろーり かかった くるぽん。\nくしに ささって ごきげん。"
                  : "みたらしの くるぽん。\nタレが たれすぎて\nべとべとに なっちゃった。";
    case 10:
      return fine ? "さくらいろの くるぽん。\nはっぱの しおけと あんこが\nよく あう はるの あじ。"
                  : "さくらいろの くるぽん。\nいろが すこし\nうすく なってしまった。";
    case 11:
      return fine ? "いちごが かくれた くるぽん。\nあまずっぱくて\nみんな だいすき！"
                  : "いちごが かくれた くるぽん。\nいちごが ちょっと\nはみだしている。";
    case 21:
      return fine ? "おわんに つかった くるぽん。\nふたりの くるぽんが\nとけあって うまれた。"
                  : "おわんに つかった くるぽん。\nおゆが ぬるくて\nすこし ふるえている。";
    case 22:
      return fine ? "さんしょくの だんごに\nなった くるぽん。\nみんな なかよし！"
                  : "さんしょくの だんごに\nなった くるぽん。\nならぶ じゅんばんで けんか中。";
    case 23:
      return fine ? "あんこに つつまれた\nおはぎの くるぽん。\nずっしり たべごたえ。"
                  : "あんこに つつまれた\nおはぎの くるぽん。\nかたちが すこし くずれた。";
    case 24:
      return fine ? "はなが さきほこった\nさくらの くるぽん。\nみているだけで しあわせ。"
                  : "はなが さきほこった\nさくらの くるぽん。\nはなびらが ちりかけ…。";
    case 25:
      return fine ? "うつわに もられた\nあんみつの くるぽん。\nきらきら ごうかな みため。"
                  : "うつわに もられた\nあんみつの くるぽん。\nみつが すこし たりない。";
    case 26:
      return fine ? "くしに ならんだ\nきびだんごの くるぽん。\nおともに したくなる。"
                  : "くしに ならんだ\nきびだんごの くるぽん。\nひとつ おちそう…。";
    case 27:
      return fine ? "はっぱと まっちゃの\nやさしい くるぽん。\nそばに いると いやされる。"
                  : "はっぱと まっちゃの\nやさしい くるぽん。\nきょうは おつかれぎみ。";
    case 28:
      return fine ? "あったかい おしるこに\nつかった くるぽん。\nこころまで ぽかぽか。"
                  : "あったかい おしるこに\nつかった くるぽん。\nちょっと さめちゃった。";
    // Any kind without a case above, 29 among them, gets this text.
    default:
      return fine ? "おぞうにに はいった\nくるぽん。おしょうがつの\nおめでたい すがた。"
                  : "おぞうにに はいった\nくるぽん。おだしが しみて\nふにゃふにゃ。";
  }
}

// A description on the page: dark ink, shrunk only if a line would leave the picture.
void description(cairo_t* cr, int kind, bool fine) {
  const std::string s = describe(kind, fine);
  TextStyle st;
  // The longest line may take 470 of the frame's 520 px, which leaves 25 px on either side. Text
  // is set at 32 or smaller, never larger.
  st.size = fitSize(cr, s, 32, 470);
  st.fill = pal::outline, st.weight = 1.2;
  // (260, 85) is the centre of the 520 × 170 frame; the gap of 1.32 sets the lines wider apart
  // than the default 1.25.
  text(cr, s, 260, 85, st, 1.32);
}

// The desk under the book: warm wood planks, lit from the lanterns above.
void desk(cairo_t* cr) {
  color(cr, hex(0xC99A62));
  cairo_paint(cr);
  // Eight seams, at y = 0, 120 and so on to 840, divide the 960 px desk into planks of equal
  // height.
  for (double y = 0; y < 960; y += 120) {
    cairo_rectangle(cr, 0, y, 640, 4);
    color(cr, pal::woodDark, 0.35);
    cairo_fill(cr);
  }
  // The glow comes after the seams, so it lightens them along with the wood.
  glow(cr, 320, 380, 520, pal::rice, 0.35);
}

// An open book lying on the desk, its spine down the middle; `lines` rules its pages.
void openBook(cairo_t* cr, double top, double bottom, bool lines) {
  contactShadow(cr, 320, bottom + 6, 300, 14, 0.35);
  // The cover reaches from x = 14 to 626 and the pages from 26 to 614, so 12 px of binding show at
  // either side.
  outlinedRoundRect(cr, 14, top - 6, 612, bottom - top + 16, 26, pal::anko, 4);
  for (int side = 0; side < 2; ++side) {
    // The pages span 26 to 318 and 322 to 614. The 4 px gap between them lies under the fold, a
    // band from 312 to 328 drawn later.
    const double x = side == 0 ? 26 : 322;
    outlinedRoundRect(cr, x, top, 292, bottom - top, 20, pal::paper, 3);
  }
  if (lines) {
    // Rules keep 18 px inside the edges of each page. They are gathered into one path and stroked
    // together after the loop.
    for (double y = top + 60; y < bottom - 20; y += 54) {
      cairo_move_to(cr, 44, y);
      cairo_line_to(cr, 300, y);
      cairo_move_to(cr, 340, y);
      cairo_line_to(cr, 596, y);
    }
    cairo_set_line_width(cr, 2);
    color(cr, pal::soy, 0.12);
    cairo_stroke(cr);
  }
  // The spine's soft fold.
  cairo_rectangle(cr, 312, top, 16, bottom - top);
  color(cr, pal::anko, 0.12);
  cairo_fill(cr);
  cairo_move_to(cr, 320, top + 4);
  cairo_line_to(cr, 320, bottom - 4);
  cairo_set_line_width(cr, 3);
  color(cr, pal::outline, 0.5);
  cairo_stroke(cr);
}

// A ribbon bookmark hanging from the top of the book.
void bookmark(cairo_t* cr, double x, double top) {
  cairo_new_path(cr);
  // The ribbon starts 10 px above the book's edge. Its two tips hang to top + 70 and the notch
  // between them reaches up to top + 56, so the cut is 14 px deep.
  cairo_move_to(cr, x - 14, top - 10);
  cairo_line_to(cr, x + 14, top - 10);
  cairo_line_to(cr, x + 14, top + 70);
  cairo_line_to(cr, x, top + 56);
  cairo_line_to(cr, x - 14, top + 70);
  cairo_close_path(cr);
  fillOutline(cr, pal::lantern, 2.5);
}

void indexBase(cairo_t* cr) {
  // The desk paints the whole frame and must come first. The label (y = 112 to 178) and the
  // counter plate (858 to 928) lie across the book's edges at 150 and 870, so they follow the
  // book.
  desk(cr);
  openBook(cr, 150, 870, false);
  bookmark(cr, 560, 150);
  // The title on a paper label across the top of both pages.
  outlinedRoundRect(cr, 170, 112, 300, 66, 18, pal::cream, 3);
  TextStyle st;
  st.size = 38, st.fill = pal::soy, st.weight = 2;
  text(cr, "くるぽん ずかん", 320, 145, st);
  // The page counter's own little plate on the desk.
  outlinedRoundRect(cr, 226, 858, 188, 70, 20, pal::cream, 3);
}

void detailBase(cairo_t* cr) {
  desk(cr);
  openBook(cr, 120, 920, false);
  bookmark(cr, 560, 120);
  // The creature's round mat, and the ruled lines the description is written on.
  glow(cr, 320, 300, 190, pal::kinako, 0.35);
  outlinedEllipse(cr, 320, 300, 170, 150, lighten(pal::kinako, 0.65), 3);
  outlinedEllipse(cr, 320, 300, 150, 130, lighten(pal::kinako, 0.8), 2);
  outlinedRoundRect(cr, 46, 496, 548, 160, 16, pal::rice, 2.5);
  for (double y = 496 + 54; y < 650; y += 53) {
    cairo_move_to(cr, 62, y);
    cairo_line_to(cr, 578, y);
  }
  cairo_set_line_width(cr, 2);
  color(cr, pal::soy, 0.15);
  cairo_stroke(cr);
  // The count, price and recipe rows.
  for (double y : {700.0, 760.0, 850.0}) {
    cairo_move_to(cr, 62, y + 26);
    cairo_line_to(cr, 578, y + 26);
  }
  dashedStroke(cr, 2, 8, 8, pal::soy, 0.3);
}

}  // namespace

void notePictures(Manifest& m) {
  for (int kind : allKinds()) {
    std::string dir = "image/note/" + std::to_string(kind) + "/";
    // These functions run later, when the picture is painted, so they hold their own copy of kind;
    // a reference to the loop variable would dangle by then.
    m.push_back({dir + "normal.png", 130, 130, 1, 0, true,
                 [kind](cairo_t* cr, int) { portrait(cr, kind, true); }});
    m.push_back({dir + "bad.png", 130, 130, 1, 0, true,
                 [kind](cairo_t* cr, int) { portrait(cr, kind, false); }});
    m.push_back({dir + "mada.png", 130, 130, 1, 0, true,
                 [kind](cairo_t* cr, int) { silhouette(cr, kind); }});
    m.push_back({dir + "sname.png", 160, 44, 1, 0, true, [kind](cairo_t* cr, int) {
                   namePlate(cr, kindShortName(kind), plateColor(kind));
                 }});
    // Only kinds 0 to 11 have a seed card; the higher numbers get just the notebook pictures.
    if (kind <= 11)
      m.push_back({"image/yaki/kp_window/moto" + std::to_string(kind) + ".png", 230, 261, 1, 0,
                   true, [kind](cairo_t* cr, int) { seedCard(cr, kind); }});
  }
  // The fine flag picks both the file name and the text: true gives text_n.png, false text_b.png.
  for (int kind : allKinds())
    for (bool fine : {false, true})
      m.push_back({"image/note/" + std::to_string(kind) + (fine ? "/text_n.png" : "/text_b.png"),
                   520, 170, 1, 0, true,
                   [kind, fine](cairo_t* cr, int) { description(cr, kind, fine); }});
  // The same size and plate as the sname.png pictures, so it can stand in the same place as a
  // name.
  m.push_back({"image/note/hatena.png", 160, 44, 1, 0, true,
               [](cairo_t* cr, int) { namePlate(cr, "？？？", hex(0xD8D0C8)); }});
  m.push_back({"image/note/mokuji_base.png", 640, 960, 1, 0, false,
               [](cairo_t* cr, int) { indexBase(cr); }});
  m.push_back(
      {"image/note/com_base.png", 640, 960, 1, 0, false, [](cairo_t* cr, int) { detailBase(cr); }});
  m.push_back({"image/note/mokuji_tham.png", 220, 200, 1, 0, true, [](cairo_t* cr, int) {
                 contactShadow(cr, 110, 192, 96, 6, 0.25);
                 outlinedRoundRect(cr, 4, 4, 212, 188, 26, pal::cream, 3);
                 outlinedEllipse(cr, 110, 84, 74, 64, lighten(pal::kinako, 0.6), 2);
               }});
  m.push_back({"image/note/new.png", 80, 44, 1, 0, true, [](cairo_t* cr, int) {
                 outlinedRoundRect(cr, 4, 4, 72, 36, 16, pal::lantern, 2.5);
                 softHighlight(cr, 36, 12, 24, 4, 0.4);
                 TextStyle st;
                 st.size = 22, st.fill = pal::rice, st.weight = 1.6;
                 text(cr, "NEW", 40, 22, st);
               }});
  m.push_back({"image/note/change.png", 172, 88, 1, 0, true, [](cairo_t* cr, int) {
                 woodPlaque(cr, 2, 2, 168, 84, "きりかえ", 30, pal::matcha);
               }});
  // Three hints that differ only in the number, which is copied into each function.
  for (int n = 1; n <= 3; ++n)
    m.push_back({"image/note/qes_" + std::to_string(n) + ".png", 420, 100, 1, 0, true,
                 [n](cairo_t* cr, int) {
                   paperTag(cr, 2, 2, 416, 96, "ヒント：ざいりょうは " + std::to_string(n) + "つ",
                            32, pal::kinako);
                 }});
}

}  // namespace kp::gen
