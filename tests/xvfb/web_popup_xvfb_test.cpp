// The recommended-apps page in the real game window on an X server: the title's assistant opens
// the page from the loopback server in the web view laid over the content area, and the page's
// close link and the Escape key each slide it away. Input comes as the X server's own mouse and
// keyboard events. Runs under xvfb-run on a 800 x 1100 screen, where the 640 x 960 window opens
// centred; the screenshots are kept in the build folder to be looked at.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "app/game_host.h"
#include "app/headless_backend.h"
#include "app/window_backend.h"
#include "app/window_session.h"
#include "platform/desktop/webkit_popup.h"
#include "platform/sdl/window.h"
#include "site/site_server.h"
#include "support/temp_dir.h"

// Last: Xlib's macros (None, Bool, True...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace kp {
namespace {

// The content area on the screen: the window's 640 x 960 centred on 800 x 1100.
constexpr int kLeft = 80, kTop = 70;
constexpr float kScale = 2;

int screenX(float x) {
  return kLeft + static_cast<int>(x * kScale);
}
int screenY(float y) {
  return kTop + static_cast<int>(y * kScale);
}

struct Rgb {
  int r, g, b;
};

// The whole screen as the X server shows it, written where it can be looked at.
struct Screen {
  SDL_Surface* s = nullptr;
  Screen(Display* x, const std::string& name) {
    const int w = DisplayWidth(x, DefaultScreen(x)), h = DisplayHeight(x, DefaultScreen(x));
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr) return;
    s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    for (int yy = 0; yy < h; ++yy) {
      auto* row =
          reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + yy * s->pitch);
      for (int xx = 0; xx < w; ++xx)
        row[xx] = static_cast<std::uint32_t>(XGetPixel(image, xx, yy)) & 0xffffffu;
    }
    XDestroyImage(image);
    std::filesystem::create_directories(KP_XVFB_SHOTS);
    IMG_SavePNG(s, (std::filesystem::path(KP_XVFB_SHOTS) / (name + ".png")).c_str());
  }
  ~Screen() {
    if (s != nullptr) SDL_FreeSurface(s);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  // How many of the screen's pixels show the colour, give or take a little.
  int count(Rgb c) const {
    int n = 0;
    for (int py = 0; py < s->h; ++py) {
      for (int px = 0; px < s->w; ++px) {
        const Rgb p = at(px, py);
        n += std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 24 ? 1 : 0;
      }
    }
    return n;
  }
  Rgb at(int px, int py) const {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + py * s->pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[px];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
            static_cast<int>(p & 255)};
  }
  // Whether the content point shows the colour, give or take a little.
  bool shows(float cx, float cy, Rgb c) const {
    const Rgb p = at(screenX(cx), screenY(cy));
    return std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 24;
  }
};

constexpr Rgb kHeaderRed{0xd9, 0x45, 0x3b};

// Whether this process has loaded the web view's library.
bool webKitLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libwebkit2gtk") != std::string::npos;
}
// Whether a page has been opened in this process yet.
bool anyPageOpened = false;

struct WindowFixture : ::testing::Test {
  test::TempDir dir{"xvfb-web"};
  site::SiteServer site{KP_DEFAULT_SITE};
  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<WindowBackend> backend;
  std::unique_ptr<GameHost> host;
  platform::SystemTime realTime;
  platform::ScriptRecorder recorder;
  std::unique_ptr<WindowSession> session;
  platform::EmbeddedWeb* web = nullptr;
  Display* x = nullptr;
  Options options;
  std::string recorded;  // the session's script, once replayed

  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server (run under xvfb-run)";
    x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    const auto port = site.start(0);
    ASSERT_TRUE(port.has_value());
    platform::WindowOptions wo;
    wo.assetDir = KP_DEFAULT_ASSETS;
    window = platform::SdlWindow::open(wo);
    ASSERT_NE(window, nullptr);
    web = dynamic_cast<platform::EmbeddedWeb*>(&window->web());
    if (web == nullptr) GTEST_SKIP() << "this build has no web view";
    options.firstScene = "mode_top";
    options.webServer = "http://127.0.0.1:" + std::to_string(*port);
    ASSERT_TRUE(recorder.open((dir.path() / "session.txt").string(), "xvfb"));
    backend = std::make_unique<WindowBackend>(*window, dir.path() / "data", options);
    host = std::make_unique<GameHost>(options, *backend, dir.path() / "data");
    host->start();
    session = std::make_unique<WindowSession>(*host, realTime, recorder);
  }
  void TearDown() override {
    session.reset();
    host.reset();
    window.reset();
    if (x != nullptr) XCloseDisplay(x);
  }

  // Frames of the window's loop until done() or the time is up; whether done() came true.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      window->pollInput([this](const platform::InputEvent& e) { session->deliver(e); });
      session->frame();
    }
    return done();
  }
  void frames(int n) {
    runUntil([&n] { return n-- <= 0; }, 30);
  }
  void click(float cx, float cy) {
    XTestFakeMotionEvent(x, -1, screenX(cx), screenY(cy), 0);
    XTestFakeButtonEvent(x, 1, True, 0);
    XTestFakeButtonEvent(x, 1, False, 0);
    XFlush(x);
  }
  void pressEscape() {
    const KeyCode esc = XKeysymToKeycode(x, XK_Escape);
    XTestFakeKeyEvent(x, esc, True, 0);
    XTestFakeKeyEvent(x, esc, False, 0);
    XFlush(x);
  }
  // The session so far, as the recording has it, played again headless; its dump at the end.
  nlohmann::json replayed() {
    recorder.finish();
    std::ifstream in(dir.path() / "session.txt");
    std::stringstream script;
    script << in.rdbuf();
    recorded = script.str();
    script << "dump " << (dir.path() / "replay.json").string() << "\n";
    HeadlessBackend headless(KP_DEFAULT_ASSETS, 1);
    std::filesystem::create_directories(dir.path() / "replay");
    GameHost replay(options, headless, dir.path() / "replay");
    headless.useClock(&replay.clock());
    replay.start();
    Driver driver(replay);
    EXPECT_EQ(driver.run(script), 0);
    std::ifstream dumped(dir.path() / "replay.json");
    return nlohmann::json::parse(dumped, nullptr, false);
  }

  // The assistant in the title's bottom right corner, then the page loaded and slid all the way.
  void openPage(bool midway = false) {
    frames(40);  // past the scene's fade, which drops touches
    // The window and its game run without the web view until the first page is opened.
    const bool first = !anyPageOpened;
    anyPageOpened = true;
    if (first) {
      EXPECT_FALSE(webKitLoaded());
    }
    click(257, 423);
    if (midway) {
      // A picture of the slide to look at; how far it has got depends on the machine's pace
      // (the first open also starts the web view), so nothing is asked of it.
      frames(2);
      Screen up(x, "recapp-sliding-up");
    }
    ASSERT_TRUE(runUntil([this] { return web->loaded(); }, 20)) << "the page does not load";
    if (first) {
      EXPECT_TRUE(webKitLoaded());
    }
    frames(40);
  }
};

