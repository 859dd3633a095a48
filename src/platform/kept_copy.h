// Kept copies: the analysis in hand, kept on disk in the user's state
// directory while a program holds it, so that a hang-up, a kill or a power cut
// does not cost it. A copy is the text of a hand-over's block file and is
// named for the process that holds it: its process id, the moment it started
// and the machine; that process holds the lock beside it for its whole life
// (platform/copy_hold.h). A hand-over starts the sibling in the same process,
// so the federal analysis, the report program it hands to and the analysis
// that one starts again hold one and the same copy. A copy that no live
// program holds is left over: the suite menu offers it, and `kolvan PATH`
// takes it.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/copy_hold.h"

namespace kesta {

// $XDG_STATE_HOME/kesta-federal, or ~/.local/state/kesta-federal when that is
// not set (a relative XDG_STATE_HOME counts as not set, as the XDG rule for
// it says); empty when there is no home directory either.
std::string KeptCopyDirectory();
// Whether the directory `st` describes is that directory.
bool IsKeptCopyDirectory(const struct stat& st);

// This process's hold on its copy (platform/copy_hold.h), in the state
// directory, which is made when it is missing: taken once, and kept for the
// life of the process and of the siblings it hands over to. Writing the copy
// takes it too; a program takes it as soon as it may come to keep a copy, so
// that nothing it writes is ever without it. False when there is no state
// directory to hold it in or its file system refuses locks.
bool TakeOwnHold();

// A copy that no live program holds, read whole.
struct LeftCopy {
  std::string path;
  std::string clientName;
  std::time_t written = 0;  // when it was last brought up to date
};
// Every left copy of the state directory that is a whole block, the newest
// first. A copy that cannot be read as one is not among them.
std::vector<LeftCopy> LeftCopies();
// Whether the left copy at `path` is left still: there, and not taken by a
// program since it was listed.
bool StillLeft(const std::string& path);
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
  // Whether the copy last written stands where it was put, with the hold
  // beside it (either may be removed from under the program: by hand, or by
  // a program of another machine that shares the home).
  bool Stands() const;

 private:
  bool first_ = true;
};

}  // namespace kesta
