#include "platform/this_machine.h"

#include <unistd.h>

#include <cctype>

namespace kesta {

namespace {

bool IsHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

}  // namespace

const std::string& HostPart() {
  static const std::string host = [] {
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0) return std::string();
    std::string out(buf);
    if (out.size() > 64) out.resize(64);
    for (char& c : out) {
      if (!IsHostChar(c)) c = '_';
    }
    return out;
  }();
  return host;
}

bool IsHostPart(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsHostChar(c)) return false;
  }
  return true;
}

}  // namespace kesta
