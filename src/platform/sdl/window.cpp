#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <ctime>
#include <utility>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/webkit_popup.h"
#include "platform/log.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_textures.h"

namespace kp::platform {

namespace {
constexpr double kFrameMs = 1000.0 / 60.0;

double nowMs() {
  return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Whether the middle of the title bar's row lies on a screen, so the window can be grabbed.
bool onSomeScreen(const WindowSettings::Place& place) {
  // A place at (100, 50) that is 640 wide gives the grip (420, 58). A display whose bounds cannot
  // be read is skipped, so with no readable display the place counts as off screen.
  const SDL_Point grip{place.x + place.width / 2, place.y + 8};
  for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&grip, &bounds)) return true;
  }
  return false;
}

// SDL turns SIGINT and SIGTERM into its quit event. A closed terminal or a logout (SIGHUP) and
// SIGQUIT end the game the same way: the loop sees the flag and closes the window, saving.
volatile std::sig_atomic_t endSignalled = 0;
void onEndSignal(int) {
  endSignalled = 1;
}
constexpr int kEndSignals[] = {SIGHUP, SIGQUIT};

class EndSignals {
 public:
  EndSignals() {
    endSignalled = 0;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
      ::sigaction(kEndSignals[i], &action, &before_[i]);
  }
  ~EndSignals() {
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
      ::sigaction(kEndSignals[i], &before_[i], nullptr);
  }
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  struct sigaction before_[std::size(kEndSignals)]{};
};

// SDL's video, started by whyNoDisplay for the window that follows it: starting it takes as long
// as making the window and its renderer, so it is started once.
bool videoHeld = false;

constexpr const char* kBackdrop = "image/backdrop.png";

void setIcon(SDL_Window* window, const std::filesystem::path& assetDir) {
  SDL_Surface* icon = readPngSurface((assetDir / "icon/kurupon_64.png").string());
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
}  // namespace

struct SdlWindow::Parts {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlTextures> textures;
  std::unique_ptr<SdlRenderer> drawer;
  std::unique_ptr<SdlAudio> audio;
  std::unique_ptr<WebPopup> web;
  EndSignals endSignals;
  EmbeddedWeb* embedded = nullptr;  // the web view in the window, when this build has one
  int maxTextureSize = 0;
  bool noRenderer = false;  // none could be made: the session ends
  // The screenshot's read-back and encoder, kept for the next shot.
  SDL_Surface* readBack = nullptr;
  PngWriter png;
  WindowSettings settings;
  std::function<void(const WindowSettings&)> remember;
  bool displayPaced = false;  // vsync on a 60 Hz display does the pacing
  // When the next frame is due, on the scale of nowMs().
  double nextFrameMs = 0;

  // The touch in progress: the mouse's, or one finger's (others are ignored).
  bool mouseDown = false;
  bool fingerDown = false;
  SDL_FingerID finger = 0;
  // Where the latest touch was delivered, in content coordinates; a press that lost its release is
  // ended here.
  Point last;

  ~Parts() {
    if (window != nullptr) {
      notePlace();
      tell();
    }
    web.reset();
    if (readBack != nullptr) SDL_FreeSurface(readBack);
    audio.reset();
    drawer.reset();
    textures.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // False (logged once) when the window can have no renderer.
  bool ensureRenderer() {
    if (drawer) return true;
    if (noRenderer) return false;
    // Pictures scale smoothly when the window is not exactly twice the content size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
      logLine(std::string("window: no renderer: ") + SDL_GetError());
      noRenderer = true;
      return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
        SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate >= 59 &&
        mode.refresh_rate <= 61) {
      displayPaced = true;
    }
    textures->setRenderer(renderer);
    drawer = std::make_unique<SdlRenderer>(renderer, *textures);
    drawer->setBackdrop({.asset = kBackdrop});
    return true;
  }

