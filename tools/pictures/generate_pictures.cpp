// Draws every picture of the manifest tables, in parallel, and checks that each one was written.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <png.h>

#include "../generate.h"
#include "kit.h"

namespace kp::gen {
namespace {

// Whether every pixel of the picture's hole is fully transparent.
bool holeIsClear(cairo_surface_t* s, const Picture::Hole& hole) {
  // Cairo may still hold drawing back, so the flush has to come before the bytes are read
  // directly.
  cairo_surface_flush(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Bounds are in sheet pixels with the far edge excluded: x 10 and w 5 test columns 10 to 14.
  // Nothing is clipped here, so the hole must lie inside the sheet.
  for (int y = hole.y; y < hole.y + hole.h; ++y)
    for (int x = hole.x; x < hole.x + hole.w; ++x)
      if (d[y * stride + x * 4 + 3] != 0) return false;  // ARGB32 in native order: alpha last
  return true;
}

// The picture's rows as PNG bytes: RGB when nothing in it is transparent, else RGBA taken out of
// Cairo's premultiplied pixels as Cairo's own writer does; the hole, when it has one, as a chunk
// right after the header. The rows go unfiltered when that compresses about as well as the
// adaptive filters: our flat-coloured drawings mostly do, and such a file reads twice as fast.
struct Encoded {
  std::string bytes;
  // Set only after the last PNG call returns, so an early exit leaves it false.
  bool ok = false;
};

// libpng hands the file over in pieces; the io pointer is the string given to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), n);
}

// The rows must already match `opaque`: w * 3 bytes each when true, w * 4 when false. `filters` is
// libpng's mask of the row filters it may choose from.
Encoded encodePng(const std::vector<std::vector<unsigned char>>& rows, int w, bool opaque,
                  const Picture::Hole& hole, int filters) {
  Encoded out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // One test covers both failures, since info stays null when png could not be made.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return out;
  }
  // An error in any libpng call below jumps back here. A fresh result is returned, so half-written
  // bytes are never taken for a picture.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out.bytes, appendBytes, nullptr);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(rows.size()), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  // A width of 0 means the picture has no hole.
  if (hole.w > 0) {
    unsigned char data[16];
    int k = 0;
    // Four numbers of four bytes, highest byte first as PNG stores integers: 640 becomes 00 00 02
    // 80.
    for (int v : {hole.x, hole.y, hole.w, hole.h})
      for (int shift = 24; shift >= 0; shift -= 8) data[k++] = (unsigned char)((v >> shift) & 0xFF);
    // The small first letter marks the chunk as optional in PNG, so readers that don't know it
    // skip it. It must come before the first row, as nothing may split the image data.
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("kpCl"), data, sizeof data);
  }
  for (const auto& row : rows) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  out.ok = true;
  return out;
}

bool writePng(cairo_surface_t* s, const std::filesystem::path& file, const Picture::Hole& hole) {
  cairo_surface_flush(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // Read as a native 32-bit word, a pixel has alpha in its top byte on either byte order, then
  // red, green and blue.
  auto pixel = [&](int x, int y) {
    return *reinterpret_cast<const std::uint32_t*>(d + y * stride + x * 4);
  };
  bool opaque = true;
  for (int y = 0; y < h && opaque; ++y)
    for (int x = 0; x < w && opaque; ++x) opaque = (pixel(x, y) >> 24) == 0xFF;
  const int channels = opaque ? 3 : 4;
  std::vector<std::vector<unsigned char>> rows(
      std::size_t(h), std::vector<unsigned char>(std::size_t(w * channels)));
  for (int y = 0; y < h; ++y) {
    unsigned char* row = rows[std::size_t(y)].data();
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = pixel(x, y);
      const unsigned a = p >> 24;
      unsigned char* px = row + x * channels;
      for (int c = 0; c < 3; ++c) {
        // Undoes the premultiplying, rounded to nearest: v 64 at alpha 128 gives (16320 + 64) /
        // 128 = 128. At alpha 255 v comes out unchanged.
        const unsigned v = (p >> (16 - 8 * c)) & 0xFF;
        // Alpha 0 would divide by zero; such pixels are stored as black.
        px[c] = a == 0 ? 0 : (unsigned char)((v * 255 + a / 2) / a);
      }
      if (!opaque) px[3] = (unsigned char)a;
    }
  }
  Encoded plain = encodePng(rows, w, opaque, hole, PNG_FILTER_NONE);
  Encoded adaptive = encodePng(rows, w, opaque, hole, PNG_ALL_FILTERS);
  if (!plain.ok || !adaptive.ok) return false;
  // Plain may be up to 15% larger and still win: against 1000 adaptive bytes, 1150 is kept and
  // 1151 is not.
  const Encoded& chosen =
      plain.bytes.size() <= adaptive.bytes.size() * 115 / 100 ? plain : adaptive;
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  return bool(f.write(chosen.bytes.data(), std::streamsize(chosen.bytes.size())));
}

