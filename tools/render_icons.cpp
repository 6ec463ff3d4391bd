// Writes the application icon in every hicolor size: DIR/<n>x<n>/apps/flailrise.png.
// The build runs it, so the installed icons come from the game's own art code.

#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/render/PngWriter.h"
#include "game/art/IconArt.h"

namespace {

bool WriteIcon(int pixels, const std::filesystem::path& themeDir) {
  const eng::TextureRef icon = game::DrawAppIcon(pixels);
  const std::string size = std::to_string(pixels) + "x" + std::to_string(pixels);
  const std::filesystem::path dir = themeDir / size / "apps";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // The pixels are only read while the surface lives.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon->pixels().data()), icon->width(),
                                         icon->height(), 32, icon->width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    std::cerr << "render_icons: " << SDL_GetError() << "\n";
    return false;
  }
  std::string reason;
  const bool saved = eng::PngWriter::Save(surface, (dir / "flailrise.png").string(), reason);
  SDL_FreeSurface(surface);
  if (!saved) std::cerr << "render_icons: " << reason << "\n";
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: render_icons DIR\n";
    return 2;
  }
  for (int pixels : game::AppIconSizes()) {
    if (!WriteIcon(pixels, argv[1])) return 1;
  }
  return 0;
}
