#pragma once
// The notebook as plain values: which kind each entry shows, its page and frame, its new mark,
// its look in the index, and what its detail page shows at a quality.
#include <cstdint>
#include <string>
#include <vector>

#include "data/catalog.h"
#include "data/records.h"

namespace kp::note {

// Entries of the notebook, six to an index page. Entries 1..11 show kinds 1..11, entries
// 12..21 the evolved kinds 21..30; an entry whose kind has no catalogue record is left blank.
inline constexpr int kEntries = 21;
inline constexpr int kPerPage = 6;
inline constexpr int kPages = (kEntries - 1) / kPerPage + 1;

constexpr int kindOf(int entry) {
  return entry <= 11 ? entry : entry + 9;
}
// The entry shown by frame 1..6 of index page 1..kPages.
constexpr int entryAt(int page, int frame) {
  return frame + kPerPage * (page - 1);
}
// The flag that is set once the entry has been opened; its mark shows while it is false.
constexpr int newFlag(int entry) {
  return 60 + entry;
}

// The burnt kind: known from the start, and shown without price or recipe.
inline constexpr int kBurntKind = 2;

bool inCatalogue(const data::KpData& kp, int entry);
bool showsNewMark(const data::Flags& flags, const data::Note& note, int entry);

// An entry's picture and name plate on the index.
struct IndexLook {
  std::string picture;
  std::string plate;
};
IndexLook indexLook(const data::Note& note, int entry);

// The quality a detail page opens on: 1 when only the ordinary form is known, else 2.
int firstQuality(const data::NoteEntry& e);
// Whether the detail offers the switch between the two qualities.
constexpr bool offersSwitch(const data::NoteEntry& e) {
  return e.state == 3;
}

// What a detail page shows for a kind at a quality.
struct Detail {
  bool known = false;
  // Known kinds: the picture, the description, how many were collected and the price, all at
  // the shown quality, and the recipe's ingredient pictures, base first.
  std::string picture, text;
  std::int64_t count = 0;
  int price = 0;
  std::vector<std::string> recipe;
  // Unknown kinds: the silhouette and, for a kind a recipe makes, the hint of how many
  // ingredients it takes ("" when there is none).
  std::string silhouette, hint;
};
Detail detail(const data::KpData& kp, const data::Note& note, int entry, int quality);

}  // namespace kp::note
