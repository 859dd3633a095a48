#include "support/session.h"

#include <algorithm>
#include <new>

#include "app/error_handlers.h"
#include "app/run.h"

namespace kesta::testing {

std::string FakePlatform::FindProgram(std::string_view name) {
  if (std::find(missing.begin(), missing.end(), std::string(name)) != missing.end()) {
    throw Failure{FailureCode::kFileNotFound, true};
  }
  return "/fake/" + std::string(name);
}

void FakePlatform::Exec(const std::string& path, const std::string& blockText) {
  if (execFailure) throw Failure{*execFailure};
  throw HandedOver{path.substr(path.rfind('/') + 1), blockText};
}

bool FakePlatform::KeepCopy(const std::string& blockText) {
  if (onCopy) onCopy();
  if (copyRunsOutOfMemory) throw std::bad_alloc();
  if (copyFails) return false;
  copy = blockText;
  copyWrites.push_back(blockText);
  return true;
}

Session::Session(const KeyScript& keys, ConsoleSettings settings)
    : terminal_(keys), console_(terminal_, printer_, settings), program_(console_, platform_) {}

void Session::Run(Place start) {
  try {
    RunPlaces(program_, start, keeper_.get());
    ended = true;
  } catch (const ScriptEnd&) {
  } catch (const HandedOver& h) {
    handedOver = h;
  } catch (const UnhandledFailure& u) {
    unhandled = u.failure;
  }
}

AnalysisKeeper& Session::KeepCopies() {
  if (!keeper_) keeper_ = std::make_unique<AnalysisKeeper>(program_);
  return *keeper_;
}

std::string ScreenRow(const std::string& screen, int row) {
  return screen.substr(static_cast<size_t>(row - 1) * 81, 80);
}

}  // namespace kesta::testing