bool render(const Picture& p, const std::filesystem::path& out) {
  // Without a column count all frames go in one row. There must be at least one frame, or the next
  // line divides by zero.
  int cols = p.cols > 0 ? p.cols : p.frames;
  // Rounds up, so a part-filled last row gets its space: 7 frames in 3 columns make 3 rows.
  int rows = (p.frames + cols - 1) / cols;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.fw * cols, p.fh * rows);
  cairo_t* cr = cairo_create(s);
  for (int i = 0; i < p.frames; ++i) {
    cairo_save(cr);
    // Puts the origin at the frame's own corner: with 3 columns, frame 4 lands in column 1, row 1.
    cairo_translate(cr, (i % cols) * p.fw, (i / cols) * p.fh);
    // The clip stops a frame from spilling into its neighbours; with a margin it also leaves 2
    // clear pixels on each side.
    int m = p.margin ? 2 : 0;
    cairo_rectangle(cr, m, m, p.fw - 2 * m, p.fh - 2 * m);
    cairo_clip(cr);
    cairo_new_path(cr);
    p.draw(cr, i);
    cairo_restore(cr);
  }
  // A Cairo context keeps its first error, so one check after the loop covers every frame.
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  std::filesystem::path file = out / p.path;
  std::error_code ec;
  // The error code form does not throw, which matters because an exception leaving a pool thread
  // would end the program. If the directory is missing, opening the file fails in writePng.
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ok && p.hole.w > 0 && !holeIsClear(s, p.hole)) {
    std::fprintf(stderr, "gen_assets: %s draws inside its hole\n", p.path.c_str());
    ok = false;
  }
  ok = ok && writePng(s, file, p.hole);
  cairo_surface_destroy(s);
  if (!ok) std::fprintf(stderr, "gen_assets: could not draw %s\n", p.path.c_str());
  return ok;
}

// Paints `p`'s frame into a fresh surface and hands it to `finish` to be composited.
template <class F>
Picture derived(const Picture& p, std::string path, F finish) {
  Picture d = p;
  d.path = std::move(path);
  // Held by value, because the new picture's draw can outlive `p`.
  auto base = p.draw;
  int fw = p.fw, fh = p.fh;
  d.draw = [base, fw, fh, finish](cairo_t* cr, int i) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fw, fh);
    cairo_t* c2 = cairo_create(s);
    base(c2, i);
    cairo_destroy(c2);
    // `finish` may work on the raw bytes, so they must be up to date. It must not keep the
    // surface, which is destroyed right after.
    cairo_surface_flush(s);
    finish(cr, s);
    cairo_surface_destroy(s);
  };
  return d;
}

}  // namespace

Picture pressedOf(const Picture& p, std::string path) {
  return derived(p, std::move(path), [](cairo_t* cr, cairo_surface_t* s) {
    cairo_set_source_surface(cr, s, 0, 2);
    cairo_paint(cr);
    // Darkens by 8% through the shifted picture's own alpha, so the clear parts around it stay
    // clear.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
    cairo_mask_surface(cr, s, 0, 2);
  });
}

Picture inactiveOf(const Picture& p, std::string path) {
  return derived(p, std::move(path), [](cairo_t* cr, cairo_surface_t* s) {
    unsigned char* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
        unsigned char* px = d + y * stride + x * 4;
        // Bytes lie blue, green, red here. The premultiplied values can be mixed as they are: a
        // weighted average of channels no greater than alpha is no greater either.
        int grey = (px[0] * 11 + px[1] * 59 + px[2] * 30) / 100;
        // Three quarters of the way to grey: opaque red (0, 0, 255) has grey 76 and becomes (57,
        // 57, 120).
        for (int k = 0; k < 3; ++k) px[k] = (unsigned char)((px[k] + grey * 3) / 4);
      }
    // Cairo has to be told that the bytes were changed behind its back before it paints from them.
    cairo_surface_mark_dirty(s);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint_with_alpha(cr, 0.6);
  });
}

