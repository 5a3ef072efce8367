// A grill left for a while is settled by its rules before its creatures are drawn: every slot
// lands where the frame-by-frame catch-up left it, with the same draws, and only the sheets of
// the states the creatures end in are ever loaded.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../support/game_screen_fixture.h"
#include "data/data_kurupon.h"
#include "grill/grill_rules.h"
#include "grill/proc_game_yaki.h"

namespace kp {
namespace {

constexpr std::int64_t kT0 = 1'800'000'000;
constexpr int kFramesAfter = 3;  // frames looked at once the catch-up is over, within the burst

// Twelve kinds placed two seconds apart, the last first: pairs that evolve (1 and 1, 4 and 7,
// 5 and 6, 10 and 10), a 3 that can join an evolved 21, and kinds with no partner.
data::Grill mixedGrill(const data::KpData& kp, std::int64_t newest) {
  static constexpr int kKinds[data::kGrillSlots] = {1, 1, 3, 6, 4, 7, 5, 6, 10, 10, 8, 3};
  data::Grill g;
  platform::Random jitter(11);
  const grill::Draw draw = platform::drawFrom(jitter);
  for (const data::Slot slot : data::grillSlots()) {
    const int kind = kKinds[slot.index()];
    const data::KindRecord* record = data::kindRecord(kp, kind);
    grill::placeSeed(g.at(slot), kind, *record,
                     newest - 2 * static_cast<std::int64_t>(slot.index()), draw);
  }
  return g;
}

// The catch-up as frames ran it, one state per slot and frame with its evolution tries and idle
// draws: the frames that begin with a slot due (at least `first` frames), then `after` more.
void framesOneStateEach(data::Grill& g, platform::Random& random, const data::Flags& flags,
                        std::int64_t now, grill::SettledGrill& look, int first, int after) {
  const grill::Draw draw = platform::drawFrom(random);
  const auto oneFrame = [&] {
    for (const data::Slot slot : data::grillSlots()) {
      if (!g.at(slot).flg) continue;
      grill::SettledSlot& s = look.at(slot);
      if (grill::advanceSlot(g, slot.number(), now, flags, draw).moved()) {
        s.mainShown = true;
        s.canIdle = grill::hasIdleSprite(g.at(slot).state);
      }
      if (g.at(slot).flg && s.canIdle && grill::idleStarts(g.at(slot).state, s.mainShown, draw))
        s.mainShown = false;
    }
  };
  const auto anyDue = [&] {
    return std::any_of(g.begin(), g.end(), [now](const auto& s) { return grill::due(s, now); });
  };
  for (int n = 0; n < first || anyDue(); ++n) oneFrame();
  for (int n = 0; n < after; ++n) oneFrame();
}

struct SettleGame {
  test::GameScreenFixture f;
  std::set<std::string> loaded;  // creature sheets asked of the pictures

