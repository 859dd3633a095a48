#include "app/error_handlers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <new>

#include "console/keys.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

void Mark(Session& s) {
  for (int r = 1; r <= 25; ++r) s.console().WriteAt(r, 1, std::string(80, '#'));
}

std::string Slice(const std::string& screen, int row, int col, size_t len) {
  return ScreenRow(screen, row).substr(static_cast<size_t>(col - 1), len);
}

// Each code with its handler: where the message stands, whether the tune
// plays, whether a key is awaited, and the place the program resumes at.
TEST(ErrorHandlers, EveryMessageItsRowAndItsResumePlace) {
  const std::string b18(18, ' ');
  struct Case {
    ErrorHandler handler;
    Failure failure;
    SpreadsheetChoice menuChoice;
    int row, col;
    std::string text;  // "" when nothing is shown
    bool cleared, tune, key;
    Place to;
  } cases[] = {
      {ErrorHandler::kFile,
       {FailureCode::kDiskFull},
       SpreadsheetChoice::kSave,
       13,
       25,
       "FULL - USE B:NAME OR OTHER DISKETTE" + b18,
       false,
       true,
       false,
       Place::kResumeMenuAtSave},
      {ErrorHandler::kFile,
       {FailureCode::kPermissionDenied},
       SpreadsheetChoice::kSave,
       13,
       25,
       "DISKETTE IS WRITE PROTECTED" + b18,
       false,
       true,
       false,
       Place::kResumeMenuAtSave},
      {ErrorHandler::kFile,
       {FailureCode::kDiskNotReady},
       SpreadsheetChoice::kSave,
       13,
       25,
       "DRIVE EMPTY OR DOOR OPEN" + b18,
       false,
       true,
       false,
       Place::kResumeMenuAtSave},
      {ErrorHandler::kFile,
       {FailureCode::kDiskNotReady},
       SpreadsheetChoice::kRetrieve,
       15,
       25,
       "DRIVE EMPTY OR DOOR OPEN" + b18,
       false,
       true,
       false,
       Place::kResumeMenuAtSave},
      {ErrorHandler::kFile,
       {FailureCode::kFileNotFound},
       SpreadsheetChoice::kRetrieve,
       15,
       25,
       "FILE NOT ON DISKETTE - TRY ANOTHER" + b18,
       false,
       true,
       false,
       Place::kResumeMenuAtSave},
      {ErrorHandler::kFile,
       {FailureCode::kFileNotFound, true},
       SpreadsheetChoice::kPrint,
       12,
       17,
       "PRINT FILE NOT ON DISKETTE" + b18,
       true,
       true,
       true,
       Place::kSpreadsheetMenu},
      // Not ready while handing over is no drive message.
      {ErrorHandler::kFile,
       {FailureCode::kDiskNotReady, true},
       SpreadsheetChoice::kPrint,
       10,
       20,
       std::string(10, ' ') + "CHECK ERROR CODE 71 " + std::string(28, ' '),
       true,
       false,
       true,
       Place::kSpreadsheetMenu},
      {ErrorHandler::kFile,
       {FailureCode::kDeviceFault},
       SpreadsheetChoice::kEnter,
       20,
       29,
       "CHECK FOR PRINTER FAULT",
       false,
       false,
       false,
       Place::kSpreadsheetMenu},
      {ErrorHandler::kFile,
       {FailureCode::kInputPastEnd},
       SpreadsheetChoice::kRetrieve,
       0,
       0,
       "",
       false,
       false,
       false,
       Place::kRetrieveFinish},
      {ErrorHandler::kFile,
       {FailureCode::kOverflow},
       SpreadsheetChoice::kEnter,
       10,
       30,
       "CHECK ERROR CODE 6 ",
       true,
       false,
       true,
       Place::kSpreadsheetMenu},
      {ErrorHandler::kFile,
       {FailureCode::kDeviceIo},
       SpreadsheetChoice::kSave,
       10,
       30,
       "CHECK ERROR CODE 57 ",
       true,
       false,
       true,
       Place::kSpreadsheetMenu},
      {ErrorHandler::kQuickCalc,
       {FailureCode::kDeviceFault},
       SpreadsheetChoice::kNone,
       20,
       29,
       "CHECK FOR PRINTER FAULT",
       false,
       false,
       false,
       Place::kQuickCalcMenu},
      {ErrorHandler::kQuickCalc,
       {FailureCode::kOutOfPaper},
       SpreadsheetChoice::kNone,
       10,
       30,
       "CHECK ERROR CODE 27 ",
       true,
       false,
       true,
       Place::kQuickCalcMenu},
      // The quick-calc handler knows no disk messages.
      {ErrorHandler::kQuickCalc,
       {FailureCode::kDiskFull},
       SpreadsheetChoice::kNone,
       10,
       30,
       "CHECK ERROR CODE 61 ",
       true,
       false,
       true,
       Place::kQuickCalcMenu},
      {ErrorHandler::kQuickCalc,
       {FailureCode::kInputPastEnd},
       SpreadsheetChoice::kNone,
       0,
       0,
       "",
       false,
       false,
       false,
       Place::kRetrieveFinish},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(CodeNumber(c.failure.code)) +
                             (c.failure.inHandOver ? " in the hand-over" : "") +
                             " with menu choice " + std::to_string(static_cast<int>(c.menuChoice));
    Session s(KeyScript().Type("x"));
    Mark(s);
    s.program().errors = c.handler;
    s.work().MenuChoice = c.menuChoice;
    EXPECT_EQ(HandleFailure(s.program(), c.failure), c.to) << what;
    EXPECT_EQ(s.terminal().tones.size(), c.tune ? 8u : 0u) << what;
    EXPECT_EQ(s.terminal().taken(), c.key ? 1u : 0u) << what;
    if (c.text.empty()) {
      EXPECT_EQ(s.Screen().find_first_not_of("#\n"), std::string::npos) << what;
      continue;
    }
    // The screen while the message stood: at the key wait, or the last pause.
    ASSERT_FALSE(c.key ? s.terminal().waits.empty() : s.terminal().pauses.empty()) << what;
    const std::string shown = c.key ? s.WaitScreen(0) : s.terminal().pauses.back();
    EXPECT_EQ(Slice(shown, c.row, c.col, c.text.size()), c.text) << what;
    EXPECT_EQ(Slice(shown, 1, 1, 1) == "#", !c.cleared) << what;
    if (c.key) {
      const int promptRow = c.failure.code == FailureCode::kFileNotFound ? 19 : 15;
      const int promptCol = c.failure.code == FailureCode::kFileNotFound ? 17 : 26;
      EXPECT_EQ(Slice(shown, promptRow, promptCol, 31), "press any key to continue . . .") << what;
    }
  }
}

