/*
 * Describes Panel to the class system as derived from Image.
 */
#include "engine/ui/Panel.h"

namespace eng {

const ClassInfo& Panel::GetClassInfo() const {
  static const ClassInfo info("Panel", &Image::GetClassInfo());
  return info;
}

}  // namespace eng
