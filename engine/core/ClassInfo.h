#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace eng {

class Component;

// The argument of a method called by name: none, an integer or a string.
using MethodArg = std::variant<std::monostate, int, std::string>;

enum class ArgKind { None, Int, String };

struct NamedMethod {
  ArgKind argKind = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> invoke;
};

// The names under which a component class offers its methods to delayed calls,
// messages, button bindings and scripts. Each class builds one and returns it
// from GetClassInfo(); lookups fall back to the base class's table.
class ClassInfo {
 public:
  template <class T>
  struct Method {
    Method(std::string methodName, void (T::*fn)())
        : name(std::move(methodName)), method{ArgKind::None, [fn](Component& c, const MethodArg&) {
                                                 (static_cast<T&>(c).*fn)();
                                               }} {}
    Method(std::string methodName, void (T::*fn)(int))
        : name(std::move(methodName)), method{ArgKind::Int, [fn](Component& c, const MethodArg& arg) {
                                                const int* value = std::get_if<int>(&arg);
                                                (static_cast<T&>(c).*fn)(value ? *value : 0);
                                              }} {}
    Method(std::string methodName, void (T::*fn)(const std::string&))
        : name(std::move(methodName)), method{ArgKind::String, [fn](Component& c, const MethodArg& arg) {
                                                const std::string* value = std::get_if<std::string>(&arg);
                                                (static_cast<T&>(c).*fn)(value ? *value : std::string());
                                              }} {}
    std::string name;
    NamedMethod method;
  };

  template <class T>
  static ClassInfo Make(std::string className, std::initializer_list<Method<T>> methods,
                        const ClassInfo* base = nullptr) {
    ClassInfo info(std::move(className), base);
    for (const Method<T>& m : methods) info.methods_[m.name] = m.method;
    return info;
  }

  explicit ClassInfo(std::string className, const ClassInfo* base = nullptr)
      : name_(std::move(className)), base_(base) {}

  const std::string& Name() const { return name_; }
  const ClassInfo* Base() const { return base_; }
  const NamedMethod* FindMethod(std::string_view methodName) const;
  bool IsOrDerivesFrom(std::string_view className) const;

 private:
  std::string name_;
  const ClassInfo* base_;
  std::unordered_map<std::string, NamedMethod> methods_;
};

}  // namespace eng
