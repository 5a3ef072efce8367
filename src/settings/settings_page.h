#pragma once
// The settings page's plain parts: its buttons' identifiers and what deroze says on it.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/settings.h"

namespace kp::settings_page {

// The way to the page, on the title and on the home page.
inline constexpr std::string_view kOpenFromTitle = "bt_title_settings";
inline constexpr std::string_view kOpenFromHome = "bt_top_settings";

inline constexpr std::string_view kBack = "bt_set_back";
inline constexpr std::string_view kMusicDown = "bt_set_music_down";
inline constexpr std::string_view kMusicUp = "bt_set_music_up";
inline constexpr std::string_view kEffectsDown = "bt_set_effects_down";
inline constexpr std::string_view kEffectsUp = "bt_set_effects_up";
inline constexpr std::string_view kMute = "bt_set_mute";
inline constexpr std::string_view kNotifications = "bt_set_notify";
inline constexpr std::string_view kReport = "bt_set_report";
inline constexpr std::string_view kExport = "bt_set_export";
inline constexpr std::string_view kImport = "bt_set_import";
inline constexpr std::string_view kYes = "bt_set_yes";
inline constexpr std::string_view kNo = "bt_set_no";
// A kind of notice: "bt_set_kind_" and its name ("bt_set_kind_best").
std::string kindId(platform::NoticeKind kind);

// The rows' names, and the room each has before its controls begin (content points).
struct Label {
  const char* text;
  float room;
};
inline constexpr float kLabelSize = 15;
namespace label {
inline constexpr Label music{"おんがく", 104};
inline constexpr Label effects{"こうかおん", 104};
inline constexpr Label mute{"おとを けす", 196};
inline constexpr Label notifications{"おしらせ", 196};
inline constexpr Label report{"おかえりの ほうこく", 196};
inline constexpr Label save{"セーブ", 128};
}  // namespace label

// deroze's words: in her bubble, at most kSpeechLines lines kSpeechWidth wide.
inline constexpr float kSpeechSize = 13, kSpeechWidth = 200;
inline constexpr std::size_t kSpeechLines = 5;

// A message written for a dialog's lines (the save file's refusals), flowed into the bubble: its
// lines joined by spaces, for the bubble to break where it needs.
std::string flowed(std::string_view text);

// The file an export offers to write.
inline constexpr std::string_view kExportName = "kurupon-save.json";

// deroze's words, with her frame (1 normal, 2 happy, 3 sad).
struct Line {
  int frame;
  const char* text;
};
namespace say {
inline constexpr Line hello{1, "おとの 大きさや おしらせは\nここで かえられますよ。"};
inline constexpr Line muted{1, "しーっ…\nおとを ぜんぶ けしておきますね。"};
inline constexpr Line unmuted{2, "おとが もどりました！"};
inline constexpr Line notifyOn{2, "やきごろや うりきれを\nおしらせしますね！"};
inline constexpr Line notifyOff{1, "おしらせは\nおやすみしますね。"};
inline constexpr Line reportOn{2, "おかえりの ときに\nるすの あいだの ことを\nおはなししますね！"};
inline constexpr Line reportOff{1, "るすの あいだの おはなしは\nひかえておきますね。"};
inline constexpr Line choosing{1, "ファイルを えらんでくださいね。"};
inline constexpr Line exported{2, "セーブを かきだしました！\nだいじに とっておいてくださいね。"};
inline constexpr Line exportFailed{
    3, "ファイルを かきこめませんでした…\nべつの ばしょで ためしてください。"};
inline constexpr Line cancelled{1, "またいつでも どうぞ。"};
inline constexpr Line noChooser{3, "ここでは ファイルを\nえらべないみたいです…"};
inline constexpr Line confirmImport{
    1, "いまの セーブと いれかえますか？\nいまの セーブは\nバックアップに のこします。"};
}  // namespace say

}  // namespace kp::settings_page
