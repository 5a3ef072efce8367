// Draws every picture of the manifest tables, in parallel, and checks that each one was written.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "../generate.h"
#include "kit.h"

namespace kp::gen {
namespace {

bool render(const Picture& p, const std::filesystem::path& out) {
  int cols = p.cols > 0 ? p.cols : p.frames;
  int rows = (p.frames + cols - 1) / cols;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.fw * cols, p.fh * rows);
  cairo_t* cr = cairo_create(s);
  for (int i = 0; i < p.frames; ++i) {
    cairo_save(cr);
    cairo_translate(cr, (i % cols) * p.fw, (i / cols) * p.fh);
    int m = p.margin ? 2 : 0;
    cairo_rectangle(cr, m, m, p.fw - 2 * m, p.fh - 2 * m);
    cairo_clip(cr);
    cairo_new_path(cr);
    p.draw(cr, i);
    cairo_restore(cr);
  }
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  std::filesystem::path file = out / p.path;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  ok = ok && cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) std::fprintf(stderr, "gen_assets: could not draw %s\n", p.path.c_str());
  return ok;
}

// Paints `p`'s frame into a fresh surface and hands it to `finish` to be composited.
template <class F>
Picture derived(const Picture& p, std::string path, F finish) {
  Picture d = p;
  d.path = std::move(path);
  auto base = p.draw;
  int fw = p.fw, fh = p.fh;
  d.draw = [base, fw, fh, finish](cairo_t* cr, int i) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fw, fh);
    cairo_t* c2 = cairo_create(s);
    base(c2, i);
    cairo_destroy(c2);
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
        int grey = (px[0] * 11 + px[1] * 59 + px[2] * 30) / 100;
        for (int k = 0; k < 3; ++k) px[k] = (unsigned char)((px[k] + grey * 3) / 4);
      }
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
  for (size_t i = 0; i < listed; ++i) {
    if (m[i].hd <= 1) continue;
    Picture big = m[i];
    const int k = big.hd;
    big.hd = 0;
    big.path = big.path.substr(0, big.path.size() - 4) + "@hd.png";
    big.fw *= k, big.fh *= k;
    big.draw = [base = m[i].draw, k](cairo_t* cr, int f) {
      cairo_scale(cr, k, k);
      base(cr, f);
    };
    m.push_back(std::move(big));
  }

  std::set<std::string> seen;
  bool ok = true;
  for (auto& p : m)
    if (!seen.insert(p.path).second) {
      std::fprintf(stderr, "gen_assets: %s is listed twice\n", p.path.c_str());
      ok = false;
    }

  // Big sheets first so the pool ends evenly.
  std::vector<const Picture*> order;
  for (auto& p : m) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(), [](const Picture* a, const Picture* b) {
    return (long)a->fw * a->fh * a->frames > (long)b->fw * b->fh * b->frames;
  });
  fontFamily();  // resolve once before the threads start
  std::atomic<size_t> next{0};
  std::atomic<bool> allOk{true};
  unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < n; ++t)
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < order.size();)
        if (!render(*order[i], out)) allOk = false;
    });
  for (auto& t : pool) t.join();
  ok = ok && allOk;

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
  for (const auto& p : m) ok = render(p, out) && ok;
  return ok;
}

}  // namespace kp::gen
