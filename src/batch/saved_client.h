// A client file named on the report program's command line, read with the
// spreadsheet menu's retrieve and never written. The retrieve keeps what it
// could read of any file; a batch run has nobody looking at each analysis, so
// it takes a file only when it is a whole client file.
#pragma once

#include <cstdint>
#include <string>

#include "files/layout/client_file_layout.h"
#include "files/layout/file_items.h"
#include "record/record.h"

namespace kesta {

// Reads the file into `into`, a fresh record, as a retrieve right after the
// start of an analysis leaves it: every item of the file, the rest as a fresh
// analysis has them. What failed, or empty when the file was read whole. A
// client file is a plain file of at most kLargestClientFile bytes that holds
// the 410 items of the layout and nothing after them but blanks and line ends.
std::string ReadSavedClient(const std::string& path, Record& into);

}  // namespace kesta
