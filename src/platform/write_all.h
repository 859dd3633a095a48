// Writing a whole text to a file descriptor: a write that the system cuts
// short goes on where it stopped, and one cut short by a signal is made again.
#pragma once

#include <string_view>

namespace kesta {

// False, with errno saying why, when not all of it could be written (ENOSPC
// when the system took nothing without saying why).
bool WriteAll(int fd, std::string_view text);

}  // namespace kesta
