// What each program of the suite does first, before it opens anything.
#pragma once

namespace kesta {

// Puts /dev/null on each of the descriptors 0, 1 and 2 that is closed: a
// program started with one of them closed (`vamel 2>&-`) would otherwise give
// that number to the next file it opens (the printer file, a saved client
// file), and what it says on standard error would land inside it. And a
// file-size limit (`ulimit -f`) makes a write past it fail like a full disk
// instead of ending the program with the analysis in hand. False when
// /dev/null cannot be opened: the program may not go on then, as any file it
// opened could become its standard error.
bool StartProcess();

}  // namespace kesta
