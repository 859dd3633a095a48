#include "files/client_file.h"

#include <memory>

#include "files/layout/record_file.h"
#include "framework/menu_rows.h"
#include "numbers/failure.h"
#include "numbers/formats.h"

namespace kesta {

namespace {

constexpr int kPromptColumn = 25;
constexpr char kExtension[] = ".FED";

// A typed name split into its drive ("B:" or nothing) and its name.
struct TypedName {
  std::string drive;
  std::string name;
};

TypedName Split(std::string_view typed) {
  typed = WithoutBlanks(typed);
  TypedName out;
  if (typed.size() >= 2 && typed[1] == ':') {
    out.drive = typed.substr(0, 2);
    typed.remove_prefix(2);
  }
  out.name = std::string(WithoutBlanks(typed));
  if (out.name.empty()) throw Failure{FailureCode::kBadFileName};
  return out;
}

std::string FileName(const TypedName& t) { return t.drive + t.name + kExtension; }

std::string AskName(Console& con, int row, const char* prompt) {
  con.WriteAt(row, kPromptColumn + 1, Blanks(53));
  con.PlaceCursor(row, kPromptColumn);
  std::string typed = con.ReadLine(prompt, true);
  // A long name's echo reaches column 80, past the menu line that is drawn
  // over the prompt afterwards: the row is blanked from the prompt on.
  con.WriteWithinRow(row, kPromptColumn, Blanks(Screen::kCols - kPromptColumn + 1));
  con.PlaceCursor(row + 1, 1);  // where the entry's line end left the cursor
  return typed;
}

}  // namespace

std::string ClientFileName(std::string_view typed) { return FileName(Split(typed)); }

Place RunClientFile(Program& p) {
  return p.work().MenuChoice == SpreadsheetChoice::kRetrieve ? RetrieveClientFile(p)
                                                             : SaveClientFile(p);
}

Place SaveClientFile(Program& p) {
  Working& w = p.work();
  TypedName typed = Split(AskName(p.console, kSaveRow, "FILE NAME TO BE SAVED:  "));
  // A longer name could be saved but never erased: the erase question has no
  // room for it.
  if (typed.name.size() > kLongestClientName) throw Failure{FailureCode::kBadFileName};
  w.files.SaveFileName = FileName(typed);
  std::unique_ptr<OutFile> out = p.platform.OpenForWriting(w.files.SaveFileName);
  WriteClientFile(p.record(), p.platform, *out);
  out->Close();
  return Place::kResumeMenuAtSave;
}

Place RetrieveClientFile(Program& p) {
  Working& w = p.work();
  w.files.RetrieveFileName =
      ClientFileName(AskName(p.console, kRetrieveRow, "FILE NAME TO BE RETRIEVED:  "));
  std::unique_ptr<InFile> in = p.platform.OpenForReading(w.files.RetrieveFileName);
  // The sheet's rows are now the file's: none of them is worked out by the
  // sheet until a pass goes over its column.
  w.sheet.HeldAnswers = {};
  ReadClientFile(p.record(), *in);
  return Place::kRetrieveFinish;
}

// The file was closed when the reading ended, whichever way it ended.
Place FinishRetrieve(Program&) { return Place::kResumeMenuAtRetrieve; }

}  // namespace kesta
