#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "game/data/GameServicesConfig.h"
#include "tests/engine/platform/TempFolder.h"

namespace zorbin::test {

// A fresh runtime and a preference store in a temporary folder; content from the repository.
class DataFixture : public ::testing::Test {
protected:
    DataFixture() {
        PreferenceStore::ResetShared(_folder.Path());
        GameServicesConfig::ResetShared();
        _backend.emplace();
    }
    ~DataFixture() override {
        _backend.reset();
        PreferenceStore::ResetShared();
        GameServicesConfig::ResetShared();
    }
    // The store as a fresh start of the application would read it from disk.
    static PreferenceStore Reopened() { return PreferenceStore(PreferenceStore::Shared().FilePath()); }
    void Restart() {
        PreferenceStore::ResetShared(_folder.Path());
        _backend.reset();
        _backend.emplace();
    }

    TempFolder _folder;
    std::optional<HeadlessBackend> _backend;
};

}  // namespace zorbin::test
