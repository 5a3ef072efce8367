#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace kp::platform {

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

bool writePngFast(const SDL_Surface* surface, const std::string& path, std::string& error) {
  if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    error = "not an ARGB8888 picture";
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot open the file";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "no memory";
    return false;
  }
  const int w = surface->w, h = surface->h;
  std::vector<png_byte> row(static_cast<std::size_t>(w) * 4);
  // libpng reports failures by jumping back here; nothing with a destructor is made after it.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write the picture";
    return false;
  }
  png_init_io(png, file.get());
  // The fastest deflate level, run-length matching after the cheapest filter that still helps:
  // a whole-screen screenshot writes several times faster than at the default level, and the
  // file comes out no bigger.
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const auto* src =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = src[x];
      png_byte* d = &row[static_cast<std::size_t>(x) * 4];
      d[0] = static_cast<png_byte>(p >> 16);
      d[1] = static_cast<png_byte>(p >> 8);
      d[2] = static_cast<png_byte>(p);
      d[3] = static_cast<png_byte>(p >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) {
    error = "cannot write the file";
    return false;
  }
  return true;
}

namespace {

// The reading half of readPng, apart so that nothing with a destructor lives across the jump
// back from a libpng error. `rowsFor` is given the size and answers where each row goes.
template <class RowsFor>
bool readRows(png_structp png, png_infop info, std::FILE* file, RowsFor& rowsFor) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  // As the ordinary loader expands them: 8 bits per channel, palette and grey to colour,
  // transparency to alpha, and an opaque alpha where there is none.
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_expand(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  const auto width = static_cast<int>(png_get_image_width(png, info));
  const auto height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) return false;
  png_bytep* rows = rowsFor(width, height);
  if (rows == nullptr) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

template <class RowsFor>
bool readPngFile(const std::string& path, RowsFor& rowsFor) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  const bool ok = readRows(png, info, file.get(), rowsFor);
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

}  // namespace

PngPixels readPng(const std::string& path) {
  PngPixels out;
  std::vector<png_bytep> rows;
  auto rowsFor = [&](int width, int height) {
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    rows.resize(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y)
      rows[y] = reinterpret_cast<png_bytep>(&out.rgba[y * static_cast<std::size_t>(width)]);
    return rows.data();
  };
  if (!readPngFile(path, rowsFor)) return {};
  return out;
}

SDL_Surface* readPngSurface(const std::string& path) {
  SDL_Surface* surface = nullptr;
  std::vector<png_bytep> rows;
  auto rowsFor = [&](int width, int height) -> png_bytep* {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    rows.resize(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y)
      rows[y] =
          static_cast<png_bytep>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    return rows.data();
  };
  if (!readPngFile(path, rowsFor)) {
    if (surface != nullptr) SDL_FreeSurface(surface);
    SDL_SetError("cannot read the picture %s", path.c_str());
    return nullptr;
  }
  return surface;
}

}  // namespace kp::platform
