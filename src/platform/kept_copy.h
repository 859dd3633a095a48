// Kept copies: the analysis in hand, kept on disk in the user's state
// directory while a program holds it, so that a hang-up, a kill or a power cut
// does not cost it. A copy is the text of a hand-over's block file and is
// named for the process that holds it: its process id, the moment it started
// and the machine. A hand-over starts the sibling in the same process, so the
// federal analysis, the report program it hands to and the analysis that one
// starts again hold one and the same copy. A copy whose holder no longer runs
// is left over: the suite menu offers it, and `kolvan PATH` takes it.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesta {

// $XDG_STATE_HOME/kesta-federal, or ~/.local/state/kesta-federal when that is
// not set (a relative XDG_STATE_HOME counts as not set, as the XDG rule for
// it says); empty when there is no home directory either.
std::string KeptCopyDirectory();
// Whether the directory `st` describes is that directory.
bool IsKeptCopyDirectory(const struct stat& st);

// Who holds a copy: a process, when it started (clock ticks after the machine
// started, so that a process id given again to another process does not
// count), and its machine.
struct CopyHolder {
  long pid = 0;
  unsigned long long started = 0;
  std::string machine;
  bool operator==(const CopyHolder&) const = default;
};

// The holder a copy's file name names; nothing for any other name (the hidden
// name a copy is written under first is no copy's name).
std::optional<CopyHolder> HolderOf(std::string_view fileName);
// The file name of the copy that `holder` holds.
std::string CopyFileName(const CopyHolder& holder);
// This process as a holder.
const CopyHolder& ThisHolder();
// Whether the holder runs: a process of this machine with that id that
// started at that moment. A holder of another machine does not run here.
bool HolderRuns(const CopyHolder& holder);

// A copy that no running program holds, read whole.
struct LeftCopy {
  std::string path;
  std::string clientName;
  std::time_t written = 0;  // when it was last brought up to date
};
// Every left copy of the state directory that is a whole block, the newest
// first. A copy that cannot be read as one is not among them.
std::vector<LeftCopy> LeftCopies();
// A moment as the left copies are shown: MM-DD-YYYY HH:MM, local time.
std::string CopyTime(std::time_t when);

// This program's own copy. Each Write puts the new text in place of the old:
// written beside under a hidden name and renamed over it, so that the copy is
// whole or absent whenever the program ends. It is not flushed to the disk
// each time: it is written at every page, and a flush can hold a busy disk
// for milliseconds; a power cut leaves the copy the system last wrote back
// (file systems such as ext4 and btrfs write a renamed file's data before the
// rename that replaces another, so it is the old copy or the new one, whole).
// The first Write also takes the place of a left copy of the same analysis,
// whose program this one has gone on with (a block file that was kept and
// named, a copy taken by hand).
class KeptCopy {
 public:
  // False when the directory cannot take it (it cannot be made or written,
  // or is another user's).
  bool Write(const std::string& blockText);
  void Remove();

 private:
  bool first_ = true;
};

}  // namespace kesta
