// What the program needs of the machine besides the console: the date and the
// hand-over to a sibling program. Tests put a fake in its place.
#pragma once

#include <string>
#include <string_view>

namespace kesta {

class Platform {
 public:
  virtual ~Platform() = default;
  // The system date as mm-dd-yyyy.
  virtual std::string Today() = 0;
  // Where the sibling program lives; failure 53 when it cannot be found.
  virtual std::string FindProgram(std::string_view name) = 0;
  // Ends this program and starts the sibling with the block file text. Returns
  // only by throwing a failure when the sibling could not be started.
  virtual void Exec(const std::string& path, const std::string& blockText) = 0;
};

}  // namespace kesta
