#include "console/settings.h"

#include <cstdlib>
#include <strings.h>

namespace kesta {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? "" : v;
}

bool Switch(const char* name, bool fallback) {
  std::string v = Env(name);
  if (strcasecmp(v.c_str(), "off") == 0 || v == "0") return false;
  if (strcasecmp(v.c_str(), "on") == 0 || v == "1") return true;
  return fallback;
}

// "on" (the default): letters upper case; "shift": inverted; "off": as typed.
CapsLock Caps(const char* name) {
  std::string v = Env(name);
  if (strcasecmp(v.c_str(), "shift") == 0) return CapsLock::kShift;
  return Switch(name, true) ? CapsLock::kUpper : CapsLock::kOff;
}

}  // namespace

Settings ReadSettings() {
  Settings s;
  s.console.caps = Caps("KESTA_CAPS");
  s.console.sound = Switch("KESTA_SOUND", true);
  if (std::string printer = Env("KESTA_PRINTER"); !printer.empty()) s.printer = printer;
  const char* names[] = {"KESTA_DRIVE_A", "KESTA_DRIVE_B", "KESTA_DRIVE_C", "KESTA_DRIVE_D"};
  for (int i = 0; i < 4; ++i) s.drives[i] = Env(names[i]);
  return s;
}

}  // namespace kesta
