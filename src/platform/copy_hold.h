// Who holds a kept copy of an analysis, and whether a live program still
// holds it. Every program that keeps a copy holds a lock on a lock file
// beside it, "held-PID-STARTED-MACHINE", for its whole life: an
// open-file-description lock, which the kernel lets go however the process
// ends, which a hand-over carries on to the sibling started in the same
// process, and which every process that opens the file sees, on this machine
// or on another one that shares the home, in any PID namespace and whatever
// /proc lets this user see. A copy whose lock is taken is held; one whose
// lock can be had is left. Where the file system refuses locks (or a copy has
// no lock file), the holder is looked for among this machine's processes
// instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/unique_fd.h"

namespace kesta {

// Who holds a copy: a process, when it started (clock ticks after the machine
// started, so that a process id given again to another process does not
// count), and its machine.
struct CopyHolder {
  long pid = 0;
  unsigned long long started = 0;
  std::string machine;
  bool operator==(const CopyHolder&) const = default;
};

// This process as a holder (worked out again in a forked child).
const CopyHolder& ThisHolder();

// A copy is named "analysis-PID-STARTED-MACHINE" for its holder, its lock
// file "held-PID-STARTED-MACHINE" (the machine's name may hold "-" itself, so
// it comes last).
std::string CopyFileName(const CopyHolder& holder);
std::string LockFileName(const CopyHolder& holder);
// The holder a copy's file name names; nothing for any other name (the hidden
// name a copy is written under first is no copy's name).
std::optional<CopyHolder> HolderOf(std::string_view fileName);
// The holder a lock file's name names; nothing for any other name.
std::optional<CopyHolder> HolderOfLockFile(std::string_view fileName);

// Whether `holder`'s copy in the state directory `dir` is held: its lock is
// taken, or, where that cannot be told, the holder runs on this machine as a
// process of this user.
bool IsHeld(int dir, const CopyHolder& holder);

// Whether `holder` runs: a process of this user on this machine with that id
// that started at that moment. A process that this user may not signal or
// cannot see is not this user's program.
bool HolderRunsHere(const CopyHolder& holder);

// Taking the lock of a copy: a program goes on with the copy (a copy left
// over, taken by `kolvan PATH`), or removes it.
enum class Take {
  kTaken,    // the lock is in the descriptor given back
  kHeld,     // a live program holds it
  kNoLocks,  // the file system refuses locks: HolderRunsHere decides
};
Take TakeLock(int dir, const CopyHolder& holder, UniqueFd& lock);
// Removes the lock file that `lock` (taken by TakeLock) holds, and lets the
// lock go.
void RemoveLockFile(int dir, const CopyHolder& holder, UniqueFd& lock);

// This process's own hold, in the state directory `dir`: taken once and kept
// for the life of the process; taken again when its lock file was removed
// or the state directory is another one. True while it is held; false where
// the file system refuses locks (HolderRunsHere then stands in for it).
bool HoldOwnLock(int dir);
// Whether the hold taken last still stands (its lock file not removed from
// under it); true where there is none to stand.
bool OwnHoldStands();

// A hand-over starts the sibling in this process: the hold goes on with it.
// Before the exec the descriptor is left open across it and named in the
// environment; when the exec failed, it is taken back.
void CarryHoldOverExec();
void KeepHoldAfterFailedExec();
// At the start of a program: the hold a hand-over carried here, taken on
// when it is the lock file of this process's copy in the state directory
// `dir`.
void AdoptCarriedHold(const std::string& dir);

}  // namespace kesta
