/*
 * Turns script text into a list of timed input commands, or into one error that names the first
 * bad line. Load reads a file and hands its text to Parse, which works line by line: Tokenize
 * splits the line into words, Parse checks the leading "at" and the frame, and ParseBody matches
 * the rest against the known forms. Parse puts the line number in front of a helper's error text.
 * It stops at the first error and drops the commands gathered so far, so a caller gets the whole
 * script or none of it.
 */
#include "engine/app/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <type_traits>
#include <utility>

#include "engine/core/PrintableText.h"

namespace eng {
namespace {

// The two vectors run in parallel: quoted[i] tells whether words[i] stood in quotes, which is how
// ParseBody tells the string "5" from the number 5.
struct Tokens {
  std::vector<std::string> words;
  std::vector<bool> quoted;
};

// Returns no words for a blank or comment-only line, and nullopt with `error` set only for an
// unclosed quote. A quote opens a string only at the start of a word; inside a bare word it is an
// ordinary character, so ab"c stays one word.
std::optional<Tokens> Tokenize(const std::string& line, std::string& error) {
  Tokens tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    if (line[i] == '"') {
      std::string word;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash keeps the next character as it is, so \" puts a quote in the word and \n
        // gives a plain n.
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        word += line[i++];
      }
      if (!closed) {
        error = "unterminated quoted string";
        return std::nullopt;
      }
      tokens.words.push_back(word);
      tokens.quoted.push_back(true);
      continue;
    }
    // A bare word also ends at '#', so down#note reads as down followed by a comment.
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#') ++end;
    tokens.words.push_back(line.substr(i, end - i));
    tokens.quoted.push_back(false);
    i = end;
  }
  return tokens;
}

template <class T>
std::optional<T> Number(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole word must be used up: 12x stops at the x and is refused, as is a value that does not
  // fit T.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  // "nan" and "inf" read as floats, and a NaN position would stay with the player for the rest of the run.
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

std::optional<ScriptCommand::Kind> KeyKind(const std::string& key) {
  using Kind = ScriptCommand::Kind;
  static const std::pair<const char*, Kind> kKeys[] = {
      {"back", Kind::KeyBack}, {"enter", Kind::KeyEnter}, {"space", Kind::KeySpace}, {"up", Kind::KeyUp},
      {"down", Kind::KeyDown}, {"left", Kind::KeyLeft},   {"right", Kind::KeyRight}};
  for (const auto& [name, kind] : kKeys) {
    if (key == name) return kind;
  }
  return std::nullopt;
}

// Fills `command` from the words after "at F"; returns an error text or "".
std::string ParseBody(const Tokens& t, ScriptCommand& command) {
  // Word counts include "at" and the frame: "at 5 touch down 10 20" has 6 words, with the verb in
  // w[2] and the coordinates in w[4] and w[5].
  const auto& w = t.words;
  const std::size_t n = w.size();
  auto expectCount = [&](std::size_t count, const char* form) -> std::string {
    return n == count ? "" : std::string("expected \"") + form + "\"";
  };
  // Reads the last two words, so callers check the word count first; x and y stay unchanged on
  // failure.
  auto readXY = [&](float& x, float& y) -> std::string {
    auto px = Number<float>(w[n - 2]);
    auto py = Number<float>(w[n - 1]);
    if (!px || !py) return "expected two numbers, got " + Quoted(w[n - 2] + " " + w[n - 1]);
    x = *px;
    y = *py;
    return "";
  };
  const std::string verb = n > 2 ? w[2] : "";
  const std::string what = n > 3 ? w[3] : "";
  if (verb == "touch" && (what == "down" || what == "move")) {
    command.kind = what == "down" ? ScriptCommand::Kind::TouchDown : ScriptCommand::Kind::TouchMove;
    if (auto e = expectCount(6, "at F touch down|move X Y"); !e.empty()) return e;
    return readXY(command.x, command.y);
  }
  if (verb == "touch" && what == "up") {
    command.kind = ScriptCommand::Kind::TouchUp;
    return expectCount(4, "at F touch up");
  }
  if (verb == "key") {
    constexpr const char* kForm = "at F key back|enter|space|up|down|left|right";
    if (auto e = expectCount(4, kForm); !e.empty()) return e;
    const std::optional<ScriptCommand::Kind> key = KeyKind(what);
    if (!key) return std::string("expected \"") + kForm + "\", got key " + Quoted(what);
    command.kind = *key;
    return "";
  }
  if (verb == "joystick") {
    command.kind = ScriptCommand::Kind::Joystick;
    if (auto e = expectCount(5, "at F joystick H V"); !e.empty()) return e;
    if (auto e = readXY(command.x, command.y); !e.empty()) return e;
    if (command.x < -1 || command.x > 1 || command.y < -1 || command.y > 1)
      return "joystick deflection must be within -1..1";
    return "";
  }
  if (verb == "click") {
    command.kind = ScriptCommand::Kind::Click;
    if (auto e = expectCount(4, "at F click NAME"); !e.empty()) return e;
    command.name = w[3];
    return "";
  }
  if (verb == "focus" && (what == "lost" || what == "gained")) {
    command.kind = what == "lost" ? ScriptCommand::Kind::FocusLost : ScriptCommand::Kind::FocusGained;
    return expectCount(4, "at F focus lost|gained");
  }
  if (verb == "call") {
    command.kind = ScriptCommand::Kind::Call;
    if (n != 4 && n != 5) return "expected \"at F call CLASS.METHOD [ARG]\"";
    // Splits at the first dot and needs text on both sides: A.B.C gives class A and method B.C,
    // while .B and A. are refused.
    const std::size_t dot = w[3].find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == w[3].size())
      return "expected CLASS.METHOD, got " + Quoted(w[3]);
    command.name = w[3].substr(0, dot);
    command.method = w[3].substr(dot + 1);
    if (n == 5) {
      if (t.quoted[4]) {
        command.argument = w[4];
      } else if (auto value = Number<int>(w[4])) {
        command.argument = *value;
      } else {
        return "the argument must be an integer or a quoted string, got " + Quoted(w[4]);
      }
    }
    return "";
  }
  // Names the verb alone, so "at 5 touch sideways", which fits no touch form above, is reported as
  // the unknown command touch.
  return "unknown command " + Quoted(n > 2 ? w[2] : std::string());
}

