// Every sound of the game, one maker per file; each returns the raw mix, and the writer
// levels and trims it.
#pragma once
#include "synth.h"

namespace kp::gen::sound {

// ui_sounds.cpp: buttons, the shop, the title and the big moments.
Samples select();
Samples buy();
Samples start();
Samples lvup();
// The big moments: a creature's evolution, a new kind in the notebook, a request done, and
// what the story hands over.
Samples evolve();
Samples discovery();
Samples achieve();
Samples reward();

// grill_sounds.cpp: placing, tapping, collecting and feeding.
Samples get1();
Samples get2();
Samples pon();
Samples kpTouch();
Samples aaN();
Samples oh();

// tsuki_sounds.cpp: the pounding scene.
Samples tsuki1();
Samples tsuki2();
Samples tsuki3();
Samples tsukiStart();
Samples tsukiEnd();
Samples tsukiResult();

// music.cpp: the story music; its length is one exact loop.
Samples bgm();

}  // namespace kp::gen::sound
