/*
 * Moves one question through two slots: asking fills question_, choose() or cancel() settles it
 * and moves it with its result into answered_, and deliver() empties that slot into the callback.
 */
#include "platform/headless/headless_chooser.h"

#include <utility>

namespace kp::platform {

void HeadlessChooser::saveFile(const std::string& name, std::string text, const Scope& scope,
                               std::function<void(const ChosenFile&)> done) {
  // One chooser at a time, as a modal dialog: a second question while one waits goes unasked.
  if (isOpen()) return;
  question_ = Question{Kind::save, name, std::move(text), {scope, std::move(done)}};
}

void HeadlessChooser::openFile(const Scope& scope, std::function<void(const ChosenFile&)> done) {
  if (isOpen()) return;
  question_ = Question{Kind::open, {}, {}, {scope, std::move(done)}};
}

const HeadlessChooser::Question* HeadlessChooser::open() const {
  // A question whose owner is gone counts as not open, so the next saveFile() or openFile()
  // replaces it.
  return question_ && question_->done.ownerAlive() ? &*question_ : nullptr;
}

bool HeadlessChooser::choose(const std::filesystem::path& path) {
  const Question* q = open();
  if (q == nullptr) return false;
  return answer(q->kind == Kind::save ? writeChosen(path, q->text) : readChosen(path));
}

bool HeadlessChooser::cancel() {
  if (open() == nullptr) return false;
  return answer(ChosenFile{});
}

bool HeadlessChooser::answer(ChosenFile chosen) {
  answered_.emplace(std::move(*question_), std::move(chosen));
  question_.reset();
  return true;
}

void HeadlessChooser::deliver() {
  if (!answered_) return;
  auto [question, chosen] = std::move(*answered_);
  // Emptied before the callback runs, so an answer given from inside it stays for the next
  // deliver().
  answered_.reset();
  question.done(chosen);
}

}  // namespace kp::platform
