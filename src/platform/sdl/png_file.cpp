#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

namespace kp::platform {

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

namespace {

// Stripes deflated at once, one per core up to eight, none shorter than this many rows: a
// shot's encoding takes about an eighth of the time of one stream.
constexpr std::size_t kMaxStripes = 8;
constexpr std::size_t kMinStripeRows = 96;

std::size_t stripesFor(int rows) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t byRows =
      std::max<std::size_t>(1, static_cast<std::size_t>(rows) / kMinStripeRows);
  return std::min({kMaxStripes, cores, byRows});
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(v >> shift));
}

// A chunk: its length, type and data, and the CRC of type and data.
void putChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data,
              std::size_t size) {
  put32(out, static_cast<std::uint32_t>(size));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(size + 4));
  put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

// One stripe of rows: its filtered bytes and their deflated form, on a stream of its own.
struct PngWriter::Stripe {
  z_stream z{};
  bool ready = false;
  std::vector<unsigned char> filtered, out;
  uLong adler = 1;
  bool ok = false;

  Stripe() {
    // The fastest level, run-length matching after the cheapest filter that still helps: a
    // whole-screen shot writes several times faster than at the default level, and the file
    // comes out no bigger. Raw deflate: the zlib header and check are the writer's.
    ready = deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) == Z_OK;
  }
  ~Stripe() {
    if (ready) deflateEnd(&z);
  }
  Stripe(const Stripe&) = delete;
  Stripe& operator=(const Stripe&) = delete;

  // Rows y0 to y1 of the surface, with the SUB filter (each byte less the one a pixel before).
  void compress(const SDL_Surface* s, int y0, int y1, bool last) {
    ok = false;
    if (!ready || deflateReset(&z) != Z_OK) return;
    const auto w = static_cast<std::size_t>(s->w);
    const std::size_t rowBytes = 1 + w * 4;
    filtered.resize(rowBytes * static_cast<std::size_t>(y1 - y0));
    unsigned char* d = filtered.data();
    for (int y = y0; y < y1; ++y) {
      const auto* src = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
      *d++ = 1;                  // SUB
      std::uint32_t before = 0;  // as RGBA bytes
      for (std::size_t x = 0; x < w; ++x) {
        const std::uint32_t p = src[x];
        const unsigned char r = static_cast<unsigned char>(p >> 16),
                            g = static_cast<unsigned char>(p >> 8),
                            b = static_cast<unsigned char>(p),
                            a = static_cast<unsigned char>(p >> 24);
        d[0] = static_cast<unsigned char>(r - (before & 0xFF));
        d[1] = static_cast<unsigned char>(g - ((before >> 8) & 0xFF));
        d[2] = static_cast<unsigned char>(b - ((before >> 16) & 0xFF));
        d[3] = static_cast<unsigned char>(a - (before >> 24));
        before = r | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16) |
                 (static_cast<std::uint32_t>(a) << 24);
        d += 4;
      }
    }
    adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));
    // A stripe before the last ends on a byte boundary, so the next one's blocks follow it.
    out.resize(deflateBound(&z, static_cast<uLong>(filtered.size())) + 64);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    const int r = deflate(&z, flush);
    if ((last && r != Z_STREAM_END) || (!last && (r != Z_OK || z.avail_in != 0))) return;
    out.resize(out.size() - z.avail_out);
    ok = true;
  }
};

PngWriter::PngWriter() = default;
PngWriter::~PngWriter() = default;

bool PngWriter::write(const SDL_Surface* surface, const std::string& path, std::string& error) {
  if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      surface->w <= 0 || surface->h <= 0) {
    error = "not an ARGB8888 picture";
    return false;
  }
  const int h = surface->h;
  const std::size_t n = stripesFor(h);
  while (stripes_.size() < n) stripes_.push_back(std::make_unique<Stripe>());
  auto rowOf = [&](std::size_t k) { return static_cast<int>(static_cast<std::size_t>(h) * k / n); };
  std::vector<std::thread> helpers;
  helpers.reserve(n - 1);
  for (std::size_t k = 1; k < n; ++k) {
    helpers.emplace_back(
        [&, k] { stripes_[k]->compress(surface, rowOf(k), rowOf(k + 1), k + 1 == n); });
  }
  stripes_[0]->compress(surface, rowOf(0), rowOf(1), n == 1);
  for (auto& t : helpers) t.join();

  file_.clear();
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  file_.insert(file_.end(), std::begin(kSignature), std::end(kSignature));
  std::vector<unsigned char> header;
  put32(header, static_cast<std::uint32_t>(surface->w));
  put32(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered, progressive
  putChunk(file_, "IHDR", header.data(), header.size());
  // The zlib stream: its header, every stripe's blocks in order, and the check of all the rows.
  static constexpr unsigned char kZlibHeader[] = {0x78, 0x01};
  putChunk(file_, "IDAT", kZlibHeader, sizeof kZlibHeader);
  uLong adler = 1;
  for (std::size_t k = 0; k < n; ++k) {
    const Stripe& s = *stripes_[k];
    if (!s.ok) {
      error = "cannot compress the picture";
      return false;
    }
    putChunk(file_, "IDAT", s.out.data(), s.out.size());
    adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(s.filtered.size()));
  }
  std::vector<unsigned char> check;
  put32(check, static_cast<std::uint32_t>(adler));
  putChunk(file_, "IDAT", check.data(), check.size());
  putChunk(file_, "IEND", nullptr, 0);

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot open the file";
    return false;
  }
  if (std::fwrite(file_.data(), 1, file_.size(), file.get()) != file_.size() ||
      std::fflush(file.get()) != 0) {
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
  png_set_bgr(png);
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
    out.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    rows.resize(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y)
      rows[y] = reinterpret_cast<png_bytep>(&out.argb[y * static_cast<std::size_t>(width)]);
    return rows.data();
  };
  if (!readPngFile(path, rowsFor)) return {};
  return out;
}

SDL_Surface* readPngSurface(const std::string& path) {
  SDL_Surface* surface = nullptr;
  std::vector<png_bytep> rows;
  auto rowsFor = [&](int width, int height) -> png_bytep* {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_BGRA32);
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
