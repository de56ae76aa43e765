// icon_gen <folder>: writes the program's icon as <folder>/nowruz.svg and
// <folder>/nowruz_<N>.png for each size the desktop asks for.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/icon/icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_gen <folder>\n");
    // Status 2 marks wrong usage, 1 a file that could not be written.
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  // With `ec` passed, a failure here does not throw; an unusable folder shows when the SVG is
  // opened below.
  std::filesystem::create_directories(dir, ec);
  icon::Drawing d = icon::nowruz_icon();
  std::ofstream svg(dir / "nowruz.svg", std::ios::binary);
  svg << icon::to_svg(d);
  if (!svg.good()) {
    std::fprintf(stderr, "icon_gen: cannot write %s\n", (dir / "nowruz.svg").c_str());
    return 1;
  }
  // Each size is sampled afresh from the drawing, not scaled from another image. The first failure
  // ends the run, leaving files already written in place.
  for (int px : {48, 128, 256}) {
    std::string path = (dir / ("nowruz_" + std::to_string(px) + ".png")).string(), err;
    if (!icon::rasterize(d, px)->save_png(path, &err)) {
      std::fprintf(stderr, "icon_gen: %s: %s\n", path.c_str(), err.c_str());
      return 1;
    }
  }
  return 0;
}
