// Every test runs with a state directory of its own: the programs the tests
// start, and the platform code they call, keep copies of an analysis in
// $XDG_STATE_HOME, which must never be the real home's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "support/disk_files.h"

namespace kesta::testing {
namespace {

class ScratchState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    dir_ = MakeTempDirectory("state");
    // A state directory that cannot be made is one that cannot be written:
    // never the real one.
    setenv("XDG_STATE_HOME", dir_.empty() ? "/nonexistent" : dir_.c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    dir_.clear();
  }

  std::filesystem::path dir_;
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ScratchState);
  return true;
}();

}  // namespace
}  // namespace kesta::testing
