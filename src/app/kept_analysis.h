// The analysis in hand is never only in memory: while one is in hand (from
// the spreadsheet menu, until the main menu clears it) the platform keeps a
// copy of the shared block on disk, brought up to date before every wait for
// a menu key, a page prompt or a question (so it is at most one page old), at
// every change of place, and at once when the program ends in any way but
// through its menus (a hang-up, an ending signal, a failure). A copy removed
// from under the program is written again at the next of these. A kill that
// gives no chance leaves the copy of the last page. At a start the block file
// the analysis came in holds it on the disk until the program's own copy is
// written, at the first wait, once the first menu stands on the screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/place.h"
#include "framework/program.h"
#include "record/record.h"

namespace kesta {

// The block text that brings the analysis back: both start-up flags set, so
// that the program started with it comes back at the spreadsheet menu. (The
// record is copied here, not in the caller's frame: main's stays small.)
std::string BlockToGoOn(const Record& record);

// What stands on row 25, once, when the copy cannot be kept.
inline constexpr char kCopyNotKept[] =
    "THE STATE DIRECTORY CANNOT BE WRITTEN: NO COPY OF THE ANALYSIS IS KEPT";

class AnalysisKeeper {
 public:
  // Keeps `p`'s analysis from the waits of its console on.
  explicit AnalysisKeeper(Program& p);
  ~AnalysisKeeper();
  AnalysisKeeper(const AnalysisKeeper&) = delete;
  AnalysisKeeper& operator=(const AnalysisKeeper&) = delete;

  // A start: the analysis came in a block file, which holds it on the disk
  // until it is deleted. The place the program goes on at does its work on
  // the disk (the hold on its copy taken, the copy written, or taken away by
  // the main menu) only at its first wait for a key, when it stands on the
  // screen, so that the start is not held up by it; `handedIn` is then told
  // whether the copy is on the disk, and may delete the file. A run that ends
  // before that wait does it on its way out, through KeepAtEnd. Told that no
  // copy could be kept, it is told again once a later write of the same
  // analysis succeeds (before the main menu clears it), so that the file does
  // not stay beside the program's own copy.
  void TakeOver(std::function<void(bool kept)> handedIn);
  // The place the program goes on at: the main menu ends the analysis in hand
  // (its copy goes with it); the spreadsheet menu holds one.
  void Enter(Place at);
  // Brings the copy up to date, when the analysis changed since it was last
  // written or the copy is gone (and does the work a start put off, when it is
  // still to do).
  void Keep();
  // The same as the program ends in any way but through its menus: a copy
  // that could not be written is tried again too.
  void KeepAtEnd();
  // Whether an analysis is in hand and its copy on the disk.
  bool Kept() const { return inHand_ && tried_ && !failed_; }
  // Whether an analysis is in hand, its copy on the disk or not.
  bool InHand() const { return inHand_; }

 private:
  void AtKeyWait();
  void FinishTakeOver();
  void KeepNow();
  void Write();

  Program& p_;
  std::function<void(bool)> handedIn_;  // while a start's work waits
  std::function<void(bool)> notKept_;   // told no copy stands, until one does
  bool startPlace_ = false;             // the next place is the start's
  bool dropPutOff_ = false;             // the main menu's drop waits with it
  bool inHand_ = false;
  std::optional<Record> tried_;  // the analysis last written, or tried
  bool failed_ = false;          // and that it could not be
  bool said_ = false;            // the row-25 message was written
};

}  // namespace kesta
