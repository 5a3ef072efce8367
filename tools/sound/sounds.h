// Every sound of the game, one maker per file; each returns the raw mix, and the writer
// levels and trims it.
#pragma once
#include "synth.h"

namespace kp::gen::sound {

// ui_sounds.cpp: buttons, the shop and the title.
Samples select();
Samples buy();
Samples start();
Samples lvup();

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
