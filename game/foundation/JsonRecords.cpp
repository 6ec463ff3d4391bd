#include "game/foundation/JsonRecords.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

namespace game::json_records {
namespace {

// ---------------------------------------------------------------------------------------------------------------
// Doubled keys: the parser keeps the last of two equal keys, so it is watched while parsing. The watch also knows
// where the parser is, to name the field of a number the library cannot hold (1e400).

class DuplicateKeyWatch {
 public:
  explicit DuplicateKeyWatch(std::string recordsKey) : recordsKey_(std::move(recordsKey)) {}

  bool Observe(Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        CountElement();
        frames_.push_back({event == Json::parse_event_t::array_start, {}, {}, 0});
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        frames_.pop_back();
        break;
      case Json::parse_event_t::key:
        OnKey(parsed.get<std::string>());
        break;
      case Json::parse_event_t::value:
        CountElement();
        break;
    }
    return true;
  }

  const std::optional<Fault>& duplicate() const { return duplicate_; }

  // The fault at the value the parser was reading when it gave up; that value was not counted yet.
  Fault FaultAtValue(std::string what) const {
    Fault fault = FaultHere(std::move(what));
    if (frames_.empty()) return fault;
    const Frame& inner = frames_.back();
    if (frames_.size() == 2 && frames_[0].key == recordsKey_ && inner.isArray) {
      fault.record = static_cast<int>(inner.count) + 1;  // a record itself
      fault.path.clear();
    } else {
      fault.path = inner.isArray ? Element(fault.path, inner.count) : Member(fault.path, inner.key);
    }
    return fault;
  }

 private:
  struct Frame {
    bool isArray;
    std::string key;             // of objects: the key being read
    std::set<std::string> keys;  // of objects: keys seen so far
    std::size_t count;           // of arrays: elements started so far
  };

  void CountElement() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().count;
  }

  void OnKey(const std::string& key) {
    Frame& frame = frames_.back();
    frame.key = key;
    if (!frame.keys.insert(key).second && !duplicate_) duplicate_ = FaultHere("duplicate field " + Quote(key));
  }

  // The fault at the innermost open object, with the record named as the loader names it.
  Fault FaultHere(std::string what) const {
    Fault fault{"", std::move(what), 0};
    std::size_t first = 0;
    if (frames_.size() > 2 && frames_[0].key == recordsKey_ && frames_[1].isArray) {
      fault.record = static_cast<int>(frames_[1].count);
      first = 2;
    }
    for (std::size_t i = first; i + 1 < frames_.size(); ++i) {
      const Frame& frame = frames_[i];
      fault.path = frame.isArray ? Element(fault.path, frame.count - 1) : Member(fault.path, frame.key);
    }
    return fault;
  }

  std::string recordsKey_;
  std::vector<Frame> frames_;
  std::optional<Fault> duplicate_;
};

// ---------------------------------------------------------------------------------------------------------------

std::string Format(const std::string& fileName, const Fault& fault, const std::string& recordNoun) {
  std::string line = fileName + ": ";
  if (fault.record > 0) line += recordNoun + " " + std::to_string(fault.record) + ": ";
  if (!fault.path.empty()) line += fault.path + ": ";
  return line + fault.what;
}

// "[json.exception.parse_error.101] parse error at line 3, column 7: ..." becomes "at line 3, column 7: ...".
std::string ParseErrorText(const Json::parse_error& error) {
  const std::string what = error.what();
  constexpr std::string_view kLead = "parse error ";
  const std::size_t lead = what.find(kLead);
  const std::string detail = lead == std::string::npos ? what : what.substr(lead + kLead.size());
  return "malformed JSON (byte " + std::to_string(error.byte) + ") " + detail;
}

// "[json.exception.out_of_range.406] number overflow parsing '1e400'" becomes the number as written.
std::string LibraryErrorText(const Json::exception& error) {
  const std::string what = error.what();
  constexpr std::string_view kOverflow = "number overflow parsing '";
  if (const std::size_t at = what.find(kOverflow); at != std::string::npos) {
    const std::size_t start = at + kOverflow.size();
    const std::size_t end = what.find('\'', start);
    return "expected a number within float range, got " + what.substr(start, end - start);
  }
  const std::size_t close = what.find("] ");
  return "cannot be read: " + (close == std::string::npos ? what : what.substr(close + 2));
}

}  // namespace

std::string ReadWholeFile(const std::string& path, std::string& text) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return path + ": no such file";
  if (std::filesystem::is_directory(path, ignored)) return path + ": is a directory, not a file";
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return path + ": cannot be opened";
  // Read straight into the text, sized beforehand: a data file can be megabytes.
  std::string contents;
  if (const std::uintmax_t size = std::filesystem::file_size(path, ignored); !ignored) {
    contents.reserve(static_cast<std::size_t>(size));
  }
  std::array<char, 1 << 16> chunk{};
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
    contents.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return path + ": cannot be read";
  text = std::move(contents);
  return "";
}

std::string ParseAndRead(std::string_view text, const std::string& fileName, const std::string& recordsKey,
                         const std::string& recordNoun, const std::function<void(const Json&)>& read) {
  DuplicateKeyWatch watch(recordsKey);
  Json root;
  try {
    root = Json::parse(text.begin(), text.end(), [&watch](int /*depth*/, Json::parse_event_t event, Json& parsed) {
      return watch.Observe(event, parsed);
    });
  } catch (const Json::parse_error& error) {
    return fileName + ": " + ParseErrorText(error);
  } catch (const Json::exception& error) {
    return Format(fileName, watch.FaultAtValue(LibraryErrorText(error)), recordNoun);
  }
  if (watch.duplicate()) return Format(fileName, *watch.duplicate(), recordNoun);
  try {
    read(root);
    return "";
  } catch (const Fault& fault) {
    return Format(fileName, fault, recordNoun);
  } catch (const Json::exception& error) {
    return fileName + ": " + LibraryErrorText(error);
  }
}

}  // namespace game::json_records
