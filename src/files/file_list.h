// The list of client data files on a drive, and the erase of one of them.
#pragma once

#include <string>
#include <vector>

#include "forms/failure.h"
#include "platform/platform.h"
#include "program/place.h"
#include "program/program.h"

namespace kesta {

// How long "FILE NOT FOUND" stands before it is blanked.
inline constexpr double kFileNotFoundPause = 0.75;

// The drive prompt, the listing and the command prompt.
Place ListClientFiles(Program& p);
// The command prompt again (after an erase, or from the erase handler).
Place FileListPrompt(Program& p);
// The erase's own handler: "FILE NOT FOUND" for a missing name; every failure
// continues at the command prompt.
Place EraseErrorHandler(Program& p, const Failure& f);

// The listing of the client files among a drive's files, in the form of a
// directory listing: a heading, one line per file sorted by name (name,
// extension, size, date and time of the last change) and a count line.
std::vector<std::string> ClientFileListing(char drive, std::vector<FileEntry> files);
// What the listing says instead when the drive cannot be read (failure
// `code`: 71 for a drive that is not ready).
std::string ListingFailureLine(char drive, int code);

}  // namespace kesta
