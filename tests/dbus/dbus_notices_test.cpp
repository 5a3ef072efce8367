// The desktop's notices on a real session bus (the suite runs this under dbus-run-session),
// against a notification service of the test's own: the module loads with the first notice due,
// each notice reaches the service once with the game's words, a click on it raises the game, and
// coming back to the front takes the notices on screen away.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/desktop_notices.h"
#include "session_bus.h"

namespace kp::platform {
namespace {

// GDBus checks incoming calls against this description before onCall sees them, so the argument
// types here and the format strings in onCall have to be changed together.
constexpr const char* kServiceXml = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)";

// One Notify call as it arrived, copied into strings of its own because the unpacked ones belong
// to the message.
struct Shown {
  guint32 id = 0;
  std::string app, summary, body, desktopEntry;
  std::vector<std::string> actions;
};

// A notification service on a thread of its own: it numbers what it is shown, keeps it, and
// can click one.
class Service {
 public:
  // Returns once the name is owned or the attempt has failed, or after ten seconds. The flags are
  // tested as well as the signal, so a thread that finishes before the wait begins is not missed;
  // ready() then tells which way it went.
  Service() {
    thread_ = std::thread([this] { run(); });
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(10), [this] { return ready_ || failed_; });
  }
  // Quitting the loop lets run() go on to its cleanup. The join has to come before the members go,
  // since the thread uses them to the end.
  ~Service() {
    if (loop_ != nullptr) g_main_loop_quit(loop_);
    thread_.join();
  }
  bool ready() {
    std::lock_guard lock(mutex_);
    return ready_;
  }
  // Returns a copy made under the lock, because the service's thread may append while the test is
  // still looking at the result.
  std::vector<Shown> shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  std::vector<guint32> closed() {
    std::lock_guard lock(mutex_);
    return closed_;
  }
  // The player clicks the notice the service numbered id.
  void click(guint32 id) {
    // The signal is sent from the service's own thread, whose loop owns the context. click() may
    // return before that happens, so the service and the id travel in a pair on the heap, which
    // the callback deletes; G_SOURCE_REMOVE keeps it from running again on the deleted pair.
    g_main_context_invoke(
        context_,
        +[](gpointer data) -> gboolean {
          auto* self = static_cast<std::pair<Service*, guint32>*>(data);
          // With no destination given the signal is broadcast, so whoever has subscribed on the
          // bus gets it.
          g_dbus_connection_emit_signal(self->first->bus_, nullptr,
                                        "/org/freedesktop/Notifications",
                                        "org.freedesktop.Notifications", "ActionInvoked",
                                        g_variant_new("(us)", self->second, "default"), nullptr);
          delete self;
          return G_SOURCE_REMOVE;
        },
        new std::pair<Service*, guint32>(this, id));
  }

 private:
  void run() {
    context_ = g_main_context_new();
    // GDBus delivers calls and name callbacks to the context that is the thread's default at the
    // time of registering. This has to come before the registrations below, or they would wait on
    // a loop nobody runs here.
    g_main_context_push_thread_default(context_);
    loop_ = g_main_loop_new(context_, FALSE);
    GError* error = nullptr;
    bus_ = openSessionBus(&error);
    if (bus_ == nullptr) {
      if (error != nullptr) g_error_free(error);
      fail();
      return;
    }
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kServiceXml, nullptr);
    static const GDBusInterfaceVTable vtable{&Service::onCall, nullptr, nullptr, {}};
    // The object is registered before the name is asked for, so a client that sees the name can
    // call it at once.
    g_dbus_connection_register_object(bus_, "/org/freedesktop/Notifications", node->interfaces[0],
                                      &vtable, this, nullptr, nullptr);
    g_bus_own_name_on_connection(
        bus_, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
        +[](GDBusConnection*, const gchar*, gpointer data) {
          auto* self = static_cast<Service*>(data);
          // ready_ is set only here, with the name owned, so a constructor that returns ready
          // leaves a service that can be found on the bus.
          std::lock_guard lock(self->mutex_);
          self->ready_ = true;
          self->changed_.notify_all();
        },
        +[](GDBusConnection*, const gchar*, gpointer data) { static_cast<Service*>(data)->fail(); },
        this, nullptr);
    g_main_loop_run(loop_);
    // Reached only after the loop has quit. Closing the connection also gives up the bus name, so
    // a later service could take it.
    g_dbus_connection_close_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
    g_dbus_node_info_unref(node);
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }

  // Called without a bus, and when the name cannot be had or is lost. It wakes the constructor
  // early instead of letting it wait out its ten seconds.
  void fail() {
    std::lock_guard lock(mutex_);
    failed_ = true;
    changed_.notify_all();
  }

  // Runs on the service's thread. Each branch answers the call once, as the caller may be waiting
  // for the reply; the last branch is left with GetServerInformation, the one other method in the
  // description.
  static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                     const gchar* method, GVariant* args, GDBusMethodInvocation* call,
                     gpointer data) {
    auto& self = *static_cast<Service*>(data);
    const std::string name = method;
    if (name == "Notify") {
      const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
      guint32 replaces = 0;
      GVariantIter* actions = nullptr;
      GVariant* hints = nullptr;
      gint32 timeout = 0;
      // The "&s" strings point into args and must not be freed, while the action iterator and the
      // hints are the caller's to release, as done below.
      g_variant_get(args, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions,
                    &hints, &timeout);
      Shown s;
      s.app = app;
      s.summary = summary;
      s.body = body;
      const gchar* a = nullptr;
      while (g_variant_iter_next(actions, "&s", &a)) s.actions.emplace_back(a);
      g_variant_iter_free(actions);
      const gchar* entry = nullptr;
      // The entry points into hints, so it is copied before hints is released.
      if (g_variant_lookup(hints, "desktop-entry", "&s", &entry)) s.desktopEntry = entry;
      g_variant_unref(hints);
      {
        std::lock_guard lock(self.mutex_);
        // A notice that replaces another keeps that one's id. New ids count up from 1, because 0
        // in a Notify call means that nothing is replaced.
        s.id = replaces != 0 ? replaces : ++self.last_;
        self.shown_.push_back(s);
      }
      g_dbus_method_invocation_return_value(call, g_variant_new("(u)", s.id));
    } else if (name == "CloseNotification") {
      guint32 id = 0;
      g_variant_get(args, "(u)", &id);
      {
        std::lock_guard lock(self.mutex_);
        self.closed_.push_back(id);
      }
      // The closing is announced as a desktop would do it; reason 3 is the notification
      // specification's code for a close requested through CloseNotification.
      g_dbus_connection_emit_signal(self.bus_, nullptr, "/org/freedesktop/Notifications",
                                    "org.freedesktop.Notifications", "NotificationClosed",
                                    g_variant_new("(uu)", id, 3u), nullptr);
      g_dbus_method_invocation_return_value(call, nullptr);
    } else if (name == "GetCapabilities") {
      const gchar* caps[] = {"actions", "body"};
      g_dbus_method_invocation_return_value(call,
                                            g_variant_new("(^as)", const_cast<gchar**>(caps)));
    } else {
      g_dbus_method_invocation_return_value(call,
                                            g_variant_new("(ssss)", "test", "kp", "1", "1.2"));
    }
  }

  std::thread thread_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  // Guards the flags, the two lists and last_, which both threads or their calls touch. The three
  // pointers above are set by run() before ready_, so a test that has seen ready() true may use
  // them.
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ready_ = false, failed_ = false;
  std::vector<Shown> shown_;
  std::vector<guint32> closed_;
  guint32 last_ = 0;
};