bool generatePictures(const std::filesystem::path& out) {
  Manifest m;
  uiPictures(m);
  logoPictures(m);
  grillPictures(m);
  creaturePictures(m);
  notePictures(m);
  poundingPictures(m);
  storyPictures(m);
  stallPictures(m);
  shopPictures(m);
  homePictures(m);
  settingsPictures(m);
  iconPictures(m);

  // The larger copies of pictures shown enlarged: the same drawing, scaled before it is drawn.
  const size_t listed = m.size();
  // Stops at the original count, since the loop itself appends. Indexes are used because growing
  // the manifest may move its entries.
  for (size_t i = 0; i < listed; ++i) {
    if (m[i].hd <= 1) continue;
    Picture big = m[i];
    const int k = big.hd;
    big.hd = 0;
    big.path = big.path.substr(0, big.path.size() - 4) + "@hd.png";
    big.fw *= k, big.fh *= k;
    big.hole = {big.hole.x * k, big.hole.y * k, big.hole.w * k, big.hole.h * k};
    // render has already moved to the frame's corner and clipped in large pixels, so the scale
    // touches only the drawing.
    big.draw = [base = m[i].draw, k](cairo_t* cr, int f) {
      cairo_scale(cr, k, k);
      base(cr, f);
    };
    m.push_back(std::move(big));
  }

  // Runs after the large copies are added, so their names are checked too. A duplicate fails the
  // run but drawing goes on, so one run reports as much as it can.
  std::set<std::string> seen;
  bool ok = true;
  for (auto& p : m)
    if (!seen.insert(p.path).second) {
      std::fprintf(stderr, "gen_assets: %s is listed twice\n", p.path.c_str());
      ok = false;
    }

  // Big sheets first so the pool ends evenly.
  std::vector<const Picture*> order;
  // These point into the manifest, which must not grow from here on.
  for (auto& p : m) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(), [](const Picture* a, const Picture* b) {
    // Sorted by total pixels, counted in long to leave more room than int; equal sizes keep
    // manifest order.
    return (long)a->fw * a->fh * a->frames > (long)b->fw * b->fh * b->frames;
  });
  fontFamily();  // resolve once before the threads start
  std::atomic<size_t> next{0};
  std::atomic<bool> allOk{true};
  // hardware_concurrency may answer 0 when unknown, hence at least one thread.
  unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < n; ++t)
    pool.emplace_back([&] {
      // The atomic counter gives each index to one worker; a worker stops when its number is past
      // the end.
      for (size_t i; (i = next++) < order.size();)
        if (!render(*order[i], out)) allOk = false;
    });
  for (auto& t : pool) t.join();
  ok = ok && allOk;

  // A file left by an earlier run passes this test as well, so a failed drawing is caught by
  // allOk.
  for (auto& p : m)
    if (!std::filesystem::exists(out / p.path)) {
      std::fprintf(stderr, "gen_assets: missing %s\n", p.path.c_str());
      ok = false;
    }

  // KP_ASSET_LIST=file writes the manifest as a Markdown table (tools/ASSETS.md is made from it).
  if (const char* list = std::getenv("KP_ASSET_LIST")) {
    std::vector<const Picture*> sorted;
    for (auto& p : m) sorted.push_back(&p);
    std::sort(sorted.begin(), sorted.end(),
              [](const Picture* a, const Picture* b) { return a->path < b->path; });
    std::ofstream f(list);
    f << "| path | frame (px) | frames |\n| --- | --- | --- |\n";
    for (auto* p : sorted) {
      f << "| " << p->path << " | " << p->fw << " × " << p->fh << " | " << p->frames;
      // The row length is noted only when the sheet wraps, as in "7 (3 a row)".
      if (p->cols > 0 && p->cols < p->frames) f << " (" << p->cols << " a row)";
      f << " |\n";
    }
  }
  return ok;
}

bool generatePagePictures(const std::filesystem::path& out) {
  Manifest m;
  pageIconPictures(m);
  fontFamily();
  bool ok = true;
  // render stands first so that the remaining pictures are still drawn after one fails.
  for (const auto& p : m) ok = render(p, out) && ok;
  return ok;
}

}  // namespace kp::gen
