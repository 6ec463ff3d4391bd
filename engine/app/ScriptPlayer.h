#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Script.h"
#include "engine/core/EngineSystem.h"

namespace eng {

// Feeds a script's commands into the engine at their frames, through the same
// paths as the devices. A command that cannot be carried out stops the run.
class ScriptPlayer final : public EngineSystem {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

  // Called for "focus lost" (false) and "focus gained" (true).
  std::function<void(bool)> onFocus;

  void BeforeUpdate(Engine& engine) override;

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  void Run(Engine& engine, const ScriptCommand& command);
  void Click(Engine& engine, const ScriptCommand& command);
  void Call(Engine& engine, const ScriptCommand& command);
  void Fail(const ScriptCommand& command, const std::string& reason);

  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  std::string error_;
};

}  // namespace eng
