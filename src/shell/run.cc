#include "shell/run.h"

#include <optional>

#include "amt/amt_worksheet.h"
#include "entry/screen_five.h"
#include "entry/screen_four.h"
#include "entry/screen_one.h"
#include "entry/screen_three.h"
#include "entry/screen_two.h"
#include "files/client_file.h"
#include "files/file_list.h"
#include "quick/quick_calc.h"
#include "quick/quick_withholding.h"
#include "sheet/print_step.h"
#include "sheet/registration.h"
#include "sheet/spreadsheet.h"
#include "shell/error_handlers.h"
#include "shell/hand_over.h"
#include "shell/main_menu.h"
#include "shell/spreadsheet_menu.h"

namespace kesta {

Place RunPlace(Place at, Program& p) {
  switch (at) {
    case Place::kMainMenu:
      return ShowMainMenu(p);
    case Place::kQuickCalcMenu:
      return ShowQuickCalcMenu(p);
    case Place::kQuickTax:
      return RunQuickTax(p);
    case Place::kScreenFour:
      return RunScreenFour(p);
    case Place::kScreenFourReplay:
      return ReplayScreenFour(p);
    case Place::kScreenFive:
      return RunScreenFive(p);
    case Place::kQuickWithholding:
      return RunQuickWithholding(p);
    case Place::kAmtWorksheet:
      return RunAmtWorksheet(p);
    case Place::kSuiteHandOver:
      return HandOverToSuiteMenu(p);
    case Place::kReportHandOver:
      return HandOverToReportPrinter(p);
    case Place::kFileList:
      return ListClientFiles(p);
    case Place::kFileListPrompt:
      return FileListPrompt(p);
    case Place::kClientFile:
      return RunClientFile(p);
    case Place::kRetrieveFinish:
      return FinishRetrieve(p);
    case Place::kRegistration:
      return RegisterReturnData(p);
    case Place::kSpreadsheet:
      return StartAnalysisSheet(p);
    case Place::kPrintStep:
      return PrepareReportPrint(p);
    case Place::kSpreadsheetMenu:
      return ShowSpreadsheetMenu(p);
    case Place::kResumeMenuAtSave:
      return ResumeMenuAtSave(p);
    case Place::kResumeMenuAtRetrieve:
      return ResumeMenuAtRetrieve(p);
    case Place::kScreenOne:
      return ShowScreenOne(p);
    case Place::kScreenTwo:
      return ShowScreenTwo(p);
    case Place::kScreenThree:
      return ShowScreenThree(p);
    case Place::kEnd:
      break;
  }
  return Place::kEnd;
}

void RunPlaces(Program& p, Place at) {
  std::optional<Failure> failure;
  while (failure || at != Place::kEnd) {
    try {
      if (failure) {
        Failure f = *failure;
        failure.reset();
        at = HandleFailure(p, f);
      } else {
        at = RunPlace(at, p);
      }
    } catch (const Jump& j) {
      at = j.to;
    } catch (const Failure& f) {
      failure = f;
    }
  }
}

}  // namespace kesta
