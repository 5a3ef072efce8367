// One frame of a grill-like scene: 12 animated sprites, 20 walking sprites, 40 running tweens
// and 30 images and texts. Measures the frame's logic through the display list and animation
// system, and its drawing through the display list against the same draws made directly.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/anim.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_textures.h"
#include "platform/stage.h"
#include "support/temp_dir.h"

namespace kp::platform {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// color is 0xAARRGGBB, the pixel layout of the ARGB8888 surfaces it fills. asset is a relative
// path, used under both the generated directory and the temporary one.
struct Picture {
  const char* asset;
  int width, height;
  Uint32 color;
};

// The generated pictures when this build made them, else stand-ins of the same size.
constexpr Picture kPictures[] = {
    {"image/frame.png", 640, 960, 0xFF8A5A3Cu},
    {"image/ui/navi/navi_ss.png", 510, 255, 0xFFE8B4C8u},  // 3 frames of 170 x 255
    {"image/ui/click1.png", 1190, 170, 0xC0FFFFFFu},       // 7 frames of 170 x 170
    {"image/ui/yes.png", 172, 88, 0xFF60A040u},
    {"image/ui/no.png", 172, 88, 0xFFA04040u},
    {"image/ui/back.png", 120, 120, 0xFF4060A0u},
    {"image/ui/window.png", 560, 340, 0xE0FFF8E8u},
};

std::filesystem::path benchAssets() {
  // One directory for the whole run, removed when the program ends.
  static const kp::test::TempDir temp("kp-display-bench");
  const auto& dir = temp.path();
  const std::filesystem::path generated = KP_DEFAULT_ASSETS;
  for (const auto& p : kPictures) {
    const auto out = dir / p.asset;
    std::filesystem::create_directories(out.parent_path());
    std::error_code ec;
    // The error_code form makes a failed lookup count as a missing picture instead of throwing.
    if (std::filesystem::exists(generated / p.asset, ec)) {
      std::filesystem::copy_file(generated / p.asset, out,
                                 std::filesystem::copy_options::overwrite_existing, ec);
      if (!ec) continue;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, p.color);
    // A darker inner box, so sampled frames differ.
    SDL_Rect inner{p.width / 8, p.height / 8, p.width * 3 / 4, p.height * 3 / 4};
    // The mask keeps alpha and clears the top bit of each colour channel: 0xFF8A5A3C becomes
    // 0xFF0A5A3C, while channels below 0x80 stay as they are.
    SDL_FillRect(s, &inner, p.color & 0xFF7F7F7Fu);
    IMG_SavePNG(s, out.string().c_str());
    SDL_FreeSurface(s);
  }
  return dir;
}

// A software canvas at the default window size with the scene on its stage.
struct Scene {
  // The surface and renderer are raw SDL handles, freed by hand in the destructor; the smart
  // pointers after them hold what is built on top.
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlTextures> textures;
  std::unique_ptr<SdlRenderer> drawer;
  std::unique_ptr<Stage> stage;
  std::unique_ptr<Animator> anim;
  Scope scope;  // the bobbing runs as long as the scene
  std::vector<SpritePtr> walkers;
  // Scene time in milliseconds, moved on by logic() alone, so the animation does not depend on how
  // fast the machine runs.
  double now = 0;

