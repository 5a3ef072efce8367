// The pop-up on WebKitGTK: a borderless, unmanaged GTK window above the game window, holding a
// web view of the content area's size. The window shows only the part of the view that has slid
// into the content area, so the page never hangs out below the game window while it slides.
//
// Built as the web view's module (web_module.h), loaded by the game the first time a page opens.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/desktop/web_module.h"
#include "platform/stage.h"

namespace kp::platform {

namespace {

bool gtkStarted(const WebModuleHost& host) {
  static const bool started = [&host] {
    // The pop-up is placed in screen coordinates over an X11 window, and a web view drawn without
    // compositing runs on any X server, the virtual one of the tests included.
    setenv("GDK_BACKEND", "x11", 0);
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
    // The game reads and writes its numbers the same way in every locale: GTK leaves it alone.
    gtk_disable_setlocale();
    const bool ok = gtk_init_check(nullptr, nullptr) != FALSE;
    if (!ok && host.log != nullptr) host.log("web: no display for the web view");
    return ok;
  }();
  return started;
}

constexpr const char* kBlank = "about:blank";

class WebKitPopup final : public EmbeddedWeb {
 public:
  explicit WebKitPopup(std::function<ContentOnScreen()> where) : where_(std::move(where)) {}
  ~WebKitPopup() override {
    if (window_ != nullptr) gtk_widget_destroy(window_);
  }
  WebKitPopup(const WebKitPopup&) = delete;
  WebKitPopup& operator=(const WebKitPopup&) = delete;

  void open(const std::string& url, const Scope& scope,
            std::function<bool(const std::string&)> shouldLoad) override {
    ensureWindow();
    shouldLoad_ = {scope, std::move(shouldLoad)};
    open_ = true;
    url_.clear();
    loaded_ = false;
    load(url);
    place();
  }

  void load(const std::string& url) override {
    if (!isOpen()) return;
    // A copy: the check may close the pop-up.
    auto check = shouldLoad_;
    if (check && !check.get()(url)) return;
    if (!isOpen()) return;
    url_ = url;
    loadInternally(url);
  }

  void close() override {
    if (!open_) return;
    open_ = false;
    shouldLoad_ = {};
    url_.clear();
    place();
    // Emptied on the next pump rather than here: close may be asked from inside the view's own
    // navigation handler.
    blankPending_ = true;
  }

  bool isOpen() const override { return open_ && shouldLoad_.ownerAlive(); }
  std::string url() const override { return isOpen() ? url_ : std::string(); }

  void moveTo(float y) override {
    y_ = y;
    place();
  }

  void pump() override {
    if (window_ == nullptr) return;
    if (open_ && !shouldLoad_.ownerAlive()) close();
    if (blankPending_) {
      blankPending_ = false;
      loadInternally(kBlank);
    }
    place();
    // Everything that is ready, but never a wait: the game's frame comes next.
    for (int i = 0; i < 200 && g_main_context_pending(nullptr) != FALSE; ++i)
      g_main_context_iteration(nullptr, FALSE);
  }

  bool takeBackKey() override {
    const bool pressed = backKey_;
    backKey_ = false;
    return pressed;
  }

  bool loaded() const override { return isOpen() && loaded_; }

  std::vector<std::string> takePageRequests() override { return std::exchange(requests_, {}); }