// The id joins kind and moment, as in "best@100", which is what the click handler is given back
// later.
Notice notice(NoticeKind kind, std::int64_t at, std::string body) {
  return {std::string(noticeKindName(kind)) + "@" + std::to_string(at), kind, at, "くるぽん",
          std::move(body)};
}

// Polls the notifier as the window's loop does until done holds, for at most five seconds.
bool pollUntil(DesktopNotifier& n, std::int64_t now, bool inFront,
               const std::function<bool()>& done, int rounds = 500) {
  for (int i = 0; i < rounds; ++i) {
    // The poll comes before the check, so even a condition that holds from the start gets one
    // poll.
    n.poll(now, inFront);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(DbusNotices, ReachTheDesktopsServiceAndAClickRaisesTheGame) {
  if (g_getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) GTEST_SKIP() << "no session bus";
  Service service;
  ASSERT_TRUE(service.ready()) << "the test's service does not own its name";

  // Declared before the notifier, whose callbacks refer to these; locals are destroyed in reverse
  // order, so they outlive it.
  int raised = 0;
  std::vector<std::string> clicked;
  Scope scope;
  DesktopNotifier notifier(KP_NOTICE_MODULE, [&] { ++raised; });
  notifier.onClick(scope, [&](const std::string& id) { clicked.push_back(id); });
  notifier.plan(
      {notice(NoticeKind::best, 100, "たべごろ"), notice(NoticeKind::soldOut, 200, "うりきれ")});
  // One short of the earliest moment, 100, so nothing is due yet.
  notifier.poll(99, false);
  EXPECT_FALSE(notifier.loaded()) << "nothing is loaded before a notice is due";

  ASSERT_TRUE(pollUntil(notifier, 100, false, [&] { return service.shown().size() == 1; }));
  EXPECT_TRUE(notifier.loaded());
  const Shown best = service.shown()[0];
  EXPECT_EQ(best.summary, "くるぽん");
  EXPECT_EQ(best.body, "たべごろ");
  EXPECT_EQ(best.app, "くるぽん");
  EXPECT_EQ(best.desktopEntry, "jp.example.kurupon");
  ASSERT_FALSE(best.actions.empty());
  EXPECT_EQ(best.actions[0], "default");

  service.click(best.id);
  // 150 lies between the two planned moments, so the click is the only thing that can happen
  // during these polls.
  ASSERT_TRUE(pollUntil(notifier, 150, false, [&] { return !clicked.empty(); }));
  EXPECT_EQ(clicked, std::vector<std::string>{"best@100"});
  EXPECT_EQ(raised, 1);

  ASSERT_TRUE(pollUntil(notifier, 200, false, [&] { return service.shown().size() == 2; }));
  const guint32 soldOut = service.shown()[1].id;
  // Back in front: the notice on screen goes, and a moment passing meanwhile shows nothing.
  notifier.plan({notice(NoticeKind::request, 300, "おねがい")});
  ASSERT_TRUE(pollUntil(notifier, 300, true, [&] { return !service.closed().empty(); }));
  // Only the second notice is closed; the clicked one is not closed again.
  EXPECT_EQ(service.closed(), std::vector<guint32>{soldOut});
  // The condition never holds, so all 30 rounds run, about 300 ms, which gives a wrongly shown
  // notice time to arrive before the count is checked.
  pollUntil(
      notifier, 400, false, [] { return false; }, 30);
  EXPECT_EQ(service.shown().size(), 2u);
}

}  // namespace
}  // namespace kp::platform