  Scene() {
    // No SDL subsystem is started: the software renderer draws into the surface's memory and needs
    // no window. That memory is also what BM_DrawFrame compares.
    SDL_Init(0);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    textures = std::make_unique<SdlTextures>(renderer, benchAssets());
    drawer = std::make_unique<SdlRenderer>(renderer, *textures);
    stage = std::make_unique<Stage>(*textures);
    // Starts at 0 like now, so the tweens made in build() begin at the scene's own time zero.
    anim = std::make_unique<Animator>(0);
    build();
  }
  // Takes things down from user to used. SDL_DestroyRenderer also frees the renderer's textures,
  // so their owner must go first, and the surface must outlast the renderer that draws into it.
  // The explicit resets are needed because members would otherwise be destroyed only after this
  // body had freed both handles.
  ~Scene() {
    anim.reset();
    walkers.clear();
    stage.reset();
    drawer.reset();
    textures.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  // Tweens that run for ever: each leg starts the next one when it ends.
  void bob(const ObjectPtr& target, float y0, double time) {
    // First leg: 6 units up while fading to 0.6. The resting height y0 is handed from leg to leg
    // rather than read from the object, so repeated cycles cannot drift.
    TweenTo to;
    to.y = y0 - 6;
    to.alpha = 0.6f;
    // The callbacks capture this, so a Scene must stay at its address while its tweens run.
    anim->to(target, to, scope,
             {.time = time,
              .ease = easing::inOutQuad,
              .onComplete = [this, y0, time](const ObjectPtr& t) {
                TweenTo back;
                back.y = y0;
                back.alpha = 1;
                anim->to(t, back, scope,
                         {.time = time, .onComplete = [this, y0, time](const ObjectPtr& u) {
                            // Starts the cycle over after two legs, 2 * time in all. Each leg
                            // begins only when the one before has ended, so a target keeps one
                            // bobbing tween at a time and the load stays steady.
                            bob(u, y0, time);
                          }});
              }});
  }

  void build() {
    Group& root = stage->root();
    auto back = stage->newImage(&root, "image/frame.png");
    // Half scale brings the 640 by 960 picture to 320 by 480.
    back->x = 160, back->y = 240, back->setScale(0.5f);

    auto grill = stage->newGroup(&root);
    auto navi = stage->newSheet("image/ui/navi/navi_ss.png", 170, 255);
    for (int i = 0; i < 12; ++i) {
      auto s = stage->newSprite(grill.get(), navi, {"idle", 1, 3, 600, 0});
      // Four columns 70 apart and three rows 80 apart: i = 6 is column 2, row 1, at x 190, y 230.
      s->x = 50.0f + static_cast<float>(i % 4) * 70, s->y = 150.0f + static_cast<float>(i / 4) * 80;
      s->setScale(0.3f);
      s->play();
    }

    auto street = stage->newGroup(&root);
    auto walk = stage->newSheet("image/ui/click1.png", 170, 170);
    for (int i = 0; i < 20; ++i) {
      auto s = stage->newSprite(street.get(), walk, {"walk", 1, 7, 700, 0});
      s->x = static_cast<float>(i) * 16, s->y = 400.0f + static_cast<float>(i % 3) * 20;
      // Half walk the other way, mirrored.
      s->setScale(i % 2 == 0 ? 0.25f : -0.25f, 0.25f);
      s->play();
      // Kept in a list of their own because logic() moves these sprites by hand, without tweens.
      walkers.push_back(s);
    }

    auto ui = stage->newGroup(&root);
    const char* pics[] = {"image/ui/yes.png", "image/ui/no.png", "image/ui/back.png",
                          "image/ui/window.png"};
    // Gathers the candidates for tweens from the images, the texts and the grill's sprites.
    std::vector<ObjectPtr> bobbing;
    for (int i = 0; i < 20; ++i) {
      auto img = stage->newImage(ui.get(), pics[i % 4]);
      img->x = 20.0f + static_cast<float>(i % 10) * 30,
      img->y = 30.0f + static_cast<float>(i / 10) * 40;
      img->setScale(0.2f);
      // Turns images 1, 6, 11 and 16, which use four different pictures, so each picture is drawn
      // rotated once.
      if (i % 5 == 1) img->rotation = 15;
      bobbing.push_back(img);
    }
    for (int i = 0; i < 10; ++i) {
      auto t = stage->newText(ui.get(), {.text = i % 2 == 0 ? "くるぽん" : "おかね 1234 えん",
                                         .font = "TanukiMagic",
                                         .size = 10,
                                         .color = {0.2f, 0.1f, 0.05f, 1}});
      t->x = 60.0f + static_cast<float>(i % 5) * 50,
      t->y = 120.0f + static_cast<float>(i / 5) * 200;
      bobbing.push_back(t);
    }
    for (const auto& child : grill->children()) bobbing.push_back(child);
    // There are 20 images, 10 texts and 12 grill sprites, 42 candidates for 40 tweens. The index
    // therefore never wraps and no object gets two tweens that would fight over its y and alpha.
    for (std::size_t i = 0; i < 40; ++i) {
      const auto& target = bobbing[i % bobbing.size()];
      // Leg times run from 400 to 1843 ms in steps of 37, which spreads the ends and restarts over
      // many frames.
      bob(target, target->y, 400.0 + 37.0 * static_cast<double>(i));
    }
  }

  // The frame's logic as the platform runs it, less the game's own step.
  void logic(std::vector<DrawItem>& items) {
    // Time moves first, then walkers, tweens and sprite frames, and the draw items are gathered
    // last so that they show this frame's state.
    now += kFrameMs;
    stage->setNow(now);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      auto& w = *walkers[i];
      // The sign of xScale doubles as the walking direction, so mirrored sprites go left.
      w.x += w.xScale > 0 ? 0.75f : -0.75f;
      // A walker past 340 lands on exactly -20, which the next test does not catch, so it is not
      // thrown straight back.
      if (w.x > 340) w.x = -20;
      if (w.x < -20) w.x = 340;
    }
    anim->update(now);
    stage->advanceSprites(now);
    // Clearing keeps the vector's capacity, so a caller that passes the same list each frame
    // avoids growing it again.
    items.clear();
    stage->collect(items);
  }
};

// One scene and one list serve the whole run: each iteration is the next frame of a continuing
// animation, and building the scene is not timed.
void BM_FrameLogic(benchmark::State& state) {
  Scene scene;
  std::vector<DrawItem> items;
  for (auto _ : state) {
    scene.logic(items);
    benchmark::DoNotOptimize(items.data());
  }
  // Read after the loop, so both counters describe the last frame; they show whether the scene
  // still carries its intended load.
  state.counters["draws"] = static_cast<double>(items.size());
  state.counters["tweens"] = static_cast<double>(scene.anim->size());
}
BENCHMARK(BM_FrameLogic)->Unit(benchmark::kMicrosecond);

// The same frame drawn as the hand-written SDL calls a game without a display list would make:
// vertices and textures worked out beforehand, one SDL_RenderGeometry per quad.
struct DirectDraw {
  // Borrowed from the scene's textures, so the scene must outlive these records. Null means a
  // plain coloured quad.
  SDL_Texture* texture;
  SDL_Vertex v[4];
};

// Does all the matrix, texture and colour work once, outside the timing, which leaves only SDL
// calls for the direct drawing.
std::vector<DirectDraw> directDraws(Scene& scene, const std::vector<DrawItem>& items) {
  std::vector<DirectDraw> out;
  const Affine view = Letterbox::fit(640, 960).transform();
  for (const auto& it : items) {
    DirectDraw d{};
    // Adding 0.5 before the cast rounds to the nearest byte: alpha 0.6 becomes 153. Textures keep
    // white, which leaves their own colours unchanged.
    SDL_Color c{255, 255, 255, static_cast<Uint8>(it.alpha * 255 + 0.5f)};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (it.type == DrawItem::Type::texture) {
      d.texture = scene.textures->sdlTexture(it.texture.id);
      // Turns the source box from pixels into fractions of the sheet: a box 170 wide starting at
      // 170 in a 510-wide sheet spans u from 1/3 to 2/3.
      u0 = it.sx / it.texture.width, v0 = it.sy / it.texture.height;
      u1 = (it.sx + it.w) / it.texture.width, v1 = (it.sy + it.h) / it.texture.height;
    } else if (it.type == DrawItem::Type::text) {
      // Text uses its whole texture, so u and v stay 0 to 1; its colour and the item's alpha go
      // into the vertices.
      d.texture = scene.textures->text(*it.text).texture;
      const Color& tc = it.text->color;
      c = {static_cast<Uint8>(tc.r * 255 + 0.5f), static_cast<Uint8>(tc.g * 255 + 0.5f),
           static_cast<Uint8>(tc.b * 255 + 0.5f), static_cast<Uint8>(tc.a * it.alpha * 255 + 0.5f)};
    } else {
      d.texture = nullptr;
      c = {static_cast<Uint8>(it.color.r * 255 + 0.5f), static_cast<Uint8>(it.color.g * 255 + 0.5f),
           static_cast<Uint8>(it.color.b * 255 + 0.5f),
           static_cast<Uint8>(it.color.a * it.alpha * 255 + 0.5f)};
    }
    // The item's own transform applies first, then the fit to the 640 by 960 canvas.
    const Affine m = view * it.transform;
    const Point p[4] = {m.apply({0, 0}), m.apply({it.w, 0}), m.apply({it.w, it.h}),
                        m.apply({0, it.h})};
    // Same corner order as p: top left, top right, bottom right, bottom left. A different order
    // would twist the picture.
    const float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
    for (int k = 0; k < 4; ++k) d.v[k] = {{p[k].x, p[k].y}, c, {u[k], v[k]}};
    out.push_back(d);
  }
  return out;
}

void BM_DrawFrame(benchmark::State& state) {
  Scene scene;
  std::vector<DrawItem> items;
  // Thirty frames are 500 ms: the legs of 400, 437 and 474 ms have ended and turned back while the
  // longer ones still run. No logic runs after this, so items and the stage keep describing the
  // same frame.
  for (int i = 0; i < 30; ++i) scene.logic(items);  // into the middle of the animations
  const auto direct = directDraws(scene, items);
  // Two triangles that share the diagonal from corner 0 to corner 2.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_Renderer* r = scene.renderer;

  auto drawList = [&] {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    scene.stage->render(*scene.drawer);
    // SDL may queue draw calls; flushing makes the work happen inside the timed span and puts the
    // pixels in the surface before they are compared.
    SDL_RenderFlush(r);
  };
  auto drawDirect = [&] {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // One call per quad, without merging neighbours that share a texture.
    for (const auto& d : direct) SDL_RenderGeometry(r, d.texture, d.v, 4, kIndices, 6);
    SDL_RenderFlush(r);
  };

  // Both ways must make the same picture, or the comparison means nothing.
  const std::size_t bytes = static_cast<std::size_t>(scene.surface->pitch) * 960;
  drawList();
  // Copied because the direct drawing overwrites the same surface.
  std::vector<unsigned char> listPixels(static_cast<unsigned char*>(scene.surface->pixels),
                                        static_cast<unsigned char*>(scene.surface->pixels) + bytes);
  drawDirect();
  // Compares every byte, so a rounding difference of one in a single channel is enough to stop the
  // benchmark.
  if (std::memcmp(listPixels.data(), scene.surface->pixels, bytes) != 0) {
    state.SkipWithError("the display list and the direct calls drew different pictures");
    return;
  }

  using Clock = std::chrono::steady_clock;
  // The library times both drawings together as one iteration, so the separate figures have to be
  // summed here.
  std::chrono::duration<double, std::micro> listTime{0}, directTime{0};
  for (auto _ : state) {
    // Alternating within one iteration puts both under the same conditions.
    const auto t0 = Clock::now();
    drawList();
    const auto t1 = Clock::now();
    drawDirect();
    const auto t2 = Clock::now();
    listTime += t1 - t0;
    directTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["list_us"] = listTime.count() / n;
  state.counters["direct_us"] = directTime.count() / n;
  // Above 1 the display list is slower: 300 us against 200 us gives 1.5.
  state.counters["ratio"] = listTime.count() / directTime.count();
  state.counters["draws"] = static_cast<double>(direct.size());
}
// The unit applies to the library's own time column; the counters above stay in microseconds.
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kp::platform

// Supplies main, which runs the benchmarks registered in the linked program, including those from
// other source files.
BENCHMARK_MAIN();
