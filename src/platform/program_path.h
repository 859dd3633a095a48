// Where a program named without a directory is found: in the directories of
// PATH, in order. An empty entry would mean the working directory, which is
// where the client files lie: it is not searched, so a file among them can
// never be run in place of a program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kesta {

bool IsExecutable(const std::string& path);

// The first executable `name` in a directory of PATH.
std::optional<std::string> FindInPath(std::string_view name);

}  // namespace kesta
