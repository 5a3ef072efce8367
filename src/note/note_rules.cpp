/*
 * Turns entry numbers and the saved records into picture paths, counts and prices, and changes
 * none of the records it reads. An entry is first mapped to its kind; the note map then chooses
 * between the found and the unfound look, a kind missing from it counting as unfound. The look
 * functions do no range check of their own, so callers test inCatalogue first.
 */
#include "note/note_rules.h"

namespace kp::note {

namespace {

std::string folder(int kind) {
  return "image/note/" + std::to_string(kind) + "/";
}

const data::NoteEntry* noteOf(const data::Note& note, int kind) {
  const auto it = note.find(kind);
  return it == note.end() ? nullptr : &it->second;
}

// Null covers both a kind without a record and a record without zairyo. The pointer looks into kp.
const data::List1<int>* recipeOf(const data::KpData& kp, int kind) {
  const auto it = kp.kinds.find(kind);
  if (it == kp.kinds.end() || !it->second.zairyo) return nullptr;
  return &*it->second.zairyo;
}

// The hints are drawn for recipes of one to three ingredients.
constexpr std::size_t kMaxHint = 3;

}  // namespace

bool inCatalogue(const data::KpData& kp, int entry) {
  return entry >= 1 && entry <= kEntries && kp.kinds.contains(kindOf(entry));
}

bool showsNewMark(const data::Flags& flags, const data::Note& note, int entry) {
  if (entry < 1 || entry > kEntries) return false;
  return !flags.at1(newFlag(entry)) && noteOf(note, kindOf(entry)) != nullptr;
}

IndexLook indexLook(const data::Note& note, int entry) {
  const int kind = kindOf(entry);
  const std::string dir = folder(kind);
  // Tested before the lookup, so this kind needs no note record to show its picture.
  if (kind == kBurntKind) return {dir + "normal.png", dir + "sname.png"};
  const data::NoteEntry* e = noteOf(note, kind);
  if (e == nullptr) return {dir + "mada.png", "image/note/hatena.png"};
  return {dir + (e->state == 2 ? "bad.png" : "normal.png"), dir + "sname.png"};
}

int firstQuality(const data::NoteEntry& e) {
  return e.state == 2 ? 1 : 2;
}

Detail detail(const data::KpData& kp, const data::Note& note, int entry, int quality) {
  const int kind = kindOf(entry);
  const std::string dir = folder(kind);
  Detail d;
  const data::NoteEntry* e = noteOf(note, kind);
  // Kinds from 21 up get neither hint nor recipe: entry 12 is kind 21.
  const data::List1<int>* recipe = kind < 21 ? recipeOf(kp, kind) : nullptr;
  if (e == nullptr) {
    d.silhouette = dir + "mada.png";
    if (recipe != nullptr && !recipe->empty() && recipe->size() <= kMaxHint)
      d.hint = "image/note/qes_" + std::to_string(recipe->size()) + ".png";
    return d;
  }
  const bool fine = quality == 2;
  d.known = true;
  d.picture = dir + (fine ? "normal.png" : "bad.png");
  d.text = dir + (fine ? "text_n.png" : "text_b.png");
  // The slots run opposite to the qualities: quality 2 reads slot 1, quality 1 slot 2. The price
  // below is indexed by the quality itself.
  d.count = e->num.at1(fine ? 1 : 2);
  if (kind != kBurntKind) {
    const auto it = kp.kinds.find(kind);
    if (it != kp.kinds.end() && it->second.money.has1(static_cast<std::size_t>(quality)))
      d.price = it->second.money.at1(static_cast<std::size_t>(quality));
    if (recipe != nullptr) {
      // The list counts from 1: a recipe of 4 and 7 gives base4.png, then aji7.png.
      for (std::size_t j = 1; j <= recipe->size(); ++j)
        d.recipe.push_back("image/mochitsuki/select/" + std::string(j == 1 ? "base" : "aji") +
                           std::to_string(recipe->at1(j)) + ".png");
    }
  }
  return d;
}

}  // namespace kp::note
