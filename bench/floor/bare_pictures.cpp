// The floor of a screen's pictures: the bare window of bare_window.cpp, showing the pictures
// named on its command line as textures of its renderer, each drawn every frame at its own size
// for N frames at 60 a second. Nothing else of the game: no text, sound, logic or cache. The
// memory a window needs to show a scene's pictures on this machine's renderer, whatever program
// shows them.
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  int frames = 300, first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--frames") == 0) {
    frames = std::max(1, std::atoi(argv[2]));
    first = 3;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 960,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer =
      window != nullptr
          ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
          : nullptr;
  if (renderer == nullptr && window != nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return 1;
  std::vector<SDL_Texture*> textures;
  for (int i = first; i < argc; ++i) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, argv[i]) == 0) {
      std::fprintf(stderr, "bare_pictures: cannot read %s\n", argv[i]);
      return 1;
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return 1;
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t == nullptr || SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4) != 0) return 1;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures.push_back(t);
  }
  for (int f = 0; f < frames; ++f) {
    for (SDL_Event ev; SDL_PollEvent(&ev) != 0;) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (SDL_Texture* t : textures) {
      SDL_Rect to{0, 0, 0, 0};
      SDL_QueryTexture(t, nullptr, nullptr, &to.w, &to.h);
      SDL_RenderCopy(renderer, t, nullptr, &to);
    }
    SDL_RenderPresent(renderer);
    if (f + 1 < frames) SDL_Delay(16);
  }
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
