// The real programs of the suite run from a test: without a terminal, with an
// environment of the test's own, their standard error kept in a file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kesta::testing {

// The directory the programs were built into (beside the test executable).
std::filesystem::path BuildDirectory();

// Starts `argv` with `env` as its whole environment (and the test's own
// XDG_STATE_HOME when `env` names none), standard input and output on
// /dev/null and standard error into `errFile`. It runs in a process group of
// its own, so that a test can signal it and the commands it starts as a
// terminal signals its foreground programs.
pid_t StartProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::filesystem::path& errFile);

// Waits for it: its exit status, or 128 + the signal that ended it.
int WaitForProgram(pid_t pid);

// The exit status of `body` run in a forked child of the test (-1 when a
// signal ended it), for what may only be tried where it cannot harm the test
// process: a resource limit, a closed standard stream.
int InChild(const std::function<int()>& body);

// The id of a process that has ended (and been waited for): no process runs
// under it until the system gives it again.
pid_t EndedProcess();

inline int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::filesystem::path& errFile) {
  return WaitForProgram(StartProgram(argv, env, errFile));
}

}  // namespace kesta::testing
