// vamel: the KESTA suite menu (a small stand-in). "1" starts the federal tax
// analysis with the block it received; "R", offered when an analysis was left
// by a program that ended without its menus, goes on with that analysis; any
// other key leaves to the shell.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "console/curses_terminal.h"
#include "console/settings.h"
#include "platform/block_file.h"
#include "platform/command_line.h"
#include "platform/kept_copy.h"
#include "platform/process_start.h"
#include "platform/received_block.h"
#include "platform/system_platform.h"
#include "record/shared_block.h"

namespace {

using namespace kesta;

constexpr int kResumeRow = 23;
constexpr int kResumeColumn = 25;
constexpr char kResumedElsewhere[] = "that analysis has been resumed elsewhere";

// "(R)  Resume SMITH from 12-22-2026 09:05, 2 more": the newest left copy, and
// how many others there are, to the end of the row (blank when there is
// none). A long name is cut so that the moment stays on the row.
std::string ResumeLine(const std::vector<LeftCopy>& left) {
  const size_t room = static_cast<size_t>(Screen::kCols + 1 - kResumeColumn);
  if (left.empty()) return std::string(room, ' ');
  std::string rest = " from " + CopyTime(left.front().written);
  if (left.size() > 1) rest += ", " + std::to_string(left.size() - 1) + " more";
  const std::string start = "(R)  Resume ";
  const size_t nameRoom = room > start.size() + rest.size() ? room - start.size() - rest.size() : 0;
  std::string line = start + left.front().clientName.substr(0, nameRoom) + rest;
  return line + std::string(room - std::min(room, line.size()), ' ');
}

// What vamel's command line may hold: a block file handed back, or nothing.
ProgramLine CommandLineOfVamel() {
  return {"vamel",
          KESTA_VERSION,
          "usage: vamel [BLOCKFILE]\n"
          "The KESTA suite menu: 1 starts the federal 1987 tax analysis (kolvan),\n"
          "R goes on with an analysis that kolvan kept when it ended without its\n"
          "menus (offered on the menu when there is one), any other key ends.\n"
          "BLOCKFILE is the shared block handed back by kolvan.\n"
          "Run it in the directory that holds the client files. See vamel(1).\n",
          {},
          {}};
}

// The menu, and the offer of the newest analysis left when there is one.
void DrawMenu(Console& con, const std::vector<LeftCopy>& left) {
  con.ClearScreen();
  con.WriteAt(5, 28, "K E S T A   T A X   M E N U");
  con.WriteAt(10, 25, "(1)  Federal 1987 Tax Analysis");
  con.WriteAt(14, 25, "Any other key returns to the system");
  con.WriteAt(25, 1, "Caps Lock must remain on");
  if (!left.empty()) con.WriteAt(kResumeRow, kResumeColumn, ResumeLine(left));
  con.PlaceCursor(18, 25);
}

// The key of the menu. Another suite menu may have gone on with the copy
// offered since it was listed (on this machine or another that shares the
// home): the menu says so and offers what is left now, and `left` is then
// what is left.
std::string MenuKey(Console& con, std::vector<LeftCopy>& left) {
  std::string k = con.WaitKey();
  while (k == "R" && !left.empty() && !StillLeft(left.front().path)) {
    con.WriteAt(25, 1, kResumedElsewhere);
    left = LeftCopies();
    con.WriteAt(kResumeRow, kResumeColumn, ResumeLine(left));
    con.PlaceCursor(18, 25);
    k = con.WaitKey();
  }
  return k;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kesta;
  if (!StartProcess()) return 1;
  const ProgramLine line = CommandLineOfVamel();
  const CommandLine given = ReadCommandLine(line, argc, argv);
  if (given.answered) return *given.answered;
  if (!TakesAtMostOneArgument(line, given)) return 2;
  if (!given.arguments.empty() && NamesKeptCopy(given.arguments.front().text)) {
    return LeaveKeptCopy("vamel", given.arguments.front().text, "a block file handed back",
                         "the menu");
  }
  // Started without a block file, the menu holds an all-zero block; a file that
  // is not a whole block of a hand-over is refused with a message.
  std::optional<Record> record = given.arguments.empty()
                                     ? std::optional<Record>(Record{})
                                     : ReceiveBlock("vamel", given.arguments.front().text);
  if (!record) return 1;
  std::string failure;
  try {
    Settings settings = ReadSettings();
    MemoryPrinter printer;
    CursesTerminal terminal;
    Console con(terminal, printer, settings.console);
    std::vector<LeftCopy> left = LeftCopies();
    DrawMenu(con, left);
    // Letters arrive as the suite's held Caps Lock gives them.
    con.SetKeyboardLocks();
    const std::string k = MenuKey(con, left);
    if (k == "R" && !left.empty()) {
      con.Suspend();
      failure = ExecSiblingWithFile("kolvan", left.front().path);
      con.Resume();
    } else if (k != "1") {
      con.ClearScreen();
      return 0;
    } else {
      record->SuiteEntryFlag = 1;
      con.Suspend();
      failure = ExecSibling("kolvan", WriteBlock(*record));
      con.Resume();
    }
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
