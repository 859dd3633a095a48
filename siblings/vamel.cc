// vamel: the KESTA suite menu (a small stand-in). "1" starts the federal tax
// analysis with the block it received; any other key leaves to the shell.
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "console/curses_terminal.h"
#include "console/settings.h"
#include "platform/process_start.h"
#include "platform/system_platform.h"
#include "record/shared_block.h"
#include "sibling_block.h"

int main(int argc, char** argv) {
  using namespace kesta;
  if (!StartProcess()) return 1;
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::printf(
        "usage: vamel [BLOCKFILE]\n"
        "The KESTA suite menu: 1 starts the federal 1987 tax analysis (kolvan),\n"
        "any other key ends. BLOCKFILE is the shared block handed back by kolvan.\n"
        "Run it in the directory that holds the client files. See vamel(1).\n");
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("vamel %s\n", KESTA_VERSION);
    return 0;
  }
  if (!TakesCommandLine("vamel", argc, argv)) return 2;
  std::optional<Record> record = ReceiveBlock("vamel", argc, argv);
  if (!record) return 1;
  std::string failure;
  try {
    Settings settings = ReadSettings();
    MemoryPrinter printer;
    CursesTerminal terminal;
    Console con(terminal, printer, settings.console);
    con.ClearScreen();
    con.WriteAt(5, 28, "K E S T A   T A X   M E N U");
    con.WriteAt(10, 25, "(1)  Federal 1987 Tax Analysis");
    con.WriteAt(14, 25, "Any other key returns to the system");
    con.WriteAt(25, 1, "Caps Lock must remain on");
    con.PlaceCursor(18, 25);
    std::string k = con.WaitKey();
    if (k != "1") {
      con.ClearScreen();
      return 0;
    }
    record->SuiteEntryFlag = 1;
    con.Suspend();
    failure = ExecSibling("kolvan", WriteBlock(*record));
    con.Resume();
  } catch (const Terminated& t) {
    return 128 + t.signal;
  } catch (const std::bad_alloc&) {
    failure = "out of memory (error code 7)";
  } catch (const std::exception& e) {
    failure = e.what();
  }
  std::fprintf(stderr, "vamel: %s\n", failure.c_str());
  return 1;
}
