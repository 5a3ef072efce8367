// One save key's decoder on any bytes. Property: a record the decoder accepts is within the
// rules' ranges, so it saves and loads again to the same record and the same text, with no repair.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/codec.h"
#include "data/with_key.h"

namespace {

constexpr kp::data::Key kKey = kp::data::Key::KP_FUZZ_KEY;

[[noreturn]] void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n%s\n", std::string(kp::data::keyName(kKey)).c_str(), what,
               text.substr(0, 2000).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using kp::data::Repairs;
  using nlohmann::json;
  const auto input = json::parse(bytes, bytes + size, nullptr, false);
  if (input.is_discarded()) return 0;
  kp::data::SaveData loaded;
  Repairs repairs;
  if (!kp::data::withKey(loaded, kKey,
                         [&](auto& v) { return kp::data::fromJson(input, v, repairs); }))
    return 0;
  const auto encode = [](const kp::data::SaveData& d) {
    return kp::data::withKey(d, kKey, [](const auto& v) { return kp::data::toJson(v); })
        .dump(-1, ' ', false, json::error_handler_t::replace);
  };
  const std::string text = encode(loaded);
  kp::data::SaveData again;
  Repairs second;
  const auto reparsed = json::parse(text, nullptr, false);
  if (reparsed.is_discarded()) fail("the written text is not JSON", text);
  if (!kp::data::withKey(again, kKey,
                         [&](auto& v) { return kp::data::fromJson(reparsed, v, second); }))
    fail("the written text does not load", text);
  if (second.count != 0) fail("the written text needs repairs", text);
  if (!(again == loaded)) fail("the record changed on its way through the file", text);
  if (encode(again) != text) fail("the text changed on its second save", text);
  return 0;
}