TEST(ErrorHandlers, PrinterFaultStandsForAMomentThenItsRowIsBlanked) {
  Session s{KeyScript()};
  Mark(s);
  s.program().errors = ErrorHandler::kQuickCalc;
  HandleFailure(s.program(), {FailureCode::kDeviceFault});
  ASSERT_EQ(s.terminal().pauses.size(), 1u);
  EXPECT_GT(s.terminal().clock, 0.2);
  EXPECT_LE(s.terminal().clock, 1.0);
  EXPECT_EQ(Slice(s.terminal().pauses[0], 20, 29, 23), "CHECK FOR PRINTER FAULT");
  EXPECT_EQ(s.Row(20), std::string(78, ' ') + "##");
}

TEST(ErrorHandlers, NoHandlerInstalledEndsTheRun) {
  Session s{KeyScript()};
  EXPECT_THROW(HandleFailure(s.program(), {FailureCode::kDiskFull}), UnhandledFailure);
}

// Failures raised where they happen: inside the file operation of a menu
// choice (a fake that throws from the operation's key wait, since the file
// operations are built elsewhere), in the hand-over to the report program and
// in the printer.
TEST(ErrorHandlers, FailuresThroughTheirSeams) {
  struct Case {
    const char* what;
    Place start;
    SpreadsheetChoice menuChoice;
    KeyScript keys;
    std::function<void(Session&)> arrange;
    int row, col;
    const char* message;
    int finalRow, finalCol;
    const char* finalText;  // what the screen shows where it resumed
  };
  auto diskFailure = [](FailureCode code) {
    return [code](Session& s) {
      s.console().EnableKey(10);
      s.console().BindKey(10, [&s, code] {
        s.console().WriteAt(24, 1, "MARK");
        throw Failure{code};
      });
    };
  };
  Case cases[] = {
      {"saving to a full diskette", Place::kSpreadsheetMenu, SpreadsheetChoice::kNone,
       KeyScript().Type("4").F(10), diskFailure(FailureCode::kDiskFull), 13, 25,
       "FULL - USE B:NAME OR OTHER DISKETTE", 13, 25, "(4)  SAVE spreadsheet      "},
      {"retrieving a file that does not exist", Place::kSpreadsheetMenu, SpreadsheetChoice::kNone,
       KeyScript().Type("5").F(10), diskFailure(FailureCode::kFileNotFound), 15, 25,
       "FILE NOT ON DISKETTE - TRY ANOTHER", 15, 25, "(5)  RETRIEVE spreadsheet      "},
      {"drive not ready while retrieving", Place::kSpreadsheetMenu, SpreadsheetChoice::kNone,
       KeyScript().Type("5").F(10), diskFailure(FailureCode::kDiskNotReady), 15, 25,
       "DRIVE EMPTY OR DOOR OPEN", 15, 25, "(5)  RETRIEVE spreadsheet      "},
      {"the report program is missing", Place::kReportHandOver, SpreadsheetChoice::kPrint,
       KeyScript().Type("x"), [](Session& s) { s.platform().missing = {"zinpo"}; }, 12, 17,
       "PRINT FILE NOT ON DISKETTE", 4, 25, "TAX ANALYSIS & SPREADSHEET MENU"},
      {"drive not ready during the hand-over", Place::kReportHandOver, SpreadsheetChoice::kPrint,
       KeyScript().Type("x"),
       [](Session& s) { s.platform().execFailure = FailureCode::kDiskNotReady; }, 10, 30,
       "CHECK ERROR CODE 71 ", 4, 25, "TAX ANALYSIS & SPREADSHEET MENU"},
      {"printer switched off during a quick tax", Place::kQuickCalcMenu, SpreadsheetChoice::kNone,
       KeyScript().Type("1").Line("Y").Line("30000"),
       [](Session& s) { s.printer().failCode = FailureCode::kDeviceFault; }, 20, 29,
       "CHECK FOR PRINTER FAULT", 9, 27, "FEDERAL TAXES OWED PRESS"},
      {"printer out of paper during a quick tax", Place::kQuickCalcMenu, SpreadsheetChoice::kNone,
       KeyScript().Type("1").Line("Y").Line("30000").Type("x"),
       [](Session& s) { s.printer().failCode = FailureCode::kOutOfPaper; }, 10, 30,
       "CHECK ERROR CODE 27 ", 9, 27, "FEDERAL TAXES OWED PRESS"},
  };
  for (const Case& c : cases) {
    Session s(c.keys);
    s.program().errors = ErrorHandler::kFile;
    s.work().MenuChoice = c.menuChoice;
    c.arrange(s);
    s.Run(c.start);
    ASSERT_FALSE(s.unhandled) << c.what;
    const bool tune = c.message[0] != 'C';
    EXPECT_EQ(s.terminal().tones.size(), tune ? 8u : 0u) << c.what;
    // The message as it stood: during the tune's last pause, the printer
    // fault's pause, or the key wait of "CHECK ERROR CODE".
    const auto& pauses = s.terminal().pauses;
    std::string shown;
    if (std::string(c.message).starts_with("CHECK ERROR")) {
      shown = s.terminal().waits.at(s.terminal().waits.size() - 2);
    } else {
      ASSERT_FALSE(pauses.empty()) << c.what;
      shown = pauses.back();
    }
    EXPECT_EQ(Slice(shown, c.row, c.col, std::strlen(c.message)), c.message) << c.what;
    EXPECT_EQ(s.At(c.finalRow, c.finalCol, static_cast<int>(std::strlen(c.finalText))), c.finalText)
        << c.what;
    if (c.start == Place::kSpreadsheetMenu) {
      // Back at the menu's keys without clearing the screen.
      EXPECT_EQ(s.At(24, 1, 4), "MARK") << c.what;
      EXPECT_EQ(s.At(13, 25, 21), "(4)  SAVE spreadsheet") << c.what;
      EXPECT_EQ(s.work().MenuChoice, SpreadsheetChoice::kNone) << c.what;
    }
  }
}

