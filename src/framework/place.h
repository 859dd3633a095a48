// The places a screen can continue at. Every screen is a function that runs
// until it knows where to go next and returns that place; one loop runs places
// until End.
//
// KESTA_PLACES is the one list of places: each entry names the place and the
// function that runs it. The enum, the names and the place loop's dispatch are
// all expanded from it, so they cannot drift apart.
#pragma once

#include <iosfwd>
#include <string_view>

namespace kesta {

#define KESTA_PLACES(X)                                                             \
  X(MainMenu, ShowMainMenu)                                                         \
  X(SpreadsheetMenu, ShowSpreadsheetMenu)                                           \
  X(ResumeMenuAtSave, ResumeMenuAtSave)         /* the menu from its save line */   \
  X(ResumeMenuAtRetrieve, ResumeMenuAtRetrieve) /* from its retrieve line */        \
  X(QuickCalcMenu, ShowQuickCalcMenu)                                               \
  X(QuickTax, RunQuickTax)                                                          \
  X(QuickWithholding, RunQuickWithholding) /* the hardcopy question */              \
  X(QuickScreenFive, RunQuickScreenFive)   /* then screen 5 in quick mode */        \
  X(ScreenOne, ShowScreenOne)                                                       \
  X(ScreenTwo, ShowScreenTwo)                                                       \
  X(ScreenThree, ShowScreenThree)                                                   \
  X(ScreenFour, RunScreenFour)          /* screen 4 from its first step */          \
  X(ScreenFourReplay, ReplayScreenFour) /* from its drawing, after the worksheet */ \
  X(AmtWorksheet, RunAmtWorksheet)                                                  \
  X(ScreenFive, RunScreenFive) /* screen 5 in return mode */                        \
  X(Registration, RegisterReturnData)                                               \
  X(Spreadsheet, StartAnalysisSheet)                                                \
  X(PrintStep, PrepareReportPrint)                                                  \
  X(ReportHandOver, HandOverToReportPrinter)                                        \
  X(ClientFile, RunClientFile)      /* save or retrieve, by MenuChoice */           \
  X(RetrieveFinish, FinishRetrieve) /* close the file, redraw the menu */           \
  X(FileList, ListClientFiles)                                                      \
  X(FileListPrompt, FileListPrompt) /* the command prompt of the file list */       \
  X(SuiteHandOver, HandOverToSuiteMenu)

enum class Place {
#define KESTA_PLACE_ENUM(name, run) k##name,
  KESTA_PLACES(KESTA_PLACE_ENUM)
#undef KESTA_PLACE_ENUM
      kEnd,
};

// The place's name as the list spells it ("MainMenu"; "End").
std::string_view PlaceName(Place at);
// Lets a test that compares places print their names.
void PrintTo(Place at, std::ostream* os);

// Thrown by a function-key handler that abandons the running screen.
struct Jump {
  Place to;
};

}  // namespace kesta
