#pragma once
// Switches the whole process, C and C++ alike, to German numbers ("16,7", "1.024") for the life
// of the object, as GTK's initialisation does with a player's locale. The locale is made with
// localedef into a folder of its own, so the machine needs none installed; ok() is false where
// it cannot be made.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <stdexcept>
#include <string>

#include "support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace kp::test {

class CommaLocale {
 public:
  static constexpr const char* kName = "de_DE.UTF-8";

  CommaLocale() {
    static const TempDir dir("kp-locale");
    static const bool made = std::system(("localedef -i de_DE -f UTF-8 " +
                                          (dir.path() / kName).string() + " >/dev/null 2>&1")
                                             .c_str()) >= 0 &&
                             std::filesystem::exists(dir.path() / kName / "LC_NUMERIC");
    if (!made) return;
    ::setenv("LOCPATH", dir.path().c_str(), 1);
#if defined(__SANITIZE_ADDRESS__)
    // glibc keeps its list of LOCPATH's folders for the rest of the process.
    const __lsan::ScopedDisabler keptByTheLibrary;
#endif
    if (std::setlocale(LC_ALL, kName) == nullptr) return;
    try {
      std::locale::global(std::locale(kName));
    } catch (const std::runtime_error&) {
      return;
    }
    ok_ = *std::localeconv()->decimal_point == ',';
  }
  ~CommaLocale() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool ok() const {
    return ok_;
  }

 private:
  bool ok_ = false;
};

}  // namespace kp::test
