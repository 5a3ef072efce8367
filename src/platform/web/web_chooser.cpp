/*
 * Keeps one callback and one answer at a time. A download is answered within saveFile(), a pick
 * when the page calls picked(); both only fill answer_, and deliver() later runs the callback with
 * it.
 */
#include "platform/web/web_chooser.h"

#include <utility>

#include "platform/web/web_js.h"

namespace kp::platform {

void WebChooser::saveFile(const std::string& name, std::string text, const Scope& scope,
                          std::function<void(const ChosenFile&)> done) {
  // A request turned away here is dropped, and its callback does not run.
  if (isOpen() || answer_) return;
  done_ = {scope, std::move(done)};
  ChosenFile c;
  c.where = name;
  // The browser keeps the download where its player said downloads go.
  if (kp_js_download(name.c_str(), text.data(), static_cast<int>(text.size())) != 0) {
    c.outcome = ChosenFile::Outcome::done;
  } else {
    c.outcome = ChosenFile::Outcome::failed;
    c.error = "the page could not offer the download";
  }
  answer_ = std::move(c);
}

void WebChooser::openFile(const Scope& scope, std::function<void(const ChosenFile&)> done) {
  if (isOpen() || answer_) return;
  done_ = {scope, std::move(done)};
  picking_ = true;
  kp_js_pick_file();
}

void WebChooser::picked(std::optional<std::string> text, const std::string& name) {
  if (!picking_) return;
  picking_ = false;
  ChosenFile c;
  c.where = name;
  if (text) {
    c.outcome = ChosenFile::Outcome::done;
    c.text = std::move(*text);
  }
  answer_ = std::move(c);
}

void WebChooser::deliver() {
  if (!answer_) return;
  // Answer and callback are moved out and their members emptied before the call, so the callback
  // can itself start another save or open.
  const ChosenFile c = std::move(*answer_);
  answer_.reset();
  auto done = std::move(done_);
  done_ = {};
  done(c);
}

}  // namespace kp::platform
