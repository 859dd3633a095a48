#include "app/error_handlers.h"

#include "files/file_list.h"
#include "framework/menu_rows.h"
#include "numbers/formats.h"

namespace kesta {

namespace {

// The melody as (note, duration) pairs, read from the start each time; a note
// of 1 ends it. Notes index the tone table, durations are clock ticks.
constexpr int kMelody[] = {36, 6, 36, 6, 34, 3, 33, 3, 33, 6, 32, 3, 33, 3, 33, 16, 1, 0};

}  // namespace

void AlertTune(Console& con) {
  for (size_t i = 0; kMelody[i] != 1; i += 2) {
    // The note a little shorter than its duration, then one silent tick, so
    // that two equal notes are heard as two.
    con.Tone(kToneTable[kMelody[i]], kMelody[i + 1] - 1.6);
    con.Tone(kToneTable[0], 1);
  }
  con.Pause(kTuneEndPause);
}

Place ResumeAfterError(const Program& p) {
  return p.data.working.MenuChoice != SpreadsheetChoice::kNone ? Place::kSpreadsheetMenu
                                                               : Place::kQuickCalcMenu;
}

Place QuickCalcErrorHandler(Program& p, const Failure& f) {
  Console& con = p.console;
  switch (f.code) {
    case FailureCode::kDeviceFault:
      con.WriteAt(20, 29, "CHECK FOR PRINTER FAULT", true);
      con.Pause(kPrinterFaultPause);
      con.WriteAt(20, 1, Blanks(78));
      return ResumeAfterError(p);
    case FailureCode::kInputPastEnd:
      // A short or damaged client file ends its reading with whatever was read.
      return Place::kRetrieveFinish;
    case FailureCode::kOverflow:
    case FailureCode::kOutOfMemory:
    case FailureCode::kOutOfPaper:
    case FailureCode::kFileNotFound:
    case FailureCode::kDeviceIo:
    case FailureCode::kDiskFull:
    case FailureCode::kBadFileName:
    case FailureCode::kPermissionDenied:
    case FailureCode::kDiskNotReady:
      break;
  }
  con.ClearScreen();
  con.WriteAt(10, 20,
              Blanks(10) + "CHECK ERROR CODE" +
                  PlainNumber(static_cast<float>(CodeNumber(f.code))) + Blanks(28));
  con.WriteAt(15, 26, "press any key to continue . . .");
  con.WaitKey();
  return ResumeAfterError(p);
}

Place FileErrorHandler(Program& p, const Failure& f) {
  Console& con = p.console;
  // The disk messages stand over the menu picture, which the save line's
  // redraw then covers.
  auto message = [&](int row, const char* text) {
    con.WriteAt(row, 25, std::string(text) + Blanks(18));
    AlertTune(con);
    return Place::kResumeMenuAtSave;
  };
  switch (f.code) {
    case FailureCode::kDiskFull:
      return message(kSaveRow, "FULL - USE B:NAME OR OTHER DISKETTE");
    case FailureCode::kPermissionDenied:
      return message(kSaveRow, "DISKETTE IS WRITE PROTECTED");
    case FailureCode::kDiskNotReady:
      // The drive message stands on the row of the menu item chosen; in the
      // hand-over the drive is not the agent's choice, and it is a code.
      if (f.inHandOver) break;
      return message(MenuChoiceRow(p.work().MenuChoice), "DRIVE EMPTY OR DOOR OPEN");
    case FailureCode::kFileNotFound:
      if (!f.inHandOver) return message(kRetrieveRow, "FILE NOT ON DISKETTE - TRY ANOTHER");
      con.ClearScreen();
      con.WriteAt(12, 17, "PRINT FILE NOT ON DISKETTE" + Blanks(18));
      AlertTune(con);
      con.WriteAt(19, 17, "press any key to continue . . .");
      con.WaitKey();
      return ResumeAfterError(p);
    case FailureCode::kOverflow:
    case FailureCode::kOutOfMemory:
    case FailureCode::kDeviceFault:
    case FailureCode::kOutOfPaper:
    case FailureCode::kDeviceIo:
    case FailureCode::kInputPastEnd:
    case FailureCode::kBadFileName:
      break;
  }
  return QuickCalcErrorHandler(p, f);
}

Place HandleFailure(Program& p, const Failure& f) {
  switch (p.errors) {
    case ErrorHandler::kFile:
      return FileErrorHandler(p, f);
    case ErrorHandler::kQuickCalc:
      return QuickCalcErrorHandler(p, f);
    case ErrorHandler::kErase:
      return EraseErrorHandler(p, f);
    case ErrorHandler::kNone:
      break;
  }
  throw UnhandledFailure{f};
}

}  // namespace kesta
