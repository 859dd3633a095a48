// The real machine: the clock, sibling programs beside this executable or on
// PATH, and the hand-over by exec with a private block file.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace kesta {

class SystemPlatform : public Platform {
 public:
  std::string Today() override;
  std::string FindProgram(std::string_view name) override;
  void Exec(const std::string& path, const std::string& blockText) override;
};

// Writes the block text into a new private directory (mode 0700) as a file of
// mode 0600 and returns its path; throws failure 57 when that is impossible.
std::string WriteBlockFile(const std::string& blockText);

// Reads the block file handed to this program, then deletes it and its private
// directory. Empty result with `error` set when it cannot be read.
struct BlockFile {
  std::optional<std::string> text;
  std::string error;
};
BlockFile TakeBlockFile(const std::string& path);

// Hands over from a sibling program: finds `name`, writes the block file and
// execs it; returns an error message when that failed.
std::string ExecSibling(const std::string& name, const std::string& blockText);

}  // namespace kesta
