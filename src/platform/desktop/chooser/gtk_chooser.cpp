// The file chooser on GTK: its own file dialog in a window of its own, kept above the game
// window, answered through the toolkit's events that the game's frames run.
#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "platform/desktop/chooser_module.h"

namespace kp::platform {

namespace {

class GtkChooser final : public ChooserDialog {
 public:
  GtkChooser() = default;
  // An open dialog holds a raw pointer to this object for its response, so it must go first.
  ~GtkChooser() override {
    if (dialog_ != nullptr) gtk_widget_destroy(dialog_);
  }
  GtkChooser(const GtkChooser&) = delete;
  GtkChooser& operator=(const GtkChooser&) = delete;

  bool ask(bool save, const std::string& name) override {
    if (dialog_ != nullptr) return false;
    const GtkFileChooserAction action =
        save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN;
    // No parent window is given; the last null ends the list of button labels and responses.
    dialog_ = gtk_file_chooser_dialog_new(save ? "セーブを かきだす" : "セーブを よみこむ", nullptr,
                                          action, "キャンセル", GTK_RESPONSE_CANCEL,
                                          save ? "ほぞん" : "ひらく", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog_);
    if (save) {
      // GTK asks before an existing file is replaced, so an accepted path needs no second
      // question.
      gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
      gtk_file_chooser_set_current_name(chooser, name.c_str());
    }
    GtkFileFilter* saves = gtk_file_filter_new();
    gtk_file_filter_set_name(saves, "くるぽんの セーブ (*.json)");
    gtk_file_filter_add_pattern(saves, "*.json");
    // The chooser takes over the filter's reference, so nothing is released here.
    gtk_file_chooser_add_filter(chooser, saves);
    GtkFileFilter* all = gtk_file_filter_new();
    gtk_file_filter_set_name(all, "すべての ファイル");
    gtk_file_filter_add_pattern(all, "*");
    gtk_file_chooser_add_filter(chooser, all);
    gtk_window_set_keep_above(GTK_WINDOW(dialog_), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog_), GTK_WIN_POS_CENTER);
    // Closing the window also arrives as a response, one other than accept, and so counts as
    // cancelling.
    g_signal_connect(dialog_, "response", G_CALLBACK(onResponse), this);
    gtk_widget_show_all(dialog_);
    gtk_window_present(GTK_WINDOW(dialog_));
    return true;
  }

  // onResponse runs inside this loop, so an answer can be taken right after it.
  void pump() override {
    while (gtk_events_pending() != FALSE) gtk_main_iteration_do(FALSE);
  }

  std::optional<std::string> takeAnswer() override {
    auto answer = std::move(answer_);
    // A moved-from optional still holds a string, so without the reset the next call would answer
    // again.
    answer_.reset();
    return answer;
  }

 private:
  static void onResponse(GtkDialog* dialog, gint response, gpointer self) {
    auto* me = static_cast<GtkChooser*>(self);
    std::string path;
    if (response == GTK_RESPONSE_ACCEPT) {
      // The name is null when the choice has no local path; the answer then stays empty, as if
      // cancelled. The string is ours to free.
      if (gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
        path = file;
        g_free(file);
      }
    }
    me->answer_ = path;
    // GTK leaves a dialog standing after its response. Clearing the pointer lets ask show the next
    // one.
    gtk_widget_destroy(me->dialog_);
    me->dialog_ = nullptr;
  }

  GtkWidget* dialog_ = nullptr;
  std::optional<std::string> answer_;
};

}  // namespace

// C linkage keeps the name unmangled and the visibility exports it, so the game can look it up by
// kChooserModuleEntry.
extern "C" __attribute__((visibility("default"))) ChooserDialog* kp_chooser_module_create(
    const ChooserModuleHost& host) {
  if (host.version != kChooserModuleVersion) return nullptr;
  // Unlike gtk_init, this reports a missing display instead of ending the process.
  if (gtk_init_check(nullptr, nullptr) == FALSE) {
    if (host.log != nullptr) host.log("save file: no display for the file chooser");
    return nullptr;
  }
  return new GtkChooser();
}

}  // namespace kp::platform
