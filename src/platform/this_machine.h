// This machine as the files of a program name it: its name, for the hidden
// name a save writes under and for the kept copy of an analysis, both of which
// say which process of which machine made them.
#pragma once

#include <string>

namespace kesta {

// The machine's name as it stands in a file name: only letters, digits, ".",
// "_" and "-", at most 64 characters (empty when it cannot be found).
const std::string& HostPart();

// Whether `text` could be such a name (not empty, only those characters).
bool IsHostPart(const std::string& text);

}  // namespace kesta
