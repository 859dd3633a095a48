// A client file named on the report program's command line, read with the
// spreadsheet menu's retrieve and never written. The retrieve keeps what it
// could read of any file; a batch run has nobody looking at each analysis, so
// it takes a file only when it is a whole client file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/layout/client_file_layout.h"
#include "files/layout/file_items.h"
#include "record/record.h"

namespace kesta {

struct SavedClient {
  std::optional<Record> record;  // the analysis as the file holds it
  std::string error;             // what failed, when there is none
};

// The record a retrieve right after the start of an analysis leaves: every
// item of the file, the rest as a fresh analysis has them. A client file is a
// plain file of at most kLargestClientFile bytes that holds the 410 items of
// the layout and nothing after them but blanks and line ends.
SavedClient ReadSavedClient(const std::string& path);

}  // namespace kesta
