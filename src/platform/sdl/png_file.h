#pragma once
// Screenshots as PNG files, compressed for speed rather than size, and pictures read from PNG
// files off the frame's thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace kp::platform {

// Writes ARGB8888 surfaces as RGBA PNG files. The rows are filtered and deflated in stripes on a
// few threads at once (one zlib stream, each stripe ending on a byte boundary), and the
// compressors and buffers stay for the next picture, so a screenshot costs little more than its
// pixels' compression.
class PngWriter {
 public:
  PngWriter();
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;
  // False (with the reason in error) when it cannot.
  bool write(const SDL_Surface* surface, const std::string& path, std::string& error);

 private:
  struct Stripe;
  std::vector<std::unique_ptr<Stripe>> stripes_;
  std::vector<unsigned char> file_;
};

struct PngPixels {
  int width = 0, height = 0;
  // Blue, green, red and alpha bytes (SDL's BGRA32, the ARGB8888 words both renderers keep their
  // textures in, so making a texture converts nothing), rows top to bottom; empty when unreadable.
  std::vector<std::uint32_t> argb;
};
// Reads a PNG file of any colour type as 8-bit BGRA. Touches nothing shared, so several may run
// at once on different threads.
PngPixels readPng(const std::string& path);
// The same straight into a new BGRA32 surface (the caller frees it); null when unreadable.
SDL_Surface* readPngSurface(const std::string& path);

}  // namespace kp::platform
