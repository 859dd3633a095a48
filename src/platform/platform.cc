#include "platform/platform.h"

#include "numbers/failure.h"

namespace kesta {

std::unique_ptr<InFile> Platform::OpenForReading(const std::string&) {
  throw Failure{FailureCode::kDiskNotReady};
}

std::unique_ptr<OutFile> Platform::OpenForWriting(const std::string&) {
  throw Failure{FailureCode::kDiskNotReady};
}

void Platform::DeleteFile(const std::string&) { throw Failure{FailureCode::kDiskNotReady}; }

DriveFiles Platform::ListDrive(char) { throw Failure{FailureCode::kDiskNotReady}; }

bool Platform::KeepCopy(const std::string&) { return false; }

void Platform::DropCopy() {}

bool Platform::CopyStands() { return false; }

void Platform::HoldCopy() {}

}  // namespace kesta
