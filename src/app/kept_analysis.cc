#include "app/kept_analysis.h"

#include "console/screen.h"
#include "record/shared_block.h"

namespace kesta {

std::string BlockToGoOn(const Record& record) {
  Record toGoOn = record;
  toGoOn.SuiteEntryFlag = 1;
  toGoOn.ReportReturnFlag = 1;
  return WriteBlock(toGoOn);
}

AnalysisKeeper::AnalysisKeeper(Program& p) : p_(p) {
  p_.console.OnKeyWait([this] { AtKeyWait(); });
}

AnalysisKeeper::~AnalysisKeeper() { p_.console.OnKeyWait(nullptr); }

void AnalysisKeeper::Enter(Place at) {
  if (at == Place::kMainMenu) {
    // The main menu clears the analysis: nothing is in hand to keep.
    inHand_ = false;
    tried_.reset();
    failed_ = false;
    p_.platform.DropCopy();
    return;
  }
  if (at == Place::kSpreadsheetMenu) inHand_ = true;
  Keep();
}

void AnalysisKeeper::Keep() {
  if (!inHand_) return;
  // An analysis unchanged since it was written, or since it could not be, is
  // not written again: a menu takes keys without touching the disk, and at
  // the cost of a comparison only.
  if (tried_ && *tried_ == p_.record()) return;
  failed_ = !p_.platform.KeepCopy(BlockToGoOn(p_.record()));
  tried_ = p_.record();
}

void AnalysisKeeper::AtKeyWait() {
  // Nothing in hand (the main menu, the quick calculations): nothing is
  // compared, and the start of the main menu runs none of the copy's code.
  if (!inHand_) return;
  Keep();
  if (!failed_ || said_) return;
  // Said where nothing else stands, so that no prompt of the page is covered;
  // a page with something on row 25 leaves it to a later wait.
  Screen& screen = p_.console.screen();
  if (screen.Row(Screen::kRows).find_first_not_of(' ') != std::string::npos) return;
  const int row = screen.row(), col = screen.col();
  p_.console.WriteAt(Screen::kRows, 1, kCopyNotKept);
  screen.PlaceCursor(row, col);
  said_ = true;
}

}  // namespace kesta
