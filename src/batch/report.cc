#include "batch/report.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "batch/exact_amounts.h"
#include "numbers/formats.h"
#include "tax/sheet_rows.h"

namespace kesta {

namespace {

// On the print step's ruler a line label stands in the margin part
// (positions 5 to 26) and column k in the ten positions ending at 27 + 10k,
// where the ruler says COLUMN-#k.
constexpr int kMargin = 4;
constexpr int kSlotWidth = 10;
constexpr int kFirstSlot = 28;
constexpr int kNoteColumn = 11;  // where a note stands on the print step
constexpr int kPaperWidth = 80;

// One printed row: its label and, per column, its text without blanks around
// it (empty: nothing).
struct Line {
  std::string label;
  std::string slots[5];
};

std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class Page {
 public:
  explicit Page(int columns) : columns_(columns) { out_.reserve(4096); }

  void Text(const std::string& s) { out_ += Trimmed(s.substr(0, kPaperWidth)) + "\n"; }
  void Empty() { out_ += "\n"; }

  void Row(const Line& line) {
    const size_t start = out_.size();
    out_.append(kMargin, ' ');
    out_ += line.label;
    out_.resize(start + kFirstSlot - 1, ' ');
    for (int k = 1; k <= columns_; ++k) {
      const std::string& text = line.slots[k];  // without blanks around it
      if (text.empty()) continue;
      // Right-aligned to the end of its slot; an amount too wide for it runs
      // on, and one blank always stands between two amounts.
      const size_t end = kFirstSlot - 1 + kSlotWidth * k;
      const size_t used = out_.find_last_not_of(' ') + 1 - start;
      out_.resize(start + std::max(end - std::min(end, text.size()), used + 1), ' ');
      out_ += text;
    }
    out_.erase(out_.find_last_not_of(' ') + 1);
    out_ += '\n';
  }

  // A note at the column where it was written, continued on as many lines as
  // it needs.
  void Note(const std::string& note) {
    const size_t width = kPaperWidth - (kNoteColumn - 1);
    for (size_t at = 0; at < note.size(); at += width) {
      Text(Blanks(kNoteColumn - 1) + note.substr(at, width));
    }
  }

  std::string Finish() { return out_ + "\f"; }

 private:
  int columns_;
  std::string out_;
};

// An amount as it stands in its slot: through the sheet's picture, or, where
// that would fill the slot to its edge (111,205.00 or 32,753.92-), the same
// without the thousands separators, so that a blank stands before it. Wider
// still, it stands as the picture has it and runs on past its slot.
std::string OnPaper(const char* picture, float value) {
  // Most amounts are whole cents through the plain amount picture: written
  // straight where they fit its ten places as the picture would write them.
  constexpr std::size_t kAmountWidth = sizeof kAmountPicture - 1;
  std::string exact;
  if (picture == kAmountPicture && WriteWholeUnits(value, 2, true, exact) &&
      exact.size() <= kAmountWidth) {
    if (exact.size() < kSlotWidth) return exact;
    exact.clear();
    WriteWholeUnits(value, 2, false, exact);
    return exact;
  }
  const auto trimmed = [](std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s.substr(std::min(s.find_first_not_of(' '), s.size()));
  };
  std::string text = trimmed(Picture(picture, value));
  if (text.size() < kSlotWidth) return text;
  std::string plain = picture;
  std::replace(plain.begin(), plain.end(), ',', '#');
  std::string narrower = trimmed(Picture(plain, value));
  return narrower.size() < kSlotWidth ? narrower : text;
}

int ColumnsToPrint(float printColumns) {
  int n = 0;
  while (n < 4 && static_cast<float>(n + 1) <= printColumns) ++n;
  return n < 1 ? 1 : n;
}

}  // namespace

std::string AnalysisReport(const Record& r, std::string_view today) {
  const int columns = ColumnsToPrint(r.PrintColumns);
  Page page(columns);

  page.Text(Blanks(kMargin) + "FEDERAL 1987 TAX ANALYSIS - PAYSTUB SPREADSHEET");
  page.Text(Blanks(kMargin) + "DATE:  " + std::string(today) + Blanks(6) + r.ClientName);
  if (!r.AgentName.empty()) page.Text(Blanks(kMargin) + "PREPARED BY:  " + r.AgentName);
  page.Empty();
  bool notes = false;
  for (const std::string* note : {&r.NoteLine1, &r.NoteLine2, &r.NoteLine3, &r.NoteLine4}) {
    if (note->empty()) continue;
    page.Note(*note);
    notes = true;
  }
  if (notes) page.Empty();

  Line heading{"", {}};
  for (int k = 1; k <= 4; ++k) heading.slots[k] = "COLUMN " + std::to_string(k);
  page.Row(heading);
  page.Text(Blanks(kMargin) + std::string(kFirstSlot - 1 - kMargin + kSlotWidth * columns, '-'));

  // The rows of the sheet in its order; the paystub analysis's parts each
  // after an empty line.
  const ReturnFigures ret = ReturnFiguresOf(r);
  const bool paystub = r.PrintPaystubAnswer == "Y";
  PagePart part = PagePart::kIncomeAndTax;
  for (const SheetRow& row : kSheetRows) {
    if (row.pageLabel == nullptr) continue;
    if (row.part != PagePart::kIncomeAndTax && !paystub) break;
    if (row.part != part) page.Empty();
    part = row.part;
    Line line{row.pageLabel, {}};
    std::optional<float> before;  // the amount of the column before, which columns often share
    for (int k = 1; k <= 4; ++k) {
      const std::optional<float> amount = SheetAmount(row, r, k, ret);
      if (amount && before &&
          std::bit_cast<std::uint32_t>(*amount) == std::bit_cast<std::uint32_t>(*before)) {
        line.slots[k] = line.slots[k - 1];
      } else if (amount) {
        line.slots[k] = OnPaper(row.picture, *amount);
      }
      before = amount;
    }
    page.Row(line);
  }
  return page.Finish();
}

std::string PrintedAnalysis(const Record& r, Platform& platform) {
  return AnalysisReport(r, platform.Today());
}

}  // namespace kesta
