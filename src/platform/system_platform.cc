#include "platform/system_platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "numbers/failure.h"
#include "platform/copy_hold.h"
#include "platform/program_path.h"

namespace kesta {

namespace {

std::string SelfDirectory() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

std::string WorkingDirectory() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) != nullptr ? std::string(buf) : std::string(".");
}

SystemPlatform::SystemPlatform(const std::array<std::string, kDriveCount>& drives)
    : files_(Drives(drives, WorkingDirectory())) {}

std::string SystemPlatform::Today() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  return buf;
}

std::string SystemPlatform::FindProgram(std::string_view name) {
  std::string n(name);
  // A sibling is named, never a path: nothing typed reaches here, but keep it so.
  if (n.empty() || n.find('/') != std::string::npos)
    throw Failure{FailureCode::kFileNotFound, true};
  std::string self = SelfDirectory();
  if (!self.empty() && IsExecutable(self + "/" + n)) return self + "/" + n;
  if (std::optional<std::string> found = FindInPath(n)) return *found;
  throw Failure{FailureCode::kFileNotFound, true};
}

int ExecWithBlockFile(const std::string& path, const std::string& blockFile) {
  std::vector<char*> argv = {const_cast<char*>(path.c_str()), const_cast<char*>(blockFile.c_str()),
                             nullptr};
  // The sibling runs in this process, and holds what this program held.
  CarryHoldOverExec();
  execv(path.c_str(), argv.data());
  const int err = errno;
  KeepHoldAfterFailedExec();
  return err;
}

std::string BesideThisProgram(std::string_view name) {
  return SelfDirectory() + "/" + std::string(name);
}

std::string ProgramToRun(std::string_view name) {
  try {
    return SystemPlatform().FindProgram(name);
  } catch (const Failure&) {
    return std::string(name);
  }
}

void SystemPlatform::Exec(const std::string& path, const std::string& blockText) {
  std::string file = WriteBlockFile(blockText);
  int err = ExecWithBlockFile(path, file);
  // Still here: the sibling could not be started. Leave no block behind.
  unlink(file.c_str());
  rmdir(file.substr(0, file.rfind('/')).c_str());
  throw Failure{err == ENOENT ? FailureCode::kFileNotFound : FailureCode::kDeviceIo, true};
}

std::string ShellWord(const std::string& s) {
  if (!s.empty() && s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                        "0123456789_./+-=:,@%") == std::string::npos) {
    return s;
  }
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ExecSibling(const std::string& name, const std::string& blockText) {
  SystemPlatform platform;
  try {
    std::string path = platform.FindProgram(name);
    platform.Exec(path, blockText);
  } catch (const Failure& f) {
    return "cannot start " + name + " (error code " + std::to_string(CodeNumber(f.code)) + ")";
  }
  return "cannot start " + name;
}

std::string ExecSiblingWithFile(const std::string& name, const std::string& blockFile) {
  try {
    const std::string path = SystemPlatform().FindProgram(name);
    return "cannot start " + name + " (" + std::strerror(ExecWithBlockFile(path, blockFile)) + ")";
  } catch (const Failure& f) {
    return "cannot start " + name + " (error code " + std::to_string(CodeNumber(f.code)) + ")";
  }
}

}  // namespace kesta
