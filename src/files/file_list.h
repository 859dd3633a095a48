// The list of client data files on a drive, and the erase of one of them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/place.h"
#include "framework/program.h"
#include "numbers/failure.h"
#include "platform/platform.h"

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

// What the listing says below its count line when memory did not hold every
// file of the drive.
inline constexpr char kListingIncomplete[] =
    "Not enough memory to list them all; the drive holds more files";

// The listing of the client files among a drive's files, in the form of a
// directory listing: a heading, one line per file sorted by name (name,
// extension, size, date and time of the last change) and a count line of the
// files listed. Each line goes to `line` as soon as it is made, so a drive of
// many files never needs the memory of all its lines at once; where memory
// gave out, before the listing or while its lines were made, the files that
// fit are listed and kListingIncomplete follows the count line.
void ClientFileListing(char drive, DriveFiles files,
                       const std::function<void(std::string_view)>& line);
// What the listing says instead when the drive cannot be read (failure
// `code`: 71 for a drive that is not ready).
std::string ListingFailureLine(char drive, FailureCode code);

}  // namespace kesta
