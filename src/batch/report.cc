#include "batch/report.h"

#include <algorithm>
#include <string>

#include "numbers/forms.h"
#include "tax/column_rules.h"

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

constexpr char kAmount[] = "######,.##";
constexpr char kCount[] = "##########";
constexpr char kPercent[] = "#######.#_%";
constexpr char kTaxDue[] = "#####,.##+";

// One printed row: its label and, per column, its text (empty: nothing).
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
  explicit Page(int columns) : columns_(columns) {}

  void Text(const std::string& s) { out_ += Trimmed(s.substr(0, kPaperWidth)) + "\n"; }
  void Empty() { out_ += "\n"; }

  void Row(const Line& line) {
    std::string s = Blanks(kMargin) + line.label;
    s.resize(kFirstSlot - 1, ' ');
    for (int k = 1; k <= columns_; ++k) {
      const std::string& slot = line.slots[k];
      const std::string text = slot.substr(std::min(slot.find_first_not_of(' '), slot.size()));
      if (text.empty()) continue;
      // Right-aligned to the end of its slot; an amount too wide for it runs
      // on, and one blank always stands between two amounts.
      const size_t end = kFirstSlot - 1 + kSlotWidth * k;
      const size_t used = s.find_last_not_of(' ') + 1;
      s.resize(std::max(end - std::min(end, text.size()), used + 1), ' ');
      s += text;
    }
    out_ += Trimmed(s) + "\n";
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

// An amount as it stands in its slot: through its picture, or, where that
// would fill the slot to its edge (111,205.00 or 32,753.92-), the same
// without the thousands separators, so that a blank stands before it. Wider
// still, it stands as the picture has it and runs on past its slot.
std::string OnPaper(const char* picture, float value) {
  const auto width = [](const std::string& s) {
    return s.size() - std::min(s.find_first_not_of(' '), s.size());
  };
  std::string text = Picture(picture, value);
  if (width(text) < kSlotWidth) return text;
  std::string plain = picture;
  std::replace(plain.begin(), plain.end(), ',', '#');
  std::string narrower = Picture(plain, value);
  return width(narrower) < kSlotWidth ? narrower : text;
}

// Each column's amount of one row through a picture.
Line Amounts(const char* label, const Row& row, const char* picture = kAmount) {
  Line l{label, {}};
  for (int k = 1; k <= 4; ++k) l.slots[k] = OnPaper(picture, row[k]);
  return l;
}

struct Person {
  const char* taxLabel;
  Row Record::*taxToPrepay;
  Row Record::*periodSalary;
  Row Record::*allowances;
  Row Record::*extraPerPeriod;
  Row Record::*overWithheld;
  Row Record::*withholdingPerPeriod;
};

constexpr Person kPersons[] = {
    {"CLIENT TAX TO PREPAY..", &Record::ColClientTaxToPrepay, &Record::ColClientPeriodSalary,
     &Record::ColClientAllowances, &Record::ColClientExtraPerPeriod, &Record::ColClientOverWithheld,
     &Record::ColClientWithholdingPerPeriod},
    {"SPOUSE TAX TO PREPAY..", &Record::ColSpouseTaxToPrepay, &Record::ColSpousePeriodSalary,
     &Record::ColSpouseAllowances, &Record::ColSpouseExtraPerPeriod, &Record::ColSpouseOverWithheld,
     &Record::ColSpouseWithholdingPerPeriod},
};

// A person's paystub rows; a column whose tax to prepay is not positive has no
// paystub, as on the sheet.
void PaystubRows(Page& page, const Record& r, const Person& who) {
  page.Row(Amounts(who.taxLabel, r.*who.taxToPrepay));
  Line rows[] = {
      Amounts("PERIOD SALARY.........", r.*who.periodSalary),
      Amounts("CLAIM ALLOWANCES......", r.*who.allowances, kCount),
      Amounts("ADD PER PERIOD........", r.*who.extraPerPeriod),
      Amounts("OVERWITHHELD/PERIOD...", r.*who.overWithheld),
      Amounts("FOR TOTAL WITHHOLDING.", r.*who.withholdingPerPeriod),
  };
  for (Line& line : rows) {
    for (int k = 1; k <= 4; ++k) {
      if ((r.*who.taxToPrepay)[k] <= 0) line.slots[k].clear();
    }
    page.Row(line);
  }
}

int ColumnsToPrint(float printColumns) {
  int n = 0;
  while (n < 4 && n + 1 <= printColumns) ++n;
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

  Row gross[2]{};
  for (int k = 1; k <= 4; ++k) {
    gross[0][k] = GrossSalary(r.ColClientFicaSalary[k], r.ColClientDeferred[k]);
    gross[1][k] = GrossSalary(r.ColSpouseFicaSalary[k], r.ColSpouseDeferred[k]);
  }
  Row netTax{};
  const ReturnFigures ret = ReturnFiguresOf(r);
  for (int k = 1; k <= 4; ++k) netTax[k] = ColumnNetTaxOf(ColumnRowsOf(r, k), ret);

  page.Row(Amounts("CLIENT'S GROSS SALARY.", gross[0]));
  page.Row(Amounts("SPOUSE'S GROSS SALARY.", gross[1]));
  page.Row(Amounts("TOTAL OTHER INCOME....", r.ColTotalOtherIncome));
  page.Row(Amounts("ALL IRA DEDUCTIONS....", r.ColIraDeduction));
  page.Row(Amounts("TSA - CLIENT ONLY.....", r.ColClientTsa));
  page.Row(Amounts("TSA - SPOUSE ONLY.....", r.ColSpouseTsa));
  page.Row(Amounts("ITEMIZED DEDUCTIONS...", r.ColItemizedDeductions));
  page.Row(Amounts("STANDARD DEDUCTION....", r.ColStandardDeduction));
  page.Row(Amounts("NET TAXABLE INCOME....", r.ColTaxableIncome));
  page.Row(Amounts("BUSINESS TAX CREDITS..", r.ColBusinessCredits));
  page.Row(Amounts("SELF-EMPLOYMENT TAX...", r.ColSelfEmploymentTax));
  page.Row(Amounts("NET TAX...............", netTax));
  page.Row(Amounts("TAX BRACKET...........", r.ColBracketPercent, kPercent));

  if (r.PrintPaystubAnswer == "Y") {
    for (const Person& who : kPersons) {
      page.Empty();
      PaystubRows(page, r, who);
    }
    page.Empty();
    page.Row(Amounts("TAX DUE(-)/REFUND(+)..", r.ColTaxDueOrRefund, kTaxDue));
    // Against column 1, which has no amount here.
    Row change{};
    for (int k = 2; k <= 4; ++k)
      change[k] = Single(r.ColMonthlyTakeHome[k] - r.ColMonthlyTakeHome[1]);
    Line monthly = Amounts("MONTHLY INCOME CHANGE.", change);
    monthly.slots[1].clear();
    page.Row(monthly);
  }
  return page.Finish();
}

std::string PrintedAnalysis(const Record& r, Platform& platform) {
  return AnalysisReport(r, platform.Today());
}

}  // namespace kesta
