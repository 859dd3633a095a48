#include "batch/saved_client.h"

#include <string>

#include "files/layout/record_file.h"
#include "numbers/failure.h"
#include "platform/file_system.h"

namespace kesta {

SavedClient ReadSavedClient(const std::string& path) {
  OpenedFile opened = OpenFileForReading(path);
  if (!opened.file) return {std::nullopt, opened.error};
  if (opened.size > kLargestClientFile) {
    return {std::nullopt, "not a client file (" + std::to_string(opened.size) +
                              " bytes, more than a client file holds)"};
  }
  const std::string items = std::to_string(kClientFileItems);
  Data d;
  try {
    ItemReader reader(*opened.file, kLargestClientFile);
    ReadClientFile(d, reader);
    if (!reader.AtEnd())
      return {std::nullopt, "not a client file (more follows its " + items + " items)"};
  } catch (const Failure& f) {
    if (f.code == code::kInputPastEnd) {
      return {std::nullopt, "not a client file (it ends before its " + items + " items)"};
    }
    return {std::nullopt, "cannot be read (error code " + std::to_string(f.code) + ")"};
  }
  return {std::move(d.record), ""};
}

}  // namespace kesta
