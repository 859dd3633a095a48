#include "files/layout/record_file.h"

#include <optional>

#include "files/layout/client_file_layout.h"
#include "numbers/failure.h"
#include "numbers/formats.h"

namespace kesta {

namespace {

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
void FillColumnValues(Record& r) {
  for (int c = 1; c <= 4; ++c) {
    Store(r.ColDividends[c], StoredValue(r.DividendIncome));
    Store(r.ColIncomeSubtraction[c], StoredValue(r.UnaskedIncomeSubtraction));
    r.ColUnaskedCreditB[c] = r.UnaskedCreditAmount;
    r.ColUnaskedDeductionB[c] = r.UnaskedDeduction;
  }
}

}  // namespace

void WriteClientFile(Record& r, Platform& platform, OutFile& out) {
  for (std::size_t i = 0; i < kClientFileLayout.size(); ++i) {
    const FileLine& line = kClientFileLayout[i];
    if (i == kSaveDateLine) r.LastSaveDate = platform.Today();
    out.Write(LineText(r, line));
  }
}

void ReadClientFile(Record& r, InFile& in) {
  // A file larger than any client file (a huge or sparse one) is read no
  // further than a client file reaches, so the retrieve never stalls on it.
  ItemReader items(in, kLargestClientFile);
  ReadClientFile(r, items);
}

void ReadClientFile(Record& r, ItemReader& items) {
  for (std::size_t i = 0; i < kClientFileLayout.size(); ++i) {
    const FileLine& line = kClientFileLayout[i];
    if (i == kColumnValuesLine) FillColumnValues(r);
    ReadFileLine(r, line, items);
  }
}

}  // namespace kesta