  // The place is the window's when it is neither full screen nor maximised nor minimised.
  void notePlace() {
    const Uint32 flags = SDL_GetWindowFlags(window);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0)
      return;
    WindowSettings::Place place;
    SDL_GetWindowPosition(window, &place.x, &place.y);
    SDL_GetWindowSize(window, &place.width, &place.height);
    // SDL reports where the client area is, while a window manager puts a new window's frame
    // where it is asked to: the frame's corner is kept, so the window opens where it stood
    // instead of one title bar lower each time.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
      place.x -= left;
      place.y -= top;
    }
    settings.place = place;
  }
  void tell() const {
    if (remember) remember(settings);
  }
  void toggleFullscreen() {
    notePlace();
    settings.fullscreen = !settings.fullscreen;
    SDL_SetWindowFullscreen(window, settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    tell();
  }
  void toggleMute() {
    settings.muted = !settings.muted;
    audio->setMuted(settings.muted);
    tell();
  }

  // The content area's place on the screen, for the web view laid over it.
  ContentOnScreen contentOnScreen() const {
    ContentOnScreen at;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    const Letterbox box = Letterbox::fit(static_cast<float>(w), static_cast<float>(h));
    // The letterbox offset is added to the window's own position: a window at x 100 with a 80 wide
    // bar on the left puts the content at x 180.
    at.x = x + static_cast<int>(std::lround(box.offsetX));
    at.y = y + static_cast<int>(std::lround(box.offsetY));
    at.scale = box.scale;
    at.hidden = (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo() checks the version in the structure and fails when it has not been
    // filled in first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
      at.parent = static_cast<unsigned long>(info.info.x11.window);
    return at;
  }

  Point toContent(float wx, float wy) const {
    // The size is taken in window units, not renderer pixels, because SDL gives mouse positions in
    // window units. The two can differ on a high-DPI display, which the window is opened to allow.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return Letterbox::fit(static_cast<float>(w), static_cast<float>(h)).toContent({wx, wy});
  }

  struct Poll;
};

// One pollInput: SDL's events of this frame turned into the game's, in order, until the quit.
struct SdlWindow::Parts::Poll {
  Parts& p;
  bool& suspended;
  const std::function<void(const InputEvent&)>& deliver;
  // The web pop-up has the focus: the window losing it is no stay away.
  bool focusElsewhere = false;
  bool ended = false;

  void emit(const InputEvent& e) {
    if (ended) return;
    if (e.type == InputEvent::Type::suspend) {
      if (suspended) return;
      suspended = true;
      p.audio->pauseAll();
    } else if (e.type == InputEvent::Type::resume) {
      if (!suspended) return;
      suspended = false;
      p.audio->resumeAll();
      p.nextFrameMs = nowMs();
    } else if (e.type == InputEvent::Type::quit) {
      ended = true;
    }
    deliver(e);
  }
  void touch(TouchPhase phase, Point at) {
    p.last = at;
    emit({InputEvent::Type::touch, {phase, at.x, at.y}});
  }

  void event(const SDL_Event& ev) {
    switch (ev.type) {
      case SDL_QUIT:
        emit({InputEvent::Type::quit, {}});
        break;
      case SDL_WINDOWEVENT:
        window(ev.window);
        break;
      case SDL_KEYDOWN:
        key(ev.key);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        mouseButton(ev.button);
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !p.mouseDown) break;
        touch(TouchPhase::moved,
              p.toContent(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        finger(ev.tfinger);
        break;
      default:
        break;
    }
  }

  void window(const SDL_WindowEvent& w) {
    const bool focus =
        w.event == SDL_WINDOWEVENT_FOCUS_LOST || w.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (focusElsewhere && focus) return;
    if (w.event == SDL_WINDOWEVENT_MOVED || w.event == SDL_WINDOWEVENT_SIZE_CHANGED) p.notePlace();
    if (w.event == SDL_WINDOWEVENT_MINIMIZED || w.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      emit({InputEvent::Type::suspend, {}});
    } else if (w.event == SDL_WINDOWEVENT_RESTORED || w.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
      emit({InputEvent::Type::resume, {}});
    }
  }

  // The window's own keys stay with it; Escape and the back key are the game's, and Enter the
  // dialogs'.
  void key(const SDL_KeyboardEvent& k) {
    if (k.repeat != 0) return;
    const SDL_Keycode sym = k.keysym.sym;
    const Uint16 mod = k.keysym.mod;
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
      emit({InputEvent::Type::backKey, {}});
    } else if (sym == SDLK_F11 ||
               ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0)) {
      p.toggleFullscreen();
    } else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
      emit({InputEvent::Type::enterKey, {}});
    } else if (sym == SDLK_m && (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
      p.toggleMute();
    }
  }

  void mouseButton(const SDL_MouseButtonEvent& b) {
    // Mouse events made up from fingers come as finger events too.
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    const Point at = p.toContent(static_cast<float>(b.x), static_cast<float>(b.y));
    if (b.type == SDL_MOUSEBUTTONDOWN) {
      if (p.fingerDown) return;
      // A press whose release was lost outside the window ends first.
      if (p.mouseDown) touch(TouchPhase::ended, p.last);
      p.mouseDown = true;
      touch(TouchPhase::began, at);
    } else if (p.mouseDown) {
      p.mouseDown = false;
      touch(TouchPhase::ended, at);
    }
  }

  // The first finger down is the touch; the others are ignored until it lifts.
  void finger(const SDL_TouchFingerEvent& f) {
    if (p.mouseDown) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(p.window, &w, &h);
    const Point at = p.toContent(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
    if (f.type == SDL_FINGERDOWN && !p.fingerDown) {
      p.fingerDown = true;
      p.finger = f.fingerId;
      touch(TouchPhase::began, at);
    } else if (p.fingerDown && f.fingerId == p.finger) {
      if (f.type == SDL_FINGERMOTION) {
        touch(TouchPhase::moved, at);
      } else if (f.type == SDL_FINGERUP) {
        p.fingerDown = false;
        touch(TouchPhase::ended, at);
      }
    }
  }
};

std::string SdlWindow::whyNoDisplay() {
  if (!videoHeld && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return std::string("SDL video does not start: ") + SDL_GetError();
  videoHeld = true;
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current != nullptr ? current : "";
  if (driver != "offscreen" && driver != "dummy") return {};
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoHeld = false;
  return "no display to show the window on (SDL's " + driver +
         " video; DISPLAY and WAYLAND_DISPLAY are unset)";
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options) {
#if defined(__GLIBC__)
  // Pictures are decoded into buffers of megabytes: each mapped on its own goes back to the
  // system once its texture holds the pixels, instead of leaving the heap grown for good.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // The name the desktop's sound mixer and power settings show for the game.
  SDL_SetHint(SDL_HINT_APP_NAME, "Kurupon");
  // The video that whyNoDisplay started passes to this window, which quits it when it closes.
  if (!std::exchange(videoHeld, false) &&
      SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logLine(std::string("window: SDL video does not start: ") + SDL_GetError());
    return nullptr;
  }
  auto parts = std::make_unique<Parts>();
  int w = std::max(1, options.width), h = std::max(1, options.height);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // Leave room for the title bar; keep the aspect.
    const double fit =
        std::min({1.0, static_cast<double>(usable.w) / w, static_cast<double>(usable.h - 40) / h});
    if (fit > 0 && fit < 1) {
      w = std::max(1, static_cast<int>(w * fit));
      h = std::max(1, static_cast<int>(h * fit));
    }
  }
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  parts->settings = options.settings;
  parts->remember = options.remember;
  if (const auto& place = parts->settings.place; place && onSomeScreen(*place)) {
    x = place->x, y = place->y, w = place->width, h = place->height;
  } else {
    parts->settings.place.reset();
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (parts->settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Made for OpenGL, the renderer SDL picks first: otherwise that renderer makes the window
  // again, and a window manager places the new one a title bar lower.
  parts->window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags | SDL_WINDOW_OPENGL);
  if (parts->window == nullptr)
    parts->window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
  if (parts->window == nullptr) {
    logLine(std::string("window: cannot open: ") + SDL_GetError());
    return nullptr;
  }
  setIcon(parts->window, options.assetDir);
  // The renderer comes with the first frame shown (ensureRenderer): setting it up takes as long
  // as the rest of the start, and meanwhile the decoder reads the first scene's pictures.
  parts->textures = std::make_unique<SdlTextures>(nullptr, options.assetDir);
  parts->audio = std::make_unique<SdlAudio>(options.assetDir);
  parts->audio->setMuted(parts->settings.muted);
  // The web view lays its own window over ours, which takes an X11 window to be placed over.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string(driver) == "x11") {
    Parts* p = parts.get();
    if (auto embedded = EmbeddedWeb::create([p] { return p->contentOnScreen(); }, openInBrowser)) {
      parts->embedded = embedded.get();
      parts->web = std::move(embedded);
    }
  }
  if (!parts->web) parts->web = std::make_unique<DesktopWeb>(openInBrowser);
  parts->nextFrameMs = nowMs();
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(parts)));
}

