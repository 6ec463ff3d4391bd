#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

// A PNG file read back through Cairo, its pixels as 0xAARRGGBB with the alpha taken out again.
struct PngFile {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row by row from the top left; empty when the file did not read

  static PngFile Read(const std::string& path) {
    PngFile file;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
      file.width = cairo_image_surface_get_width(image);
      file.height = cairo_image_surface_get_height(image);
      const unsigned char* data = cairo_image_surface_get_data(image);
      const int stride = cairo_image_surface_get_stride(image);
      for (int y = 0; y < file.height; ++y) {
        for (int x = 0; x < file.width; ++x) {
          std::uint32_t pixel = 0;
          std::memcpy(&pixel, data + y * stride + 4 * x, sizeof pixel);
          file.pixels.push_back(Straight(pixel));
        }
      }
    }
    cairo_surface_destroy(image);
    return file;
  }

  bool ok() const { return !pixels.empty(); }
  std::uint32_t At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * width + x)); }

 private:
  static std::uint32_t Straight(std::uint32_t premultiplied) {
    const std::uint32_t alpha = premultiplied >> 24;
    if (alpha == 0 || alpha == 0xFF) return premultiplied;
    auto channel = [alpha](std::uint32_t value) { return (value * 255 + alpha / 2) / alpha; };
    return (alpha << 24) | (channel((premultiplied >> 16) & 0xFF) << 16) | (channel((premultiplied >> 8) & 0xFF) << 8) |
           channel(premultiplied & 0xFF);
  }
};

}  // namespace testing_support