 private:
  void ensureWindow() {
    if (window_ != nullptr) return;
    // A window of its own kept with the game window: transient for it, so a window manager
    // raises, lowers and minimises the two together and keeps another program's window above
    // both. It never takes the keyboard's focus: the game window keeps it, and Escape reaches
    // the game there (or here, where the keyboard follows the pointer without a manager).
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_UTILITY);
    gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(window_), TRUE);
    gtk_window_set_accept_focus(GTK_WINDOW(window_), FALSE);
    gtk_window_set_focus_on_map(GTK_WINDOW(window_), FALSE);
    gtk_window_set_resizable(GTK_WINDOW(window_), TRUE);
    // Until the page's first paint the window itself shows: dusk, as the page's own sky.
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "* { background-color: #2e3a6b; }", -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(window_), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    layout_ = gtk_layout_new(nullptr, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(layout_), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    gtk_container_add(GTK_CONTAINER(window_), layout_);
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
    gtk_layout_put(GTK_LAYOUT(layout_), GTK_WIDGET(view_), 0, 0);
    // The page draws its own background; a dusk colour stands behind it while it loads.
    const GdkRGBA dusk{0x2e / 255.0, 0x3a / 255.0, 0x6b / 255.0, 1.0};
    webkit_web_view_set_background_color(view_, &dusk);
    WebKitSettings* settings = webkit_web_view_get_settings(view_);
    webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecide), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(onKey), this);
    gtk_widget_add_events(window_, GDK_KEY_PRESS_MASK);
    gtk_widget_show(layout_);
    gtk_widget_show(GTK_WIDGET(view_));
    gtk_widget_realize(window_);
    const ContentOnScreen at = where_();
    GdkDisplay* display = gdk_display_get_default();
    if (at.parent != 0 && GDK_IS_X11_DISPLAY(display)) {
      GdkWindow* game = gdk_x11_window_foreign_new_for_display(display, at.parent);
      if (game != nullptr) {
        gdk_window_set_transient_for(gtk_widget_get_window(window_), game);
        g_object_unref(game);
      }
    }
  }

  void loadInternally(const std::string& url) {
    internal_ = url;
    loaded_ = false;
    webkit_web_view_load_uri(view_, url.c_str());
  }

  // Puts the window over the part of the content area the page has slid into, or hides it.
  // The game window's place is in screen pixels; GTK's are the desktop's units, which a HiDPI
  // desktop makes larger (GDK_SCALE=2: two pixels each).
  void place() {
    if (window_ == nullptr) return;
    const ContentOnScreen at = where_();
    const double unit = std::max(1, gtk_widget_get_scale_factor(window_));
    const auto units = [unit](double pixels) {
      return static_cast<int>(std::lround(pixels / unit));
    };
    const int w = units(kContentWidth * at.scale);
    const int fullH = units(kContentHeight * at.scale);
    const int top = units(std::max(y_, 0.0f) * at.scale);
    const int h = fullH - top;
    const bool show = isOpen() && !at.hidden && h > 0 && w > 0;
    if (!show) {
      if (shown_) gtk_widget_hide(window_);
      shown_ = false;
      return;
    }
    if (w != viewW_ || fullH != viewH_) {
      viewW_ = w;
      viewH_ = fullH;
      gtk_widget_set_size_request(GTK_WIDGET(view_), w, fullH);
      gtk_layout_set_size(GTK_LAYOUT(layout_), static_cast<guint>(w), static_cast<guint>(fullH));
      // The pages are laid out for the 320-point content width.
      webkit_web_view_set_zoom_level(view_, at.scale / unit);
    }
    const Placed now{units(at.x), units(at.y) + top, w, h};
    if (!shown_ || !(now == placed_)) {
      gtk_window_resize(GTK_WINDOW(window_), w, h);
      gtk_window_move(GTK_WINDOW(window_), now.x, now.y);
      // GTK passes a new size on to the X server a frame later; the slide moves and resizes
      // the window together, so the server hears both at once.
      if (GdkWindow* win = gtk_widget_get_window(window_))
        gdk_window_move_resize(win, now.x, now.y, w, h);
      placed_ = now;
    }
    if (!shown_) gtk_widget_show(window_);
    shown_ = true;
  }

  static gboolean onDecide(WebKitWebView*, WebKitPolicyDecision* decision,
                           WebKitPolicyDecisionType type, gpointer data) {
    auto* self = static_cast<WebKitPopup*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string url = uri != nullptr ? uri : "";
    // The loads the pop-up itself started were asked about already.
    if (!self->internal_.empty() && url == self->internal_) {
      self->internal_.clear();
      webkit_policy_decision_use(decision);
      return TRUE;
    }
    if (!self->isOpen()) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    self->requests_.push_back(url);
    auto check = self->shouldLoad_;
    if (check && !check.get()(url)) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    if (!self->isOpen()) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    self->url_ = url;
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      // There are no other windows: a page meant for one opens in the pop-up.
      webkit_policy_decision_ignore(decision);
      self->loadInternally(url);
      return TRUE;
    }
    webkit_policy_decision_use(decision);
    return TRUE;
  }

  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<WebKitPopup*>(data);
    if (event != WEBKIT_LOAD_FINISHED) return;
    const gchar* uri = webkit_web_view_get_uri(view);
    self->loaded_ = uri != nullptr && std::string(uri) != kBlank;
  }

  static gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* self = static_cast<WebKitPopup*>(data);
    if (event->keyval != GDK_KEY_Escape) return FALSE;
    self->backKey_ = true;
    return TRUE;
  }

  struct Placed {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Placed&) const = default;
  };

  std::function<ContentOnScreen()> where_;
  GtkWidget* window_ = nullptr;
  GtkWidget* layout_ = nullptr;
  WebKitWebView* view_ = nullptr;
  Scoped<std::function<bool(const std::string&)>> shouldLoad_;
  bool open_ = false;
  bool shown_ = false;
  bool loaded_ = false;
  bool blankPending_ = false;
  bool backKey_ = false;
  float y_ = kContentHeight;
  int viewW_ = 0, viewH_ = 0;
  Placed placed_;
  std::string url_;
  std::string internal_;  // the address the pop-up itself is loading
  std::vector<std::string> requests_;
};

}  // namespace

}  // namespace kp::platform

// Null when the module is not this build's or GTK has no display: the game falls back on the
// system browser then.
extern "C" __attribute__((visibility("default"))) kp::platform::EmbeddedWeb* kp_web_module_create(
    const kp::platform::WebModuleHost& host) {
  using namespace kp::platform;
  if (host.version != kWebModuleVersion || !host.where || !gtkStarted(host)) return nullptr;
  return new WebKitPopup(host.where);
}
