#include "app/kept_analysis.h"

#include <utility>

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

void AnalysisKeeper::TakeOver(std::function<void(bool kept)> handedIn) {
  handedIn_ = std::move(handedIn);
  startPlace_ = true;
}

void AnalysisKeeper::Enter(Place at) {
  // The place a start goes on at puts its work on the disk off to its first
  // wait; a place after it finds that work done.
  const bool putOff = std::exchange(startPlace_, false) && handedIn_;
  if (!putOff) FinishTakeOver();
  if (at == Place::kMainMenu) {
    // The main menu clears the analysis: nothing is in hand to keep.
    inHand_ = false;
    tried_.reset();
    failed_ = false;
    // A file left for want of a copy stays as it is: the analysis it holds
    // is no longer the one in hand.
    notKept_ = nullptr;
    if (putOff) {
      dropPutOff_ = true;
    } else {
      p_.platform.DropCopy();
    }
    return;
  }
  if (at == Place::kSpreadsheetMenu) inHand_ = true;
  if (!putOff) KeepNow();
}

void AnalysisKeeper::Keep() {
  FinishTakeOver();
  KeepNow();
}

void AnalysisKeeper::FinishTakeOver() {
  if (!handedIn_) return;
  // Taken out first: should the copy run out of memory, the file it came in
  // is left, and still holds the analysis.
  const std::function<void(bool)> handedIn = std::exchange(handedIn_, nullptr);
  // From here the program may come to keep a copy: it holds the lock that
  // tells every other program so (the first write would take it too).
  p_.platform.HoldCopy();
  if (std::exchange(dropPutOff_, false)) p_.platform.DropCopy();
  if (inHand_) KeepNow();
  handedIn(Kept());
  if (inHand_ && !Kept()) notKept_ = handedIn;
}

void AnalysisKeeper::KeepNow() {
  if (!inHand_) return;
  // An analysis unchanged since it was written, or since it could not be, is
  // not written again: a menu takes keys without writing to the disk, at the
  // cost of a comparison and a look that the copy is still there. One
  // removed from under the program (by hand, or by a program of another
  // machine that shares the home) is written again.
  if (tried_ && *tried_ == p_.record() && (failed_ || p_.platform.CopyStands())) return;
  Write();
}

void AnalysisKeeper::KeepAtEnd() {
  // A start's first write, still to do, is this end's.
  if (handedIn_) {
    FinishTakeOver();
    return;
  }
  if (!inHand_) return;
  // The end is the last chance: a copy that could not be written is tried
  // once more.
  if (tried_ && *tried_ == p_.record() && !failed_ && p_.platform.CopyStands()) return;
  Write();
}

void AnalysisKeeper::Write() {
  failed_ = !p_.platform.KeepCopy(BlockToGoOn(p_.record()));
  tried_ = p_.record();
  if (!failed_ && notKept_) std::exchange(notKept_, nullptr)(true);
}

void AnalysisKeeper::AtKeyWait() {
  // The screen stands complete and is shown: the work a start put off is
  // done now, while the user reads it (its copy just written); a later wait
  // brings the copy up to date, or writes it again when it is gone. Nothing
  // in hand (the main menu, the quick calculations): nothing is compared,
  // and the start of the main menu runs none of the copy's code.
  if (handedIn_) {
    FinishTakeOver();
  } else {
    KeepNow();
  }
  if (!inHand_ || !failed_ || said_) return;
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
