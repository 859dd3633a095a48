// The real machine: the clock, sibling programs beside this executable or on
// PATH, the hand-over by exec with a private block file, the client files on
// the drives' directories and the kept copy in the user's state directory.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/block_file.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/kept_copy.h"
#include "platform/platform.h"

namespace kesta {

class SystemPlatform : public Platform {
 public:
  // The drives as configured (empty: the default), from the working directory
  // at this moment.
  explicit SystemPlatform(const std::array<std::string, kDriveCount>& drives = {});

  std::string Today() override;
  std::string FindProgram(std::string_view name) override;
  void Exec(const std::string& path, const std::string& blockText) override;

  std::unique_ptr<InFile> OpenForReading(const std::string& name) override {
    return files_.OpenForReading(name);
  }
  std::unique_ptr<OutFile> OpenForWriting(const std::string& name) override {
    return files_.OpenForWriting(name);
  }
  void DeleteFile(const std::string& name) override { files_.DeleteFile(name); }
  DriveFiles ListDrive(char drive) override { return files_.ListDrive(drive); }
  bool KeepCopy(const std::string& blockText) override { return copy_.Write(blockText); }
  void DropCopy() override { copy_.Remove(); }
  bool CopyStands() override { return copy_.Stands(); }
  void HoldCopy() override { TakeOwnHold(); }

  const Drives& drives() const { return files_.drives(); }

 private:
  FileSystem files_;
  KeptCopy copy_;
};

// The working directory ("." when it cannot be found).
std::string WorkingDirectory();

// Ends this program and starts the one at `path` with the block file; returns
// only when that failed, with the errno value of the failure.
int ExecWithBlockFile(const std::string& path, const std::string& blockFile);

// Where a sibling program is looked for first: beside this executable.
std::string BesideThisProgram(std::string_view name);

// The sibling's path as a hand-over finds it, or its bare name when it cannot
// be found: for the command a user is told to run.
std::string ProgramToRun(std::string_view name);

// A path as it can be typed to a shell, for the command a user is told to run
// (nothing is ever run through one): quoted when it holds anything but the
// plain characters of a path.
std::string ShellWord(const std::string& path);

// Hands over from a sibling program: finds `name`, writes the block file and
// execs it; returns an error message when that failed.
std::string ExecSibling(const std::string& name, const std::string& blockText);
// The same with a block file already on the disk (a kept copy), which stays
// as it is when the sibling cannot be started.
std::string ExecSiblingWithFile(const std::string& name, const std::string& blockFile);

}  // namespace kesta