SdlWindow::SdlWindow(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defaulted here because unique_ptr needs the full definition of Parts to delete it, and the
// header only declares it.
SdlWindow::~SdlWindow() = default;

Textures& SdlWindow::textures() {
  return *parts_->textures;
}
void SdlWindow::setMuted(bool muted) {
  parts_->settings.muted = muted;
  parts_->audio->setMuted(muted);
}

Audio& SdlWindow::audio() {
  return *parts_->audio;
}
WebPopup& SdlWindow::web() {
  return *parts_->web;
}

MemoryReport SdlWindow::memory() const {
  MemoryReport r;
#if defined(__GLIBC__)
  // The heap in use stands for the game logic's memory.
  r.logicKb = static_cast<double>(mallinfo2().uordblks) / 1024.0;
#endif
  r.textureMb = static_cast<double>(parts_->textures->textureBytes()) / (1024.0 * 1024.0);
  parts_->ensureRenderer();
  r.maxTextureSize = parts_->maxTextureSize;
  return r;
}

bool SdlWindow::pollInput(const std::function<void(const InputEvent&)>& deliver) {
  Parts& p = *parts_;
  // The pointer going over the web pop-up, which may take the keyboard with it, is no stay away.
  if (p.embedded != nullptr) p.embedded->pump();
  Parts::Poll poll{p, suspended_, deliver};
  poll.focusElsewhere = p.embedded != nullptr && p.embedded->isOpen();
  // The page's requests reached the game during the pump, before this poll's other input.
  if (p.embedded != nullptr) {
    for (std::string& url : p.embedded->takePageRequests())
      poll.emit({InputEvent::Type::pageRequest, {}, std::move(url)});
  }
  if (endSignalled != 0 || p.noRenderer) poll.emit({InputEvent::Type::quit, {}});
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) poll.event(ev);
  // Escape pressed while the page had the keyboard is the same back key.
  if (p.embedded != nullptr && p.embedded->takeBackKey())
    poll.emit({InputEvent::Type::backKey, {}});
  return !poll.ended;
}

