// Synthesises every sound of the game and writes it under "sound/".
#include <cstdio>
#include <filesystem>

#include "../generate.h"
#include "sounds.h"

namespace kp::gen {

bool generateSounds(const std::filesystem::path& out) {
  using namespace sound;
  struct Entry {
    const char* path;
    Samples (*make)();
    bool loop;
  };
  const Entry entries[] = {
      {"sound/select.wav", select, false},
      {"sound/buy.wav", buy, false},
      {"sound/start.wav", start, false},
      {"sound/lvup.wav", lvup, false},
      {"sound/get1.wav", get1, false},
      {"sound/get2.wav", get2, false},
      {"sound/pon.wav", pon, false},
      {"sound/kp_touch.wav", kpTouch, false},
      {"sound/a-n.wav", aaN, false},
      {"sound/oh-.wav", oh, false},
      {"sound/tsuki1.wav", tsuki1, false},
      {"sound/tsuki2.wav", tsuki2, false},
      {"sound/tsuki3.wav", tsuki3, false},
      {"sound/tsuki_start.wav", tsukiStart, false},
      {"sound/tsuki_end.wav", tsukiEnd, false},
      {"sound/tsuki_result.wav", tsukiResult, false},
      {"sound/bgm.wav", bgm, true},
  };
  for (const Entry& e : entries) {
    Samples s = e.make();
    if (s.empty()) {
      std::fprintf(stderr, "gen_assets: %s came out empty\n", e.path);
      return false;
    }
    // The music must not fade: its ends meet when it loops.
    if (!e.loop) fadeEdges(s, 0.002, 0.015);
    normalise(s, -3.0);
    if (!writeWav(out / e.path, s)) {
      std::fprintf(stderr, "gen_assets: cannot write %s\n", (out / e.path).string().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace kp::gen
