#include "batch/saved_client.h"

#include <string>

#include "files/layout/record_file.h"
#include "numbers/failure.h"
#include "platform/file_system.h"

namespace kesta {

std::string ReadSavedClient(const std::string& path, Record& into) {
  OpenedFile opened = OpenFileForReading(path);
  if (!opened.file) return opened.error;
  if (opened.size > kLargestClientFile) {
    return "not a client file (" + std::to_string(opened.size) +
           " bytes, more than a client file holds)";
  }
  const std::string items = std::to_string(kClientFileItems);
  try {
    // No further than the file's size when it was opened: the reader needs no
    // read to find the end.
    ItemReader reader(*opened.file, opened.size);
    ReadClientFile(into, reader);
    if (!reader.AtEnd()) return "not a client file (more follows its " + items + " items)";
  } catch (const Failure& f) {
    if (f.code == FailureCode::kInputPastEnd) {
      return "not a client file (it ends before its " + items + " items)";
    }
    return "cannot be read (error code " + std::to_string(CodeNumber(f.code)) + ")";
  }
  return "";
}

}  // namespace kesta