void SdlWindow::present(const Stage& stage) {
  if (!parts_->ensureRenderer()) return;
  parts_->drawer->fitToOutput();
  parts_->drawer->drawFrame(stage);
  SDL_RenderPresent(parts_->renderer);
}

bool SdlWindow::shot(const Stage& stage, const std::string& path) {
  Parts& p = *parts_;
  if (!p.ensureRenderer()) return false;
  p.drawer->fitToOutput();
  p.drawer->drawFrame(stage);
  const Letterbox& view = p.drawer->view();
  SDL_Rect area{static_cast<int>(std::lround(view.offsetX)),
                static_cast<int>(std::lround(view.offsetY)),
                static_cast<int>(std::lround(kContentWidth * view.scale)),
                static_cast<int>(std::lround(kContentHeight * view.scale))};
  if (p.readBack != nullptr && (p.readBack->w != area.w || p.readBack->h != area.h)) {
    SDL_FreeSurface(p.readBack);
    p.readBack = nullptr;
  }
  if (p.readBack == nullptr)
    p.readBack = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* s = p.readBack;
  bool ok = s != nullptr && SDL_RenderReadPixels(p.renderer, &area, SDL_PIXELFORMAT_ARGB8888,
                                                 s->pixels, s->pitch) == 0;
  std::string error = ok ? std::string() : SDL_GetError();
  ok = ok && p.png.write(s, path, error);
  if (!ok) logLine("window: cannot write " + path + ": " + error);
  return ok;
}

void SdlWindow::raise() {
  if ((SDL_GetWindowFlags(parts_->window) & SDL_WINDOW_MINIMIZED) != 0)
    SDL_RestoreWindow(parts_->window);
  SDL_RaiseWindow(parts_->window);
}

void SdlWindow::waitForNextFrame() {
  Parts& p = *parts_;
  // A minimised window may not wait for the display, so the timer paces it then.
  if (p.displayPaced && !suspended_) {
    // Kept up to date so that the timer starts from the present when it takes over.
    p.nextFrameMs = nowMs();
    return;
  }
  // A frame due at 1000 makes the next due at about 1016.7. At 1010 the wait is 6 ms, the fraction
  // being cut; the due time keeps it, so the error does not add up. At 1100 the due time is more
  // than a frame behind and becomes 1100, with no wait.
  p.nextFrameMs += kFrameMs;
  const double now = nowMs();
  // After a stall, start counting again rather than rushing frames to catch up.
  if (p.nextFrameMs < now - kFrameMs) p.nextFrameMs = now;
  if (p.nextFrameMs > now) SDL_Delay(static_cast<Uint32>(p.nextFrameMs - now));
}

// A failure is only logged; the caller is not told.
void openInBrowser(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) logLine("web: cannot open " + url + ": " + SDL_GetError());
}

}  // namespace kp::platform
