// What each program of the suite does first, before it opens anything, and
// the signal a program ignores once its end must be its own.
#pragma once

namespace kesta {

// Puts /dev/null on each of the descriptors 0, 1 and 2 that is closed: a
// program started with one of them closed (`vamel 2>&-`) would otherwise give
// that number to the next file it opens (the printer file, a saved client
// file), and what it says on standard error would land inside it. And a
// file-size limit (`ulimit -f`) makes a write past it fail like a full disk
// instead of ending the program with the analysis in hand. The hold on the
// analysis's kept copy that a hand-over carried to this program is taken on
// (platform/copy_hold.h). False when
// /dev/null cannot be opened: the program may not go on then, as any file it
// opened could become its standard error.
bool StartProcess();

// From here on, a write to a reader that went away (standard error handed to a
// command that has ended, say) fails with EPIPE instead of ending the program
// on the spot: while the terminal is in use, an end must give it back, and a
// batch print run's end must take its print command with it and say how far
// it came. For the rest of the run, and inherited by the programs it starts;
// the print command's is put back to its default where it is started. The
// printer's own writes need none of this (platform/quiet_pipe.h).
void IgnoreBrokenPipes();

}  // namespace kesta
