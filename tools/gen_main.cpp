// Writes every picture and sound of the game under the directory given as the only argument.
#include <cstdio>
#include <filesystem>

#include "generate.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_assets OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  if (!kp::gen::generatePictures(out)) return 1;
  if (!kp::gen::generateSounds(out)) return 1;
  return 0;
}
