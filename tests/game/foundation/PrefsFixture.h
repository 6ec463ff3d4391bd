#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// A fresh engine whose preference store service is an empty in-memory store.
class PrefsTest : public EngineTest {
 protected:
  using Value = eng::PreferenceStore::Value;
  using Snapshot = std::map<std::string, Value>;

  void SetUp() override {
    EngineTest::SetUp();
    store = eng::PreferenceStore::OpenInMemory();
    engine->SetService<eng::PreferenceStore>(store);
  }

  // The whole store, key by key.
  Snapshot Stored() const {
    Snapshot all;
    for (const auto& entry : store->AllEntries()) all.emplace(entry.key, entry.value);
    return all;
  }

  // Writes entries straight to the store, the way an earlier run left them.
  void Seed(const Snapshot& entries) {
    for (const auto& [key, value] : entries) {
      if (const int* i = std::get_if<int>(&value)) store->SetInt(key, *i);
      if (const float* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
      if (const std::string* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
    }
  }

  std::shared_ptr<eng::PreferenceStore> store;
};

}  // namespace testing_support