TEST_F(WindowFixture, ThePageCoversTheContentAreaAndItsCloseLinkSlidesItAway) {
  openPage(true);
  {
    Screen open(x, "recapp-open");
    ASSERT_NE(open.s, nullptr);
    // The page's red header along the content area's top, nothing of it outside the window.
    EXPECT_TRUE(open.shows(20, 8, kHeaderRed));
    EXPECT_TRUE(open.shows(200, 8, kHeaderRed));
    // Nor beyond the window's sides: a page sized in other units than the window's (a HiDPI
    // desktop's) would hang out on the right.
    for (const int side : {kLeft - 10, screenX(320) + 10}) {
      const Rgb outside = open.at(side, screenY(8));
      EXPECT_GT(std::abs(outside.r - kHeaderRed.r), 60) << side;
    }
  }
  EXPECT_NE(web->url().find("/main/recapp/Android/10/"), std::string::npos) << web->url();
  click(290, 32);  // the page's close button
  // The 400 ms slide, then gone.
  ASSERT_TRUE(runUntil([this] { return !web->isOpen(); }, 5)) << "the close link does not close it";
  frames(5);
  Screen closed(x, "recapp-closed");
  ASSERT_NE(closed.s, nullptr);
  EXPECT_FALSE(closed.shows(200, 8, kHeaderRed));
  // The recording keeps the page's request, so the session replays to the same end.
  const nlohmann::json live = host->dump();
  const nlohmann::json again = replayed();
  EXPECT_NE(recorded.find("\ntouch ended 257 423"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\nweb load kurupon://close\n"), std::string::npos) << recorded;
  EXPECT_EQ(again["scene"], "mode_top");
  EXPECT_TRUE(again["webview"].is_null());
  EXPECT_EQ(again["frame"], live["frame"]);
  EXPECT_EQ(again["timer_ms"], live["timer_ms"]);
}

TEST_F(WindowFixture, EscapeClosesThePageAndASecondTapOpensItAgain) {
  openPage();
  pressEscape();
  ASSERT_TRUE(runUntil([this] { return !web->isOpen(); }, 5)) << "Escape does not close it";
  frames(5);
  {
    Screen closed(x, "recapp-escaped");
    ASSERT_NE(closed.s, nullptr);
    EXPECT_FALSE(closed.shows(200, 8, kHeaderRed));
  }
  openPage();
  Screen again(x, "recapp-again");
  ASSERT_NE(again.s, nullptr);
  EXPECT_TRUE(again.shows(200, 8, kHeaderRed));
}

// Run with a window manager (KP_XVFB_WM set): another program's window raised over the game
// covers the page too, and once it goes the page shows again over the game window.
TEST_F(WindowFixture, UnderAWindowManagerAnotherWindowCoversThePageWithTheGame) {
  if (std::getenv("KP_XVFB_WM") == nullptr) GTEST_SKIP() << "needs a window manager";
  const platform::Scope scope;
  web->open(options.webServer + "/main/recapp/Android/10/index.html", scope,
            [](const std::string&) { return true; });
  web->moveTo(0);
  ASSERT_TRUE(runUntil([this] { return web->loaded(); }, 20)) << "the page does not load";
  frames(30);
  constexpr int kHeaderPixels = 2000;  // the header is 640 x 40 or so
  {
    Screen open(x, "wm-open");
    ASSERT_NE(open.s, nullptr);
    EXPECT_GT(open.count(kHeaderRed), kHeaderPixels);
  }
  const int screen = DefaultScreen(x);
  const Window other = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0,
                                           static_cast<unsigned>(DisplayWidth(x, screen)),
                                           static_cast<unsigned>(DisplayHeight(x, screen)), 0,
                                           BlackPixel(x, screen), WhitePixel(x, screen));
  XMapRaised(x, other);
  XFlush(x);
  frames(60);
  {
    Screen covered(x, "wm-covered");
    ASSERT_NE(covered.s, nullptr);
    EXPECT_LT(covered.count(kHeaderRed), 50) << "the page floats above another program";
  }
  XDestroyWindow(x, other);
  XFlush(x);
  frames(60);
  Screen again(x, "wm-uncovered");
  ASSERT_NE(again.s, nullptr);
  EXPECT_GT(again.count(kHeaderRed), kHeaderPixels);
}

}  // namespace
}  // namespace kp
