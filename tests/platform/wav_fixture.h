#pragma once
// Writes small PCM WAV files for audio tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace kp::platform::test {

inline void writeLe(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

// A 16-bit mono WAV of the given length, silent or a 441 Hz square wave of the given level; an
// extra chunk before "data" checks that readers skip chunks they do not know.
inline void writeWav(const std::filesystem::path& file, int milliseconds, int rate = 22050,
                     std::int16_t level = 0) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  const std::uint32_t frames = static_cast<std::uint32_t>(rate) * milliseconds / 1000;
  const std::uint32_t data = frames * 2;
  out.write("RIFF", 4);
  writeLe(out, 4 + 24 + 14 + 8 + data, 4);
  out.write("WAVEfmt ", 8);
  writeLe(out, 16, 4);
  writeLe(out, 1, 2);  // PCM
  writeLe(out, 1, 2);  // mono
  writeLe(out, static_cast<std::uint32_t>(rate), 4);
  writeLe(out, static_cast<std::uint32_t>(rate) * 2, 4);
  writeLe(out, 2, 2);
  writeLe(out, 16, 2);
  out.write("LIST", 4);
  writeLe(out, 5, 4);
  out.write("abcde\0", 6);  // odd size, padded
  out.write("data", 4);
  writeLe(out, data, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const bool high = (i * 441 * 2 / static_cast<std::uint32_t>(rate)) % 2 == 0;
    writeLe(out, static_cast<std::uint16_t>(high ? level : -level), 2);
  }
}

}  // namespace kp::platform::test
