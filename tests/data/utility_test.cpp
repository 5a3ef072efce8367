// `explode`, the wanted text of requests and the 1-based lists.
#include <gtest/gtest.h>

#include "data/extension_function.h"
#include "data/records.h"

namespace kp {
namespace {

using Pieces = std::vector<std::string>;

// The separator is taken as plain text, not a pattern: ".*" splits "a.*b.c" only where those two
// characters stand. Neighbouring or lone separators leave empty pieces, and an empty separator
// leaves the text whole.
TEST(DataUtilityTest, ExplodeSplitsAtEveryLiteralSeparator) {
  EXPECT_EQ(data::explode("_", "10_1"), (Pieces{"10", "1"}));
  EXPECT_EQ(data::explode("_", "kurupon"), (Pieces{"kurupon"}));
  EXPECT_EQ(data::explode("_", "a__b"), (Pieces{"a", "", "b"}));
  EXPECT_EQ(data::explode("_", "_"), (Pieces{"", ""}));
  EXPECT_EQ(data::explode(".*", "a.*b.c"), (Pieces{"a", "b.c"}));
  EXPECT_EQ(data::explode("", "ab"), (Pieces{"ab"}));
}

TEST(DataUtilityTest, WantedTextNamesKindAndQuality) {
  EXPECT_EQ(data::wantedText(10, 1), "10_1");
  EXPECT_EQ(data::parseWanted("4_2"), (data::Wanted{4, 2}));
  EXPECT_EQ(data::parseWanted("23_1"), (data::Wanted{23, 1}));
  // "4_3" and "15_1" have the right shape and fail on their values alone. The others fail on
  // shape: a missing or extra part, a leading space, a leading zero.
  for (const char* bad : {"4_3", "15_1", "4", "4_2_1", " 4_2", "04_2", "_2", ""}) {
    EXPECT_FALSE(data::parseWanted(bad)) << bad;
  }
}

TEST(DataUtilityTest, OneBasedListsRefuseIndexZeroAndPastTheEnd) {
  data::List1<int> list{10, 20, 30};
  EXPECT_EQ(list.at1(1), 10);
  EXPECT_EQ(list.at1(3), 30);
  EXPECT_THROW(list.at1(0), std::out_of_range);
  EXPECT_THROW(list.at1(4), std::out_of_range);
  // Index 4 is one past the last of three elements, which insert1 takes as an append.
  list.insert1(4, 40);
  list.erase1(1);
  EXPECT_EQ(list, (data::List1<int>{20, 30, 40}));
  data::Flags flags;
  EXPECT_TRUE(flags.at1(62));
  EXPECT_FALSE(flags.at1(90));
  EXPECT_THROW(flags.at1(91), std::out_of_range);
}

}  // namespace
}  // namespace kp
