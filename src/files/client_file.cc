#include "files/client_file.h"

#include <memory>
#include <optional>

#include "files/client_file_layout.h"
#include "files/file_items.h"
#include "numbers/failure.h"
#include "numbers/forms.h"
#include "program/menu_rows.h"

namespace kesta {

namespace {

constexpr int kPromptColumn = 25;
constexpr char kExtension[] = ".FED";

// A value that does not fit single precision leaves the item as it was.
void Store(float& item, std::optional<float> value) {
  if (value) item = *value;
}

std::optional<float> StoredValue(const std::string& text) {
  try {
    return Single(ParseNumber(text));
  } catch (const Failure&) {
    return std::nullopt;
  }
}

// An item's value as the file holds it, and read back into it.
void Put(std::string& out, float value) { out += FileNumber(value); }
void Put(std::string& out, const std::string& text) { out += FileText(text); }
void Take(ItemReader& in, float& value) { Store(value, in.Number()); }
void Take(ItemReader& in, std::string& text) { text = in.Text(); }

std::string LineText(const Record& r, const FileLine& line) {
  std::string out;
  bool first = true;
  for (ItemId id : line.items) {
    if (!first) out += ',';
    first = false;
    VisitValue(r, ItemOf(id).ref, line.column, [&](const auto& value) { Put(out, value); });
  }
  out += "\r\n";
  return out;
}

void ReadFileLine(Record& r, const FileLine& line, ItemReader& in) {
  for (ItemId id : line.items) {
    VisitValue(r, ItemOf(id).ref, line.column, [&](auto& value) { Take(in, value); });
  }
}

// The values the spreadsheet keeps per column but the file holds once: the
// same four stand in every column.
void FillColumnValues(Data& d) {
  Record& r = d.record;
  for (int c = 1; c <= 4; ++c) {
    Store(r.ColDividends[c], StoredValue(r.DividendIncome));
    Store(r.ColIncomeSubtraction[c], StoredValue(r.UnaskedIncomeSubtraction));
    r.ColUnaskedCreditB[c] = r.UnaskedCreditAmount;
    r.ColUnaskedDeductionB[c] = r.UnaskedDeduction;
  }
}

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
  if (out.name.empty()) throw Failure{code::kBadFileName};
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

void WriteClientFile(Data& d, Platform& platform, OutFile& out) {
  for (std::size_t i = 0; i < kClientFileLayout.size(); ++i) {
    const FileLine& line = kClientFileLayout[i];
    if (i == kSaveDateLine) d.record.LastSaveDate = platform.Today();
    out.Write(LineText(d.record, line));
  }
}

void ReadClientFile(Data& d, InFile& in) {
  // A file larger than any client file (a huge or sparse one) is read no
  // further than a client file reaches, so the retrieve never stalls on it.
  ItemReader items(in, kLargestClientFile);
  ReadClientFile(d, items);
}

void ReadClientFile(Data& d, ItemReader& items) {
  for (std::size_t i = 0; i < kClientFileLayout.size(); ++i) {
    const FileLine& line = kClientFileLayout[i];
    if (i == kColumnValuesLine) FillColumnValues(d);
    ReadFileLine(d.record, line, items);
  }
}

Place RunClientFile(Program& p) {
  return p.work().MenuChoice == "5" ? RetrieveClientFile(p) : SaveClientFile(p);
}

Place SaveClientFile(Program& p) {
  Working& w = p.work();
  TypedName typed = Split(AskName(p.console, kSaveRow, "FILE NAME TO BE SAVED:  "));
  // A longer name could be saved but never erased: the erase question has no
  // room for it.
  if (typed.name.size() > kLongestClientName) throw Failure{code::kBadFileName};
  w.files.SaveFileName = FileName(typed);
  std::unique_ptr<OutFile> out = p.platform.OpenForWriting(w.files.SaveFileName);
  WriteClientFile(p.data, p.platform, *out);
  out->Close();
  return Place::kResumeMenuAtSave;
}

Place RetrieveClientFile(Program& p) {
  Working& w = p.work();
  w.files.RetrieveFileName =
      ClientFileName(AskName(p.console, kRetrieveRow, "FILE NAME TO BE RETRIEVED:  "));
  std::unique_ptr<InFile> in = p.platform.OpenForReading(w.files.RetrieveFileName);
  ReadClientFile(p.data, *in);
  return Place::kRetrieveFinish;
}

// The file was closed when the reading ended, whichever way it ended.
Place FinishRetrieve(Program&) { return Place::kResumeMenuAtRetrieve; }

}  // namespace kesta