  SettleGame() {
    f.t.textures.sizeOf = [this](const std::string& asset) {
      if (asset.starts_with("image/kurupon/")) loaded.insert(asset);
      return test::FakeTextures::Size{40, 52};
    };
    f.data().flags.at1(10) = true;  // evolution unlocked
    // No random request comes after the absence to share the draws of the grill.
    f.data().player.rndOnegai = data::RndOnegai{kT0 + 100LL * 365 * 24 * 3600, 150};
    f.make();
  }
  GrillScreen& screen() { return *f.gsm->screenAs<GrillScreen>(GameState::yaki); }
  // The creature sheets the slots' sprites show now.
  std::set<std::string> shownSheets() {
    std::set<std::string> out;
    for (const data::Slot slot : data::grillSlots()) {
      const auto& v = screen().view(slot);
      for (const platform::DisplayObject* o :
           {v.main.get(), static_cast<platform::DisplayObject*>(v.tap.get()),
            static_cast<platform::DisplayObject*>(v.idle.get())}) {
        const auto* sp = dynamic_cast<const platform::Sprite*>(o);
        if (sp && !sp->removed() && sp->file.starts_with("image/kurupon/")) out.insert(sp->file);
      }
    }
    return out;
  }
};

void expectSameGrill(const data::Grill& got, const data::Grill& want, const std::string& what) {
  for (const data::Slot slot : data::grillSlots()) {
    const auto& a = got.at(slot);
    const auto& b = want.at(slot);
    EXPECT_EQ(a.flg, b.flg) << what << ", slot " << slot.number();
    if (!a.flg || !b.flg) continue;
    EXPECT_EQ(a.state, b.state) << what << ", slot " << slot.number();
    EXPECT_EQ(a.type, b.type) << what << ", slot " << slot.number();
    EXPECT_EQ(a.time, b.time) << what << ", slot " << slot.number();
  }
}

constexpr std::int64_t kAways[] = {25, 40, 3600, 7 * 24 * 3600};

TEST(GrillSettleTest, EnteringAfterAnAbsenceLandsWhereTheFramesDidAndLoadsOnlyWhatIsShown) {
  for (const std::int64_t away : kAways) {
    for (const std::uint64_t seed : {3u, 8u, 21u}) {
      SettleGame g;
      const std::string what = "away " + std::to_string(away) + " s, seed " + std::to_string(seed);
      g.f.t.clock.setWall(kT0 + away);
      g.f.data().kurupon = mixedGrill(g.f.data().kpData, kT0);
      g.f.t.random.seed(seed);

      data::Grill want = g.f.data().kurupon;
      platform::Random random = g.f.t.random;
      grill::SettledGrill look;
      for (const data::Slot slot : data::grillSlots()) {
        grill::repairSlot(want.at(slot), kT0 + away);
        grill::catchUp(want.at(slot), kT0 + away);
        look.at(slot).canIdle = grill::hasIdleSprite(want.at(slot).state);
        look.at(slot).mainShown = true;
      }
      framesOneStateEach(want, random, g.f.data().flags, kT0 + away, look, 0, kFramesAfter);

      g.f.gsm->initDraw(GameState::yaki);
      EXPECT_EQ(g.loaded, g.shownSheets()) << what;
      for (int i = 0; i < kFramesAfter; ++i) g.f.frame();
      expectSameGrill(g.f.data().kurupon, want, what);
      EXPECT_EQ(g.f.t.random.range(1, 1 << 30), random.range(1, 1 << 30)) << what;
    }
  }
}

TEST(GrillSettleTest, TheFirstFrameAfterAResumeLandsWhereTheFramesDidAndLoadsOnlyWhatIsShown) {
  for (const std::int64_t away : kAways) {
    for (const std::uint64_t seed : {3u, 8u, 21u}) {
      SettleGame g;
      const std::string what = "away " + std::to_string(away) + " s, seed " + std::to_string(seed);
      g.f.t.clock.setWall(kT0);
      g.f.data().kurupon = mixedGrill(g.f.data().kpData, kT0);
      g.f.gsm->initDraw(GameState::yaki);
      g.f.t.random.seed(seed);
      g.loaded.clear();

      data::Grill want = g.f.data().kurupon;
      platform::Random random = g.f.t.random;
      grill::SettledGrill look;
      for (const data::Slot slot : data::grillSlots()) {
        const auto& v = g.screen().view(slot);
        look.at(slot).canIdle = v.main && v.idle;
        look.at(slot).mainShown = v.main && v.main->isVisible;
      }
      // The first frame after the return takes the frames that are due.
      framesOneStateEach(want, random, g.f.data().flags, kT0 + away, look, 1, kFramesAfter - 1);

      g.f.t.clock.setWall(kT0 + away);
      g.f.frame();
      std::set<std::string> shown = g.shownSheets();
      for (const auto& sheet : g.loaded)
        EXPECT_TRUE(shown.contains(sheet)) << what << ": " << sheet;
      for (int i = 1; i < kFramesAfter; ++i) g.f.frame();
      expectSameGrill(g.f.data().kurupon, want, what);
      EXPECT_EQ(g.f.t.random.range(1, 1 << 30), random.range(1, 1 << 30)) << what;
    }
  }
}

}  // namespace
}  // namespace kp
