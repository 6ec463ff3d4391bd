/*
 * Runs the font check through the shared FontLibrary, which keeps the opened font.
 */
#include "engine/render/Fonts.h"

#include "engine/render/FontLibrary.h"

namespace eng {

bool Fonts::Check(std::string& error) { return FontLibrary::Shared().Ready(error); }

}  // namespace eng
