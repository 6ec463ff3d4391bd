#pragma once

// Reading JSON tables of records (the level table, the endless intervals). Every record is an object whose
// keys are its field names: every field must be present, no other key may appear, and no key may appear twice.
// The first fault stops the reading and comes back as one line naming the file, the record and the field path.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::json_records {

using Json = nlohmann::ordered_json;

// The first fault found; thrown to stop the reading there.
struct Fault {
  std::string path;
  std::string what;
  int record = 0;  // 1-based number of the record the fault is in; 0 outside the records
};

[[noreturn]] inline void Fail(std::string path, std::string what) { throw Fault{std::move(path), std::move(what)}; }

inline std::string Member(const std::string& path, std::string_view name) {
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

inline std::string Element(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

inline std::string Quote(std::string_view text) { return Json(std::string(text)).dump(); }

// A value as it shows after "got": scalars as written (long texts cut short), containers by kind.
inline std::string Describe(const Json& value) {
  constexpr std::size_t kLongest = 60;
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  const std::string text = value.dump();
  return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

inline std::string FormatNumber(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// ---------------------------------------------------------------------------------------------------------------
// Scalars

struct FloatRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool minExclusive = false;
};

inline constexpr FloatRange kAnyFloat{};
inline constexpr FloatRange kNotNegative{0.0, std::numeric_limits<double>::infinity(), false};

constexpr FloatRange Positive(double max = std::numeric_limits<double>::infinity()) { return {0.0, max, true}; }

inline std::string RangeText(const FloatRange& range) {
  const bool bounded = range.max != std::numeric_limits<double>::infinity();
  if (range.minExclusive) {
    return "above " + FormatNumber(range.min) + (bounded ? " and at most " + FormatNumber(range.max) : "");
  }
  if (bounded) return "from " + FormatNumber(range.min) + " to " + FormatNumber(range.max);
  return "of at least " + FormatNumber(range.min);
}

inline float ReadFloat(const Json& value, const std::string& path, const FloatRange& range) {
  if (!value.is_number()) Fail(path, "expected a number, got " + Describe(value));
  const double number = value.get<double>();
  const bool tooLow = range.minExclusive ? number <= range.min : number < range.min;
  if (tooLow || number > range.max) Fail(path, "expected a number " + RangeText(range) + ", got " + Describe(value));
  if (std::fabs(number) > std::numeric_limits<float>::max()) {
    Fail(path, "expected a number within float range, got " + Describe(value));
  }
  return static_cast<float>(number);
}

struct IntRange {
  std::int64_t min = std::numeric_limits<std::int32_t>::min();
  std::int64_t max = std::numeric_limits<std::int32_t>::max();
};

constexpr IntRange AtLeast(std::int64_t min) { return {min, std::numeric_limits<std::int32_t>::max()}; }

inline std::string RangeText(const IntRange& range) {
  if (range.max == std::numeric_limits<std::int32_t>::max()) return "of at least " + std::to_string(range.min);
  return "from " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

inline std::int32_t ReadInt(const Json& value, const std::string& path, const IntRange& range) {
  if (!value.is_number_integer()) Fail(path, "expected an integer, got " + Describe(value));
  const bool huge = value.is_number_unsigned() &&
                    value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const std::int64_t number = huge ? std::numeric_limits<std::int64_t>::max() : value.get<std::int64_t>();
  if (number < range.min || number > range.max) {
    Fail(path, "expected an integer " + RangeText(range) + ", got " + Describe(value));
  }
  return static_cast<std::int32_t>(number);
}

inline bool ReadBool(const Json& value, const std::string& path) {
  if (!value.is_boolean()) Fail(path, "expected true or false, got " + Describe(value));
  return value.get<bool>();
}

template <class E, std::size_t N>
E ReadEnum(const Json& value, const std::string& path, const std::array<std::string_view, N>& names,
           std::string_view typeName) {
  if (!value.is_string()) Fail(path, "expected a name of " + std::string(typeName) + ", got " + Describe(value));
  const std::string& text = value.get_ref<const std::string&>();
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == text) return static_cast<E>(i);
  }
  std::string known;
  for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
  Fail(path, "unknown " + std::string(typeName) + " " + Describe(value) + " (known: " + known + ")");
}

// ---------------------------------------------------------------------------------------------------------------
// Records: each is read through a table of its fields, in declared order.

template <class R>
struct Field {
  std::string_view name;
  std::function<void(const Json&, const std::string&, R&)> read;
};

template <class R>
using Fields = std::vector<Field<R>>;

template <class R>
void ReadRecord(const Json& value, const std::string& path, const Fields<R>& fields, R& record) {
  if (!value.is_object()) Fail(path, "expected an object, got " + Describe(value));
  for (auto it = value.begin(); it != value.end(); ++it) {
    const auto known = [&it](const Field<R>& field) { return field.name == it.key(); };
    if (std::none_of(fields.begin(), fields.end(), known)) Fail(path, "unknown field " + Quote(it.key()));
  }
  for (const Field<R>& field : fields) {
    const auto member = value.find(std::string(field.name));
    if (member == value.end()) Fail(path, "missing field " + Quote(field.name));
    field.read(*member, Member(path, field.name), record);
  }
}

template <class R>
Field<R> FloatField(std::string_view name, float R::*member, FloatRange range) {
  return {name,
          [member, range](const Json& v, const std::string& path, R& r) { r.*member = ReadFloat(v, path, range); }};
}

template <class R>
Field<R> IntField(std::string_view name, std::int32_t R::*member, IntRange range) {
  return {name, [member, range](const Json& v, const std::string& path, R& r) { r.*member = ReadInt(v, path, range); }};
}

template <class R>
Field<R> BoolField(std::string_view name, bool R::*member) {
  return {name, [member](const Json& v, const std::string& path, R& r) { r.*member = ReadBool(v, path); }};
}

template <class R, class E, std::size_t N>
Field<R> EnumField(std::string_view name, E R::*member, const std::array<std::string_view, N>& names,
                   std::string_view typeName) {
  return {name, [member, &names, typeName](const Json& v, const std::string& path, R& r) {
            r.*member = ReadEnum<E>(v, path, names, typeName);
          }};
}

template <class R, class S>
Field<R> RecordField(std::string_view name, S R::*member, const Fields<S>& (*fields)()) {
  return {name,
          [member, fields](const Json& v, const std::string& path, R& r) { ReadRecord(v, path, fields(), r.*member); }};
}

template <class S>
std::vector<S> ReadList(const Json& value, const std::string& path, const Fields<S>& fields, int most) {
  if (!value.is_array()) Fail(path, "expected an array, got " + Describe(value));
  if (value.size() > static_cast<std::size_t>(most)) {
    Fail(path, "expected at most " + std::to_string(most) + " entries (the level scene's pool), got " +
                   std::to_string(value.size()));
  }
  std::vector<S> items(value.size());
  for (std::size_t i = 0; i < items.size(); ++i) ReadRecord(value[i], Element(path, i), fields, items[i]);
  return items;
}

// A list of at most `most` records.
template <class R, class S>
Field<R> ListField(std::string_view name, std::vector<S> R::*member, const Fields<S>& (*fields)(),
                   int most = std::numeric_limits<int>::max()) {
  return {name, [member, fields, most](const Json& v, const std::string& path, R& r) {
            r.*member = ReadList(v, path, fields(), most);
          }};
}

// Reads the file whole into `text`; returns the error line naming the file, or empty.
std::string ReadWholeFile(const std::string& path, std::string& text);

// Parses `text` (called `fileName` in errors), refusing doubled keys, then hands the root to `read`, which throws
// Fault at the first bad value. Faults inside the array under the root key `recordsKey` are named
// "<recordNoun> N" (1-based). Returns the error line, or empty when the table was read.
std::string ParseAndRead(std::string_view text, const std::string& fileName, const std::string& recordsKey,
                         const std::string& recordNoun, const std::function<void(const Json&)>& read);

}  // namespace game::json_records

namespace game::json_records {

// A list of texts, each non-empty; at least `least` of them.
template <class R>
Field<R> TextListField(std::string_view name, std::vector<std::string> R::*member, std::size_t least) {
  return {name, [member, least](const Json& v, const std::string& path, R& r) {
            if (!v.is_array()) Fail(path, "expected an array, got " + Describe(v));
            if (v.size() < least) {
              Fail(path, "expected at least " + std::to_string(least) + " entries, got " + std::to_string(v.size()));
            }
            std::vector<std::string> texts;
            for (std::size_t i = 0; i < v.size(); ++i) {
              const Json& item = v[i];
              if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
                Fail(Element(path, i), "expected a text, got " + Describe(item));
              }
              texts.push_back(item.get<std::string>());
            }
            r.*member = std::move(texts);
          }};
}

}  // namespace game::json_records