// Memory that runs out anywhere (here in a function key's handler, taken in
// the middle of a screen) is failure 7 for the handler in force, and the
// analysis stays as it was. When the handler runs out too, the run ends (the
// analysis is then kept in a block file, as at the request for a larger
// window).
TEST(ErrorHandlers, MemoryThatRunsOutIsFailure7ForTheHandlerInForce) {
  const std::string check = std::string(10, ' ') + "CHECK ERROR CODE 7 ";
  struct Case {
    const char* what;
    Place start;
    KeyScript keys;
    const char* message;  // on row 10 from column 20 at the key wait; "" for none
    int row, col;
    const char* resumed;  // where it resumed
    bool ends;            // ends as a failure no handler takes
  } cases[] = {
      {"the file handler, at a save", Place::kSpreadsheetMenu,
       KeyScript().Type("4").F(10).Type("x"), check.c_str(), 4, 25,
       "TAX ANALYSIS & SPREADSHEET MENU", false},
      {"the quick-calc handler", Place::kQuickCalcMenu, KeyScript().F(10).Type("x"), check.c_str(),
       9, 27, "FEDERAL TAXES OWED PRESS", false},
      {"the erase handler, at the file name", Place::kFileList,
       KeyScript().Type("A").Type("E").F(10), "", 25, 25, "(M)enu", false},
      {"no handler yet", Place::kMainMenu, KeyScript().F(10), "", 0, 0, "", true},
      {"the handler running out as well", Place::kSpreadsheetMenu,
       KeyScript().Type("4").F(10).F(10), "", 0, 0, "", true},
  };
  for (const Case& c : cases) {
    Session s(c.keys);
    s.console().EnableKey(10);
    s.console().BindKey(10, [] { throw std::bad_alloc(); });
    s.record().ClientName = "SMITH";
    s.record().ColInterest[3] = 1234.5f;
    s.Run(c.start);
    if (c.ends) {
      ASSERT_TRUE(s.unhandled) << c.what;
      EXPECT_EQ(s.unhandled->code, FailureCode::kOutOfMemory) << c.what;
      continue;
    }
    ASSERT_FALSE(s.unhandled) << c.what;
    const auto& waits = s.terminal().waits;
    if (*c.message != '\0') {
      ASSERT_GE(waits.size(), 2u) << c.what;
      EXPECT_EQ(Slice(waits[waits.size() - 2], 10, 20, std::strlen(c.message)), c.message)
          << c.what;
    }
    EXPECT_EQ(s.At(c.row, c.col, static_cast<int>(std::strlen(c.resumed))), c.resumed) << c.what;
    EXPECT_EQ(s.record().ClientName, "SMITH") << c.what;
    EXPECT_EQ(s.record().ColInterest[3], 1234.5f) << c.what;
  }
}

