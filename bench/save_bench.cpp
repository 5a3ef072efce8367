// Saving: the frame that commits a unit of four keys, with the writer's thread and written at
// once on the same disk, beside its floor (encoding the four keys); and how many fsync calls a
// suspend, one key and a unit cost, and the game's own stall moves, arrivals and collections.
#include <benchmark/benchmark.h>

#include "../tests/support/game_screen_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/codec.h"
#include "data/save_store.h"
#include "grill/proc_game_yaki.h"
#include "platform/files.h"
#include "stall/yatai_layout.h"
#include "support/temp_dir.h"

namespace kp::data {
namespace {

constexpr std::int64_t kNow = 1'800'000'000;
// What the game screen writes when the game is suspended or ends.
const KeySet kSuspendKeys{Key::kurupon, Key::player, Key::yatai, Key::moto};

void quiet(std::string_view) {}

// A save well into a game: a full grill, a long stock, a stocked stall, many seed kinds.
void fillSave(SaveData& d) {
  for (int i = 1; i <= 12; ++i) {
    GrillSlot& s = d.kurupon.at1(static_cast<std::size_t>(i));
    s.flg = true;
    s.type = 1 + i % 11;
    s.name = SlotName::folder("kurupon");
    s.state = 2;
    for (int k = 0; k <= 6; ++k) s.time[k] = static_cast<double>(kNow) + 9.25 * k;
  }
  for (int kind = 0; kind <= 11; ++kind) {
    d.player.stock.push({kind, 1, 20});
    d.player.stock.push({kind, 2, 7});
    d.moto[kind] = MotoEntry{kind, 12};
  }
  d.player.stockNum = 30;
  d.player.yataiNum = 6;
  for (int i = 1; i <= 6; ++i) d.yatai.kurupon.push(StockEntry{i, 2, 10});
}

// Every key of the suspend changed, as after a sale and a tap on the grill.
void changeAll(SaveData& d, int i) {
  d.player.money = i;
  d.kurupon.at1(1).time[0] = static_cast<double>(kNow + i);
  d.yatai.raikyaku = i;
  d.moto[1].num = i;
}

// A documents directory of its own on the machine's disk.
struct DiskDocs {
  kp::test::TempDir temp{"kp-bench"};
  std::filesystem::path dir = temp.path();
  std::unique_ptr<platform::DirFiles> files =
      std::make_unique<platform::DirFiles>(dir / "documents", dir, dir);
};

void commitFourKeys(benchmark::State& state, SaveStore::Writing writing) {
  DiskDocs docs;
  SaveStore store(*docs.files, quiet, writing);
  store.traceSaves = false;
  store.startUp(kNow);
  fillSave(store.data);
  store.commit(kSuspendKeys);
  store.flush();
  int i = 0;
  for (auto _ : state) {
    changeAll(store.data, ++i);
    benchmark::DoNotOptimize(store.commit(kSuspendKeys));
  }
  store.flush();  // after the timed loop
}

// The frame's part with the writer's thread: encode, compare, queue.
void BM_CommitFourKeyUnitOffTheFrame(benchmark::State& state) {
  commitFourKeys(state, SaveStore::Writing::background);
}
BENCHMARK(BM_CommitFourKeyUnitOffTheFrame)->Unit(benchmark::kMicrosecond);

// The same unit written before the call returns: journal, four files and their fsync calls.
void BM_CommitFourKeyUnitOnTheFrame(benchmark::State& state) {
  commitFourKeys(state, SaveStore::Writing::immediate);
}
BENCHMARK(BM_CommitFourKeyUnitOnTheFrame)->Unit(benchmark::kMicrosecond);

// The floor of either: encoding the four keys as the store writes them.
void BM_EncodeFourKeysFloor(benchmark::State& state) {
  SaveData d;
  d.player = defaultPlayer(kNow);
  fillSave(d);
  int i = 0;
  for (auto _ : state) {
    changeAll(d, ++i);
    std::size_t size = 0;
    for (const auto& j : {toJson(d.kurupon), toJson(d.player), toJson(d.yatai), toJson(d.moto)}) {
      size += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
    }
    benchmark::DoNotOptimize(size);
  }
}
BENCHMARK(BM_EncodeFourKeysFloor)->Unit(benchmark::kMicrosecond);

// Files in memory that count the fsync calls made on them.
class CountingFiles : public platform::Files {
 public:
  int fsyncs = 0;
  std::optional<std::string> read(platform::Dir d, const std::string& n) override {
    return inner_.read(d, n);
  }
  bool exists(platform::Dir d, const std::string& n) override { return inner_.exists(d, n); }
  bool writeUnsynced(platform::Dir d, const std::string& n, const std::string& t) override {
    return inner_.writeUnsynced(d, n, t);
  }
  bool syncFile(platform::Dir d, const std::string& n) override {
    ++fsyncs;
    return inner_.syncFile(d, n);
  }
  bool renameUnsynced(platform::Dir d, const std::string& f, const std::string& t) override {
    return inner_.renameUnsynced(d, f, t);
  }
  bool syncDir(platform::Dir d) override {
    ++fsyncs;
    return inner_.syncDir(d);
  }
  bool remove(platform::Dir d, const std::string& n) override { return inner_.remove(d, n); }

