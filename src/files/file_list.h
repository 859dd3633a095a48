// The list of client data files on a drive, and the erase of one of them.
#pragma once

#include "console/failure.h"
#include "shell/place.h"
#include "shell/program.h"

namespace kesta {

// The drive prompt, the listing and the command prompt.
Place ListClientFiles(Program& p);
// The command prompt again (after an erase, or from the erase handler).
Place FileListPrompt(Program& p);
// The erase's own handler: "FILE NOT FOUND" for a missing name; every failure
// continues at the command prompt.
Place EraseErrorHandler(Program& p, const Failure& f);

}  // namespace kesta
