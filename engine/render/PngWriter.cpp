#include "engine/render/PngWriter.h"

#include <SDL_image.h>

#include <filesystem>

namespace eng {

bool PngWriter::Save(SDL_Surface* surface, const std::string& path, std::string& error) {
  if (!surface) {
    error = "no frame has been rendered yet";
    return false;
  }
  if (path.empty()) {
    error = "no file name given";
    return false;
  }
  const std::filesystem::path directory = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  if (!directory.empty() && !std::filesystem::is_directory(directory, ignored)) {
    error = "directory " + directory.string() + " does not exist";
    return false;
  }
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    error = std::string("cannot write ") + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace eng
