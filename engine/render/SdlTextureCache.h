#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace eng {

// The renderer-side copies of textures: uploaded on first use, uploaded again
// when a texture's pixels change (its version), dropped once it is gone.
class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;
  ~SdlTextureCache();

  // nullptr for an empty texture or when the renderer refuses it.
  SDL_Texture* Get(const TextureRef& texture);
  // Frees the copies of textures nobody holds any more.
  void PurgeExpired();
  std::size_t size() const { return entries_.size(); }
  void Clear();

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
  };
  SDL_Texture* Upload(const Texture& texture);

  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace eng
