#include "support/memory_drives.h"

#include <algorithm>
#include <cstring>

#include "numbers/failure.h"

namespace kesta::testing {

namespace {

class MemoryInFile : public InFile {
 public:
  explicit MemoryInFile(std::string text) : text_(std::move(text)) {}
  size_t Read(char* buffer, size_t size) override {
    size_t n = std::min(size, text_.size() - at_);
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string text_;
  size_t at_ = 0;
};

class MemoryOutFile : public OutFile {
 public:
  MemoryOutFile(MemoryDrives& drives, DriveName name) : drives_(drives), name_(std::move(name)) {}
  void Write(std::string_view text) override {
    const auto& room = drives_.room[name_.drive];
    if (room && text_.size() + text.size() > *room) throw Failure{FailureCode::kDiskFull};
    text_ += text;
  }
  void Close() override {
    FileEntry stamp = drives_.stamp;
    stamp.name = name_.file;
    stamp.size = text_.size();
    drives_.files[name_.drive][name_.file] = MemoryDrives::File{text_, stamp};
  }

 private:
  MemoryDrives& drives_;
  DriveName name_;
  std::string text_;
};

DriveName Ready(const MemoryDrives& d, const std::string& name) {
  DriveName n = SplitDriveName(name);
  if (!d.ready[n.drive]) throw Failure{FailureCode::kDiskNotReady};
  return n;
}

}  // namespace

std::unique_ptr<InFile> MemoryDrives::OpenForReading(const std::string& name) {
  DriveName n = Ready(*this, name);
  auto it = files[n.drive].find(n.file);
  if (it == files[n.drive].end()) throw Failure{FailureCode::kFileNotFound};
  return std::make_unique<MemoryInFile>(it->second.text);
}

std::unique_ptr<OutFile> MemoryDrives::OpenForWriting(const std::string& name) {
  DriveName n = Ready(*this, name);
  if (writeProtected[n.drive]) throw Failure{FailureCode::kPermissionDenied};
  return std::make_unique<MemoryOutFile>(*this, n);
}

void MemoryDrives::DeleteFile(const std::string& name) {
  DriveName n = Ready(*this, name);
  if (writeProtected[n.drive]) throw Failure{FailureCode::kPermissionDenied};
  if (files[n.drive].erase(n.file) == 0) throw Failure{FailureCode::kFileNotFound};
}

DriveFiles MemoryDrives::ListDrive(char drive) {
  int d = DriveIndex(drive);
  if (d < 0) throw Failure{FailureCode::kBadFileName};
  if (!ready[d]) throw Failure{FailureCode::kDiskNotReady};
  DriveFiles out;
  for (const auto& [name, file] : files[d]) out.files.push_back(file.stamp);
  return out;
}

std::optional<std::string> MemoryDrives::Text(const std::string& name) const {
  DriveName n = SplitDriveName(name);
  auto it = files[n.drive].find(n.file);
  if (it == files[n.drive].end()) return std::nullopt;
  return it->second.text;
}

void MemoryDrives::Put(const std::string& name, std::string text) {
  DriveName n = SplitDriveName(name);
  FileEntry entry = stamp;
  entry.name = n.file;
  entry.size = text.size();
  files[n.drive][n.file] = File{std::move(text), entry};
}

}  // namespace kesta::testing
