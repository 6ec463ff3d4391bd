/*
 * Saves an SDL surface as a PNG in three stages: the arguments and target directory are checked,
 * the surface is converted to ARGB8888, and its pixels go, premultiplied, into a Cairo image of
 * the same size that Cairo encodes. A failure at any stage returns false with a reason in `error`,
 * which success leaves untouched. The caller keeps its surface; the converted copy and the Cairo
 * image are freed here whether or not the write succeeds.
 */
#include "engine/render/PngWriter.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

// Cairo keeps its colours multiplied by their alpha; SDL's surfaces keep them apart.
std::uint32_t Premultiplied(std::uint32_t argb) {
  const std::uint32_t alpha = argb >> 24;
  if (alpha == 0xFF) return argb;
  // Adding 127 rounds to the nearest value: 3 at alpha 128 gives (384 + 127) / 255 = 2, where
  // plain division would give 1.
  auto channel = [alpha](std::uint32_t value) { return (value * alpha + 127) / 255; };
  return (alpha << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
         channel(argb & 0xFF);
}

// Copies a surface in SDL's ARGB8888 into a Cairo image of the same size.
void CopyPixels(const SDL_Surface& argb, cairo_surface_t* image) {
  // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards, or
  // it may work from stale contents.
  cairo_surface_flush(image);
  unsigned char* target = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < argb.h; ++y) {
    // Each side steps by its own row length, since either may pad its rows.
    const auto* from = static_cast<const unsigned char*>(argb.pixels) + static_cast<std::ptrdiff_t>(y) * argb.pitch;
    unsigned char* to = target + static_cast<std::ptrdiff_t>(y) * stride;
    for (std::ptrdiff_t x = 0; x < argb.w; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, from + x * 4, sizeof pixel);
      pixel = Premultiplied(pixel);
      std::memcpy(to + x * 4, &pixel, sizeof pixel);
    }
  }
  cairo_surface_mark_dirty(image);
}

bool WriteThroughCairo(const SDL_Surface& argb, const std::string& path, std::string& error) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb.w, argb.h);
  cairo_status_t status = cairo_surface_status(image);
  if (status == CAIRO_STATUS_SUCCESS) {
    CopyPixels(argb, image);
    status = cairo_surface_write_to_png(image, path.c_str());
  }
  cairo_surface_destroy(image);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  error = "cannot write " + path + ": " + cairo_status_to_string(status);
  return false;
}

}  // namespace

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
  // The error_code overload keeps a failed lookup from throwing; a bare file name has no parent
  // and skips the check.
  if (!directory.empty() && !std::filesystem::is_directory(directory, ignored)) {
    error = "directory " + directory.string() + " does not exist";
    return false;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  const bool saved = WriteThroughCairo(*argb, path, error);
  SDL_FreeSurface(argb);
  return saved;
}

}  // namespace eng
