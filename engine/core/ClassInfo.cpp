/*
 * Both lookups walk from a class towards its bases, so a method name in a derived table hides the
 * same name in a base's table.
 */
#include "engine/core/ClassInfo.h"

namespace eng {

const NamedMethod* ClassInfo::FindMethod(std::string_view methodName) const {
  for (const ClassInfo* info = this; info; info = info->base_) {
    auto found = info->methods_.find(std::string(methodName));
    if (found != info->methods_.end()) return &found->second;
  }
  return nullptr;
}

bool ClassInfo::IsOrDerivesFrom(std::string_view className) const {
  for (const ClassInfo* info = this; info; info = info->base_) {
    if (info->name_ == className) return true;
  }
  return false;
}

}  // namespace eng
