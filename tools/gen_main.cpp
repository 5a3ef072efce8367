// Writes every picture and sound of the game under the directory given first, and the browser
// page's own pictures under the second if one is given.
#include <cstdio>
#include <filesystem>

#include "generate.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: gen_assets OUTPUT_DIR [PAGE_PICTURES_DIR]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  if (!kp::gen::generatePictures(out)) return 1;
  if (!kp::gen::generateSounds(out)) return 1;
  if (argc == 3) {
    std::filesystem::create_directories(argv[2]);
    if (!kp::gen::generatePagePictures(argv[2])) return 1;
  }
  return 0;
}