// Commands run as the frames pass, so a line for an earlier frame than the one above it could never run.
std::string OutOfOrder(const ScriptCommand& command, const ScriptCommand& previous) {
  return "frame " + std::to_string(command.frame) + " comes after frame " + std::to_string(previous.frame) +
         " of line " + std::to_string(previous.line) + "; lines must be in frame order";
}

}  // namespace

ScriptParseResult Script::Parse(const std::string& text) {
  ScriptParseResult result;
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    std::string error;
    auto tokens = Tokenize(line, error);
    // Skipped lines have been counted already, so error messages keep the file's own line numbers.
    if (tokens && tokens->words.empty()) continue;
    if (tokens) {
      ScriptCommand command;
      command.line = lineNumber;
      // A missing or unreadable frame reads as -1, which is refused like any frame before the first.
      const std::int64_t frame =
          tokens->words.size() >= 2 ? Number<std::int64_t>(tokens->words[1]).value_or(-1) : std::int64_t{-1};
      if (tokens->words[0] != "at" || frame < 0) {
        error = "expected \"at FRAME ...\"";
      } else {
        command.frame = frame;
        error = ParseBody(*tokens, command);
      }
      // Equal frames are fine: 10, 10, 12 passes, while 9 after 12 is refused. Comparing with the
      // last kept command is enough, as the list is in order up to there.
      if (error.empty() && !result.commands.empty() && command.frame < result.commands.back().frame) {
        error = OutOfOrder(command, result.commands.back());
      }
      if (error.empty()) {
        result.commands.push_back(std::move(command));
        continue;
      }
    }
    result.error = std::to_string(lineNumber) + ": " + error;
    result.commands.clear();
    return result;
  }
  return result;
}

ScriptParseResult Script::Load(const std::string& path) {
  ScriptParseResult failed;
  std::error_code ignored;
  // A directory opens as a stream that simply reads nothing, which would run without a script.
  if (std::filesystem::is_directory(path, ignored)) {
    failed.error = "is a directory, not a script file";
    return failed;
  }
  std::ifstream file(path);
  std::stringstream text;
  if (file) text << file.rdbuf();
  // An empty file sets the fail bit on text, not on file, so it passes here and parses to no
  // commands and no error.
  if (!file || file.bad()) {
    failed.error = "cannot read the script file";
    return failed;
  }
  return Parse(text.str());
}

}  // namespace eng
