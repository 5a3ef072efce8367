// The whole start-up on any documents directory. The input holds files, each after a line
// "#=name". Properties: the start-up never fails; saving every key and starting again logs no
// repair and gives the same save; a further start-up changes no file and no record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/save_store.h"
#include "platform/files.h"

namespace {

// All three start-ups get this same time, so a difference between their saves can't come from the
// clock moving on.
constexpr std::int64_t kNow = 1'800'000'000;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "start-up: %s\n", what);
  std::abort();
}

// Text before the first tag is ignored, and a header with no newline ends the split. For
// "#=a\nxy\n#=b\nz" the first name ends at 3 and the next tag's newline is at 6, so a holds the
// two bytes "xy" and b holds "z".
std::map<std::string, std::string> split(std::string_view in) {
  std::map<std::string, std::string> files;
  const std::string_view tag = "#=";
  std::size_t at = in.find(tag);
  while (at != std::string_view::npos) {
    const std::size_t nameEnd = in.find('\n', at);
    if (nameEnd == std::string_view::npos) break;
    const std::string name(in.substr(at + tag.size(), nameEnd - at - tag.size()));
    std::size_t next = in.find(std::string("\n") + std::string(tag), nameEnd);
    const std::size_t end = next == std::string_view::npos ? in.size() : next;
    // A name that is empty or has a slash is dropped with its text; a repeated name keeps the last
    // text.
    if (!name.empty() && name.find('/') == std::string::npos)
      files[name] = std::string(in.substr(nameEnd + 1, end - nameEnd - 1));
    at = next == std::string_view::npos ? next : next + 1;
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using kp::data::SaveStore;
  kp::platform::MemFiles files;
  files.docs = split({reinterpret_cast<const char*>(bytes), size});
  auto quiet = [](std::string_view) {};
  kp::data::SaveData first;
  {
    SaveStore store(files, quiet);
    store.traceSaves = false;
    store.startUp(kNow);
    // Taken after the start-up, so repairs to the fuzzed input are already part of the expected
    // save.
    first = store.data;
    kp::data::KeySet all;
    for (auto k : kp::data::kAllKeys) all.add(k);
    store.commit(all);
  }
  int repairs = 0;
  kp::data::SaveData second;
  {
    // Repairs are recognised by the wording of the log lines, so rewording those messages would
    // make this check pass unnoticed.
    SaveStore store(files, [&](std::string_view line) {
      if (line.find("brought into range") != std::string_view::npos ||
          line.find("restored") != std::string_view::npos ||
          line.find("rebuilt") != std::string_view::npos)
        ++repairs;
    });
    store.traceSaves = false;
    store.startUp(kNow);
    second = store.data;
  }
  if (repairs != 0) fail("what the game saved needs repairs at the next start");
  if (!(second == first)) fail("the save changed on its way through the files");
  // Copied after the second start-up, so only changes made by the third count.
  const auto docs = files.docs;
  {
    SaveStore store(files, quiet);
    store.startUp(kNow);
    if (!(store.data == second)) fail("a further start-up changed the save");
  }
  if (files.docs != docs) fail("a further start-up changed a file");
  return 0;
}
