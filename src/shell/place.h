// The places a screen can continue at. Every screen is a function that runs
// until it knows where to go next and returns that place; one loop runs places
// until End.
#pragma once

namespace kesta {

enum class Place {
  kMainMenu,
  kSpreadsheetMenu,
  kResumeMenuAtSave,      // redraw the spreadsheet menu from its save line
  kResumeMenuAtRetrieve,  // redraw it from its retrieve line
  kQuickCalcMenu,
  kQuickTax,
  kQuickWithholding,  // the hardcopy question, then screen 5 in quick mode
  kScreenOne,
  kScreenTwo,
  kScreenThree,
  kScreenFour,        // screen 4 from its first step
  kScreenFourReplay,  // screen 4 from its drawing, back from the worksheet
  kAmtWorksheet,
  kScreenFive,  // screen 5 in return mode
  kRegistration,
  kSpreadsheet,
  kPrintStep,
  kReportHandOver,
  kClientFile,      // save or retrieve, by MenuChoice
  kRetrieveFinish,  // the last step of a retrieve: close the file, redraw the menu
  kFileList,
  kFileListPrompt,  // the command prompt of the file list
  kSuiteHandOver,
  kEnd,
};

// Thrown by a function-key handler that abandons the running screen.
struct Jump {
  Place to;
};

}  // namespace kesta
