/*
 * Hands planned notices to the page and takes its reports back. plan() sends the list as JSON with
 * the current time, and tick() passes on the time and whether the game is in front. Meanwhile
 * pending_ and shown_ track what is still due and what was shown. Reports arrive through
 * kp_web_notice_event(), which finds the notifier by a global pointer set by the latest one
 * constructed.
 */
#include "platform/web/web_notices.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

extern "C" {
void kp_js_notices_plan(const char* json, double now);
void kp_js_notices_clear();
void kp_js_notices_tick(double now, int inFront);
int kp_js_notices_permission();
void kp_js_notices_ask();
}

namespace kp::platform {

namespace {
// The one notifier the page reports to.
WebNotifier* gNotifier = nullptr;
}  // namespace

WebNotifier::WebNotifier(std::function<std::int64_t()> now) : now_(std::move(now)) {
  gNotifier = this;
}

WebNotifier::~WebNotifier() {
  // Destroying an older notifier must leave a newer one registered.
  if (gNotifier == this) gNotifier = nullptr;
}

void WebNotifier::plan(std::vector<Notice> notices) {
  nlohmann::json list = nlohmann::json::array();
  for (const Notice& n : notices) {
    list.push_back({{"id", n.id},
                    {"at", n.at},
                    {"title", n.title},
                    {"body", n.body},
                    {"kind", noticeKindName(n.kind)}});
  }
  // The new list replaces the old one whole, and is moved only after the JSON has been built from
  // it.
  pending_ = std::move(notices);
  kp_js_notices_plan(list.dump().c_str(), static_cast<double>(now_()));
}

void WebNotifier::clear() {
  pending_.clear();
  shown_.clear();
  kp_js_notices_clear();
}

void WebNotifier::onClick(const Scope& scope, std::function<void(const std::string&)> listener) {
  listener_ = {scope, std::move(listener)};
}

bool WebNotifier::asksPermission() const {
  return kp_js_notices_permission() == 0;
}

void WebNotifier::askPermission(const Scope& scope, std::function<void(bool)> done) {
  answers_.push_back({scope, std::move(done)});
  kp_js_notices_ask();
}

void WebNotifier::tick(std::int64_t now, bool inFront) {
  if (inFront) shown_.clear();
  // A notice due exactly now goes too, whether or not the page has reported it shown.
  std::erase_if(pending_, [now](const Notice& n) { return n.at <= now; });
  kp_js_notices_tick(static_cast<double>(now), inFront ? 1 : 0);
}

void WebNotifier::pageShown(const std::string& id) {
  std::erase_if(pending_, [&](const Notice& n) { return n.id == id; });
  shown_.push_back(id);
}

void WebNotifier::pageClicked(const std::string& id) {
  ++clicks_;
  std::erase(shown_, id);
  listener_(id);
}

void WebNotifier::pageAnswered(bool granted) {
  // One answer serves all waiting callers. The list is emptied first, so a callback that asks
  // again waits for the next answer.
  auto answers = std::move(answers_);
  answers_.clear();
  for (const auto& answer : answers) answer(granted);
}

}  // namespace kp::platform

extern "C" {

// 0: the notice with that id was shown, 1: it was clicked (the tab is in front by then), 2 and
// 3: the player allowed or refused notices.
EMSCRIPTEN_KEEPALIVE void kp_web_notice_event(int what, const char* id) {
  auto* n = kp::platform::gNotifier;
  if (n == nullptr) return;
  const std::string notice = id != nullptr ? id : "";
  if (what == 0) n->pageShown(notice);
  if (what == 1) n->pageClicked(notice);
  if (what == 2 || what == 3) n->pageAnswered(what == 2);
}

}  // extern "C"