// The table is written out as constants; it must be the scale it stands for,
// each step rounded as the tune sounds it.
TEST(AlertTune, TheToneTableIsTheScaleOfThirteenStepsAnOctave) {
  EXPECT_EQ(kToneTable[0], 32767);
  for (int n = 1; n <= 37; ++n) {
    const double hertz = 50 * std::pow(std::pow(2.0, 1.0 / 13), n);
    EXPECT_EQ(kToneTable[static_cast<size_t>(n)], std::round(hertz)) << n;
  }
}

TEST(AlertTune, TheMelodyItsTicksAndTheSilentTick) {
  // Records every tone and pause with its length.
  struct Recording : Terminal {
    std::string NextKey(const Screen&) override { throw ScriptEnd{}; }
    void Bell() override {}
    void Tone(double hertz, double seconds, const Screen&) override {
      sounds.push_back({hertz, seconds * 18.2});
    }
    void Pause(double seconds, const Screen&) override { sounds.push_back({0, seconds * 18.2}); }
    std::vector<std::pair<double, double>> sounds;  // hertz (0: a pause), ticks
  };
  const double notes[][2] = {{341, 4.4}, {341, 4.4}, {306, 1.4}, {290, 1.4},
                             {290, 4.4}, {275, 1.4}, {290, 1.4}, {290, 14.4}};
  for (bool sound : {true, false}) {
    Recording t;
    MemoryPrinter printer;
    Console con(t, printer, {.caps = CapsLock::kOff, .sound = sound});
    AlertTune(con);
    ASSERT_EQ(t.sounds.size(), 17u) << sound;
    for (size_t i = 0; i < 8; ++i) {
      // The note, then one tick above hearing, which only waits.
      EXPECT_EQ(t.sounds[2 * i].first, sound ? notes[i][0] : 0) << i;
      EXPECT_NEAR(t.sounds[2 * i].second, notes[i][1], 1e-9) << i;
      EXPECT_EQ(t.sounds[2 * i + 1].first, 0) << i;
      EXPECT_NEAR(t.sounds[2 * i + 1].second, 1, 1e-9) << i;
    }
    // The closing pause: well under a second.
    EXPECT_EQ(t.sounds[16].first, 0);
    EXPECT_GT(t.sounds[16].second / 18.2, 0.2);
    EXPECT_LE(t.sounds[16].second / 18.2, 1.0);
  }
}

}  // namespace
}  // namespace kesta
