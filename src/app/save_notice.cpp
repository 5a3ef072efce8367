/*
 * Builds the alert shown when progress cannot be saved: a fixed apology, the cause, the folder's
 * path if there is one, and a reminder that play can go on. The cause is chosen from the errno
 * value in trouble.code.
 */
#include "app/save_notice.h"

#include <cerrno>
#include <cstring>

namespace kp {

namespace {
// The alert is narrow: each line is short enough to stand whole.
std::string cause(const std::filesystem::path& folder, const data::SaveTrouble& trouble) {
  // An empty folder decides the cause before the code is looked at; further down, code 0 means no
  // errno, and trouble.why is shown instead.
  if (folder.empty()) return "保存するフォルダがありません。";
  switch (trouble.code) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "フォルダに書き込めません。\n（読み取り専用のようです）";
    case ENOSPC:
    case EDQUOT:
      return "ディスクの空きがありません。";
    case ENOTDIR:
    case EEXIST:
      return "保存先がフォルダではありません。";
    default:
      return "書き込みに失敗しました。\n（" +
             std::string(trouble.code != 0 ? std::strerror(trouble.code) : trouble.why.c_str()) +
             "）";
  }
}
}  // namespace

SaveNotice saveTroubleNotice(const std::filesystem::path& folder,
                             const data::SaveTrouble& trouble) {
  SaveNotice n;
  n.title = "セーブできません";
  n.message = "ごめんなさい！\nいまは記録をセーブできません。\n" + cause(folder, trouble) + "\n" +
              (folder.empty() ? std::string() : "保存先：" + folder.string() + "\n") +
              "このまま遊べますが、\nやめると記録は残りませんよ！";
  return n;
}

}  // namespace kp
