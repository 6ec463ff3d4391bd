/*
 * Keeps one SDL texture per texture id, created by Get on first use and refreshed in place when
 * the version differs. Entries hold only weak references, so caching does not keep a source alive;
 * PurgeExpired destroys the copies whose source has gone.
 */
#include "engine/render/SdlTextureCache.h"

namespace eng {

// Must run before the renderer is destroyed, because SDL_DestroyRenderer frees its textures as
// well.
SdlTextureCache::~SdlTextureCache() { Clear(); }

void SdlTextureCache::Clear() {
  for (auto& [id, entry] : entries_) SDL_DestroyTexture(entry.texture);
  entries_.clear();
}

SDL_Texture* SdlTextureCache::Upload(const Texture& texture) {
  SDL_Texture* uploaded = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                            texture.width(), texture.height());
  if (!uploaded) return nullptr;
  SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
  // The last argument is the row length in bytes, at four bytes per ARGB8888 pixel.
  SDL_UpdateTexture(uploaded, nullptr, texture.pixels().data(), texture.width() * 4);
  return uploaded;
}

SDL_Texture* SdlTextureCache::Get(const TextureRef& owner) {
  if (!owner || owner->width() <= 0 || owner->height() <= 0) return nullptr;
  const Texture& texture = *owner;
  auto found = entries_.find(texture.id());
  if (found == entries_.end()) {
    SDL_Texture* uploaded = Upload(texture);
    // A failed upload is not stored, so the next Get tries again.
    if (!uploaded) return nullptr;
    entries_.emplace(texture.id(), Entry{owner, uploaded, texture.version()});
    return uploaded;
  }
  Entry& entry = found->second;
  if (entry.version != texture.version()) {
    SDL_UpdateTexture(entry.texture, nullptr, texture.pixels().data(), texture.width() * 4);
    entry.version = texture.version();
  }
  return entry.texture;
}

void SdlTextureCache::PurgeExpired() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
