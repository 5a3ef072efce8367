// The desktop's notification service (org.freedesktop.Notifications on the session bus) through
// GDBus. Every call is asynchronous and every answer and signal is delivered on a main context
// of the module's own, which pump() runs without waiting, so the game's loop never blocks on
// the bus and GLib's default context stays free for anything else in the process.
#include <gio/gio.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/desktop/notice_module.h"
#include "platform/desktop/notices/session_bus.h"

namespace kp::platform {

namespace {

constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// The desktop file the installed game ships, which a service may show the name and icon of.
constexpr const char* kDesktopEntry = "jp.example.kurupon";
// A service that does not answer in this long is taken as gone for that call.
constexpr int kCallTimeoutMs = 5000;

// Runs the module's calls with its own context as the thread's default, so their answers and the
// signals subscribed meanwhile are delivered there.
class OwnContext {
 public:
  explicit OwnContext(GMainContext* context) : context_(context) {
    g_main_context_push_thread_default(context_);
  }
  ~OwnContext() { g_main_context_pop_thread_default(context_); }
  OwnContext(const OwnContext&) = delete;
  OwnContext& operator=(const OwnContext&) = delete;

 private:
  GMainContext* context_;
};

class DbusNotices final : public NoticeService {
 public:
  explicit DbusNotices(NoticeModuleHost host) : host_(std::move(host)) {
    context_ = g_main_context_new();
    OwnContext own(context_);
    GError* error = nullptr;
    bus_ = openSessionBus(&error);
    if (bus_ == nullptr) {
      log(std::string("notices: no session bus, notices are not shown (") +
          (error != nullptr ? error->message : "unknown") + ")");
      if (error != nullptr) g_error_free(error);
      return;
    }
    invoked_ = g_dbus_connection_signal_subscribe(bus_, kName, kInterface, "ActionInvoked", kPath,
                                                  nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                  &DbusNotices::onActionInvoked, this, nullptr);
    closed_ = g_dbus_connection_signal_subscribe(bus_, kName, kInterface, "NotificationClosed",
                                                 kPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                 &DbusNotices::onClosed, this, nullptr);
  }

  ~DbusNotices() override {
    if (bus_ != nullptr) {
      g_dbus_connection_signal_unsubscribe(bus_, invoked_);
      g_dbus_connection_signal_unsubscribe(bus_, closed_);
      // Answers still on their way find the call's slot gone and do nothing.
      *alive_ = false;
      // What was asked last (taking the notices away as the game closes) reaches the service.
      g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
      g_dbus_connection_close_sync(bus_, nullptr, nullptr);
      g_object_unref(bus_);
    }
    // What was queued for the context (the answers above) runs here, before the context goes.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_unref(context_);
  }

  DbusNotices(const DbusNotices&) = delete;
  DbusNotices& operator=(const DbusNotices&) = delete;

  bool connected() const override { return bus_ != nullptr; }

  void show(const std::string& id, const std::string& title, const std::string& body) override {
    if (bus_ == nullptr) return;
    OwnContext own(context_);
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // "default" is the click on the notice itself.
    g_variant_builder_add(&actions, "s", "default");
    g_variant_builder_add(&actions, "s", "ひらく");
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(kDesktopEntry));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));
    const auto found = serverIds_.find(id);
    const guint32 replaces = found != serverIds_.end() ? found->second : 0;
    GVariant* args = g_variant_new("(susssasa{sv}i)", "くるぽん", replaces, kDesktopEntry,
                                   title.c_str(), body.c_str(), &actions, &hints, -1);
    auto* call = newCall(id);
    closing_.erase(id);
    g_dbus_connection_call(bus_, kName, kPath, kInterface, "Notify", args, G_VARIANT_TYPE("(u)"),
                           G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr,
                           &DbusNotices::onNotified, call);
  }

  void close(const std::string& id) override {
    if (bus_ == nullptr) return;
    const auto found = serverIds_.find(id);
    if (found == serverIds_.end()) {
      // Not answered yet: closed as soon as the service tells its number.
      closing_.insert(id);
      return;
    }
    const guint32 serverId = found->second;
    serverIds_.erase(found);
    closeOnServer(serverId);
  }

  void pump() override {
    while (g_main_context_iteration(context_, FALSE)) {
    }
  }

 private:
  // One call in flight: its notice, and whether the service it came from still lives.
  struct Call {
    DbusNotices* self;
    std::string id;
    std::shared_ptr<bool> alive;
  };

  Call* newCall(const std::string& id) { return new Call{this, id, alive_}; }

  void closeOnServer(guint32 serverId) {
    OwnContext own(context_);
    g_dbus_connection_call(bus_, kName, kPath, kInterface, "CloseNotification",
                           g_variant_new("(u)", serverId), nullptr, G_DBUS_CALL_FLAGS_NONE,
                           kCallTimeoutMs, nullptr, nullptr, nullptr);
  }

  void log(const std::string& line) const {
    if (host_.log) host_.log(line);
  }

  static void onNotified(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!*call->alive) {
      if (reply != nullptr) g_variant_unref(reply);
      if (error != nullptr) g_error_free(error);
      return;
    }
    DbusNotices& self = *call->self;
    if (reply == nullptr) {
      if (!self.warned_) {
        self.log(std::string("notices: the desktop shows no notice (") +
                 (error != nullptr ? error->message : "unknown") + ")");
        self.warned_ = true;
      }
      if (error != nullptr) g_error_free(error);
      self.closing_.erase(call->id);
      return;
    }
    guint32 serverId = 0;
    g_variant_get(reply, "(u)", &serverId);
    g_variant_unref(reply);
    self.warned_ = false;
    if (self.closing_.erase(call->id) != 0) {
      self.closeOnServer(serverId);
      return;
    }
    self.serverIds_[call->id] = serverId;
  }

  const std::string* idOf(guint32 serverId) const {
    for (const auto& [id, number] : serverIds_)
      if (number == serverId) return &id;
    return nullptr;
  }

  static void onActionInvoked(GDBusConnection* /*bus*/, const gchar* /*sender*/,
                              const gchar* /*path*/, const gchar* /*interface*/,
                              const gchar* /*signal*/, GVariant* parameters, gpointer data) {
    auto& self = *static_cast<DbusNotices*>(data);
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) return;
    guint32 serverId = 0;
    const gchar* action = nullptr;
    g_variant_get(parameters, "(u&s)", &serverId, &action);
    const std::string* id = self.idOf(serverId);
    if (id == nullptr) return;
    const std::string clicked = *id;
    if (self.host_.activated) self.host_.activated(clicked);
  }

  static void onClosed(GDBusConnection* /*bus*/, const gchar* /*sender*/, const gchar* /*path*/,
                       const gchar* /*interface*/, const gchar* /*signal*/, GVariant* parameters,
                       gpointer data) {
    auto& self = *static_cast<DbusNotices*>(data);
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) return;
    guint32 serverId = 0, reason = 0;
    g_variant_get(parameters, "(uu)", &serverId, &reason);
    if (const std::string* id = self.idOf(serverId)) self.serverIds_.erase(*id);
  }

  NoticeModuleHost host_;
  GMainContext* context_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  guint invoked_ = 0, closed_ = 0;
  std::map<std::string, guint32> serverIds_;  // our id -> the service's number
  std::set<std::string> closing_;             // closed before the service answered
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool warned_ = false;
};

}  // namespace

}  // namespace kp::platform

extern "C" __attribute__((visibility("default"))) kp::platform::NoticeService*
kp_notice_module_create(const kp::platform::NoticeModuleHost& host) {
  return new kp::platform::DbusNotices(host);
}
