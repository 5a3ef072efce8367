// The web pop-up until its module is needed: nothing of the web view is loaded at the start.
// The first open loads the module and hands everything to the view it makes from then on; a
// module that does not load (its file or one of its libraries missing) leaves every page to the
// system browser, as a build without a web view does.
#include <system_error>
#include <utility>

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/run_time_module.h"
#include "platform/desktop/web_module.h"
#include "platform/log.h"

namespace kp::platform {

namespace {

class ModuleWeb final : public EmbeddedWeb {
 public:
  ModuleWeb(std::filesystem::path module, std::function<ContentOnScreen()> where,
            std::function<void(const std::string&)> browser)
      : module_(std::move(module)), where_(std::move(where)), browser_(std::move(browser)) {}

  void open(const std::string& url, const Scope& scope,
            std::function<bool(const std::string&)> shouldLoad) override {
    if (active_ == nullptr) start();
    active_->open(url, scope, std::move(shouldLoad));
  }
  void load(const std::string& url) override {
    if (active_ != nullptr) active_->load(url);
  }
  void close() override {
    if (active_ != nullptr) active_->close();
  }
  bool isOpen() const override { return active_ != nullptr && active_->isOpen(); }
  std::string url() const override { return active_ != nullptr ? active_->url() : std::string(); }
  void moveTo(float y) override {
    if (active_ != nullptr) active_->moveTo(y);
  }
  void pump() override {
    if (view_) view_->pump();
  }
  bool takeBackKey() override { return view_ && view_->takeBackKey(); }
  bool loaded() const override { return view_ && view_->loaded(); }
  std::vector<std::string> takePageRequests() override {
    return view_ ? view_->takePageRequests() : std::vector<std::string>();
  }

 private:
  void start() {
    view_ = loadView();
    if (view_) {
      active_ = view_.get();
      return;
    }
    fallback_ = std::make_unique<DesktopWeb>(browser_);
    active_ = fallback_.get();
  }

  std::unique_ptr<EmbeddedWeb> loadView() {
    auto create = reinterpret_cast<WebModuleCreate>(
        moduleEntry(module_, kWebModuleEntry, "web: the web view (pages open in the browser)"));
    if (create == nullptr) return nullptr;
    WebModuleHost host;
    host.where = where_;
    host.log = [](std::string_view line) { logLine(line); };
    return std::unique_ptr<EmbeddedWeb>(create(host));
  }

  std::filesystem::path module_;
  std::function<ContentOnScreen()> where_;
  std::function<void(const std::string&)> browser_;
  std::unique_ptr<EmbeddedWeb> view_;
  std::unique_ptr<WebPopup> fallback_;
  WebPopup* active_ = nullptr;  // the view or the browser, once the first page opened
};

}  // namespace

std::filesystem::path EmbeddedWeb::modulePath() {
#if defined(KP_WEB_MODULE_FILE)
  return findModule(KP_WEB_MODULE_FILE);
#else
  return {};
#endif
}

std::unique_ptr<EmbeddedWeb> EmbeddedWeb::create(std::function<ContentOnScreen()> where,
                                                 std::function<void(const std::string&)> browser) {
  return create(modulePath(), std::move(where), std::move(browser));
}

std::unique_ptr<EmbeddedWeb> EmbeddedWeb::create(const std::filesystem::path& module,
                                                 std::function<ContentOnScreen()> where,
                                                 std::function<void(const std::string&)> browser) {
  std::error_code ec;
  if (module.empty() || !std::filesystem::is_regular_file(module, ec)) return nullptr;
  return std::make_unique<ModuleWeb>(module, std::move(where), std::move(browser));
}

}  // namespace kp::platform