 private:
  platform::MemFiles inner_;
};

// The fsync calls of each kind of save, as counters (the time is not the point).
void BM_FsyncCalls(benchmark::State& state) {
  CountingFiles files;
  SaveStore store(files, quiet);
  store.traceSaves = false;
  store.startUp(kNow);
  fillSave(store.data);
  store.commit(kSuspendKeys);
  int i = 0;
  auto count = [&](auto&& change, auto&& save) {
    change(++i);
    const int before = files.fsyncs;
    save();
    return static_cast<double>(files.fsyncs - before);
  };
  auto nothing = [](int) {};
  auto grill = [&](int n) { store.data.kurupon.at1(1).time[0] = static_cast<double>(kNow + n); };
  auto all = [&](int n) { changeAll(store.data, n); };
  // The game screen's suspend writes its four keys one by one today.
  auto suspendKeyByKey = [&] {
    for (Key k : {Key::kurupon, Key::player, Key::yatai, Key::moto}) store.save(k);
  };
  auto suspendAsUnit = [&] { store.commit(kSuspendKeys); };
  auto arrival = [&](int n) { store.data.yatai.nTime = kNow + n; };
  auto sale = [&](int n) {
    store.data.yatai.raikyaku = n;
    store.data.player.money = n;
  };
  for (auto _ : state) {
    state.counters["suspend_nothing_changed"] = count(nothing, suspendKeyByKey);
    state.counters["suspend_grill_changed"] = count(grill, suspendKeyByKey);
    state.counters["suspend_all_changed_key_by_key"] = count(all, suspendKeyByKey);
    state.counters["suspend_all_changed_as_unit"] = count(all, suspendAsUnit);
    state.counters["one_key"] = count(grill, [&] { store.save(Key::kurupon); });
    // What every arrival wrote before the game learnt to skip a closed stall's.
    state.counters["stall_record_alone"] = count(arrival, [&] { store.save(Key::yatai); });
    state.counters["sale_as_unit"] = count(sale, [&] { store.commit({Key::yatai, Key::player}); });
  }
}
BENCHMARK(BM_FsyncCalls)->Iterations(1);

// The same count for what the game itself does: a unit carried onto the stall, a customer
// arriving at a closed stall and at an open one, and a creature collected at its best.
struct CountedGame {
  CountingFiles files;
  test::GameScreenFixture f;
  CountedGame() {
    test::memorySave(*f.gm, files, f.t.clock.wallSeconds());
    auto& d = f.data();
    d.player.state = 3;
    d.flags.at1(2) = true;  // past the stall's talk
  }
  std::int64_t now() const { return f.t.clock.wallSeconds(); }
  template <class F>
  double fsyncsOf(F&& action) {
    const int before = files.fsyncs;
    action();
    return static_cast<double>(files.fsyncs - before);
  }
};

void BM_FsyncCallsInTheGame(benchmark::State& state) {
  const stall::Layout lay;
  for (auto _ : state) {
    {
      CountedGame g;
      g.f.player().stock = {{1, 2, 3}};
      g.f.make().initDraw(GameState::yatai);
      state.counters["stall_move"] =
          g.fsyncsOf([&] { g.f.drag(lay.thumbX(1), lay.stockRowY(), 160, 300); });
    }
    for (const bool open : {false, true}) {
      CountedGame g;
      if (open) {
        g.f.data().yatai.kurupon.push(StockEntry{1, 2, 3});
        g.f.data().yatai.state = 1;
        g.f.data().yatai.nTime = g.now() + 9;
      }
      g.f.make().initDraw(GameState::yatai);
      g.f.data().yatai.nTime = g.now() - 1;
      state.counters[open ? "arrival_stall_open" : "arrival_stall_closed"] =
          g.fsyncsOf([&] { g.f.frame(); });
    }
    {
      CountedGame g;
      GrillSlot& slot = g.f.data().kurupon.at1(6);
      slot.flg = true;
      slot.type = 1;
      slot.name = SlotName::folder("kurupon");
      slot.state = 4;
      for (int k = 0; k <= 6; ++k)
        slot.time[k] = static_cast<double>(g.now() + (k <= 4 ? -60 : 600));
      g.f.make().initDraw(GameState::yaki);
      auto& grill = *g.f.gsm->screenAs<GrillScreen>(GameState::yaki);
      const auto& main = grill.view(Slot::fromOneBased(6)).main;
      const platform::TouchEvent touch{platform::TouchPhase::began, main->x,
                                       main->y - 0.3f * main->height() * main->yScale};
      state.counters["collect_a_discovery"] = g.fsyncsOf([&] { grill.yakiPushCheck(&touch); });
    }
  }
}
BENCHMARK(BM_FsyncCallsInTheGame)->Iterations(1);

}  // namespace
}  // namespace kp::data
