#include "platform/system_platform.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "console/failure.h"

namespace kesta {

namespace {

constexpr char kBlockDirPrefix[] = "kesta-";

bool IsExecutable(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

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
  std::tm tm {};
  localtime_r(&now, &tm);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  return buf;
}

std::string SystemPlatform::FindProgram(std::string_view name) {
  std::string n(name);
  // A sibling is named, never a path: nothing typed reaches here, but keep it so.
  if (n.empty() || n.find('/') != std::string::npos) throw Failure{code::kFileNotFound, true};
  std::string self = SelfDirectory();
  if (!self.empty() && IsExecutable(self + "/" + n)) return self + "/" + n;
  const char* path = std::getenv("PATH");
  if (path != nullptr) {
    std::string_view dirs(path);
    while (!dirs.empty()) {
      size_t colon = dirs.find(':');
      std::string dir(dirs.substr(0, colon));
      dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
      if (dir.empty()) continue;  // the working directory is not searched
      if (IsExecutable(dir + "/" + n)) return dir + "/" + n;
    }
  }
  throw Failure{code::kFileNotFound, true};
}

std::string WriteBlockFile(const std::string& blockText) {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
  dir += "/";
  dir += kBlockDirPrefix;
  dir += "XXXXXX";
  std::vector<char> buf(dir.begin(), dir.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) throw Failure{code::kDeviceIo, true};
  std::string file = std::string(buf.data()) + "/block";
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    rmdir(buf.data());
    throw Failure{code::kDeviceIo, true};
  }
  const char* p = blockText.data();
  size_t left = blockText.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      unlink(file.c_str());
      rmdir(buf.data());
      throw Failure{code::kDeviceIo, true};
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  close(fd);
  return file;
}

void SystemPlatform::Exec(const std::string& path, const std::string& blockText) {
  std::string file = WriteBlockFile(blockText);
  std::vector<char*> argv = {const_cast<char*>(path.c_str()), file.data(), nullptr};
  execv(path.c_str(), argv.data());
  // Still here: the sibling could not be started. Leave no block behind.
  int err = errno;
  unlink(file.c_str());
  rmdir(file.substr(0, file.rfind('/')).c_str());
  throw Failure{err == ENOENT ? code::kFileNotFound : code::kDeviceIo, true};
}

BlockFile TakeBlockFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, "cannot read the block file " + path};
  std::string text;
  char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return {std::nullopt, "cannot read the block file " + path};
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  unlink(path.c_str());
  size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    std::string dir = path.substr(0, slash);
    std::string base = dir.substr(dir.rfind('/') + 1);
    if (base.rfind(kBlockDirPrefix, 0) == 0) rmdir(dir.c_str());
  }
  return {std::move(text), ""};
}

std::string ExecSibling(const std::string& name, const std::string& blockText) {
  SystemPlatform platform;
  try {
    std::string path = platform.FindProgram(name);
    platform.Exec(path, blockText);
  } catch (const Failure& f) {
    return "cannot start " + name + " (error code " + std::to_string(f.code) + ")";
  }
  return "cannot start " + name;
}

}  // namespace kesta
