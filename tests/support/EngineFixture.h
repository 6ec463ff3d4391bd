/*
 * Gives each test its own engine with a loaded scene and log capture on. Static state is reset
 * before the engine is built and again after it is gone, so one test's leftovers do not reach the
 * next.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace testing_support {

// A fresh engine with one empty active scene; frames step at the fixed 1/60 s.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::StaticRegistry::Get().ResetAll();
    eng::Log::StartCapture();
    engine = std::make_unique<eng::Engine>(1);
    engine->scenes().Register("test", [](eng::Scene&) {});
    engine->scenes().LoadScene("test");
  }
  void TearDown() override {
    // The engine goes first, so its destruction still runs under capture and before statics are
    // reset.
    engine.reset();
    eng::Log::StopCapture();
    eng::StaticRegistry::Get().ResetAll();
  }

  eng::Scene& scene() { return *engine->scenes().activeScene(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Tick();
  }

  std::unique_ptr<eng::Engine> engine;
};

}  // namespace testing_support
