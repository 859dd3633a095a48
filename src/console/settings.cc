#include "console/settings.h"

#include <strings.h>

#include <charconv>
#include <cstdlib>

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

// The tests' shorter printer patience. Never a longer one: the bound is what
// keeps a stalled printer from holding the program, and a test that only
// needs the fault sooner has no use for more.
Patience PrinterPatience(const char* name) {
  const std::string v = Env(name);
  int ms = 0;
  auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), ms);
  if (v.empty() || error != std::errc{} || end != v.data() + v.size()) {
    return StreamPrinter::kPatience;
  }
  if (ms < 1 || Patience{ms} > StreamPrinter::kPatience) return StreamPrinter::kPatience;
  return Patience{ms};
}

}  // namespace

Settings ReadSettings() {
  Settings s;
  s.console.caps = Caps("KESTA_CAPS");
  s.console.sound = Switch("KESTA_SOUND", true);
  if (std::string printer = Env("KESTA_PRINTER"); !printer.empty()) s.printer = printer;
  s.printerPatience = PrinterPatience("KESTA_TEST_PRINTER_PATIENCE_MS");
  const char* names[] = {"KESTA_DRIVE_A", "KESTA_DRIVE_B", "KESTA_DRIVE_C", "KESTA_DRIVE_D"};
  for (int i = 0; i < 4; ++i) s.drives[i] = Env(names[i]);
  return s;
}

}  // namespace kesta
