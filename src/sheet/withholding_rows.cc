// Rows 13 to 24 of a sheet column: for the client and then the spouse, the tax
// to prepay through withholding and the paycheck, the allowances found by the
// paystub block run silently, and after each person the tax due or refund and
// the monthly income change against column 1.
#include "numbers/forms.h"
#include "program/paystub_block.h"
#include "sheet/column_pass.h"
#include "tax/allowances.h"

namespace kesta {

namespace {

constexpr char kAllowances[] = "#######   ";
constexpr char kOverWithheld[] = "######,.##_O_V";
constexpr char kAdditional[] = "######,.##_A_D";
constexpr char kTaxDue[] = "######,.##+";

}  // namespace

const ColumnPass::Block ColumnPass::kClient = {
    kClientTaxToPrepay,
    0,
    PaystubPerson::kClient,
    &Record::ColClientTaxToPrepay,
    &Record::ColClientPeriodSalary,
    &Record::ColClientPeriodsPerYear,
    &Record::ColClientPeriodsRemaining,
    &Record::ColClientMaritalStatus,
    &Record::ColClientPriorWithholding,
    &Record::ColClientAllowances,
    &Record::ColClientExtraPerPeriod,
    &Record::ColClientWithholdingPerPeriod,
    &Record::ColClientOverWithheld,
};

const ColumnPass::Block ColumnPass::kSpouse = {
    kSpouseTaxToPrepay,
    5,
    PaystubPerson::kSpouse,
    &Record::ColSpouseTaxToPrepay,
    &Record::ColSpousePeriodSalary,
    &Record::ColSpousePeriodsPerYear,
    &Record::ColSpousePeriodsRemaining,
    &Record::ColSpouseMaritalStatus,
    &Record::ColSpousePriorWithholding,
    &Record::ColSpouseAllowances,
    &Record::ColSpouseExtraPerPeriod,
    &Record::ColSpouseWithholdingPerPeriod,
    &Record::ColSpouseOverWithheld,
};

const ColumnPass::Block& ColumnPass::BlockOf(SheetField f) const {
  return f < kSpouseTaxToPrepay ? kClient : kSpouse;
}

StepEnd ColumnPass::WithholdingStep(SheetField f, bool forced) {
  const Block& b = BlockOf(f);
  switch (f - b.first) {
    case 0:
      return TaxToPrepay(b);
    case 1:
      return PeriodSalary(b);
    case 2:
      return PeriodsPerYear(b, forced);
    case 3:
      return PeriodsRemaining(b, forced);
    case 4:
      return MaritalStatus(b);
    default:
      return PriorWithholding(b, forced);
  }
}

void ColumnPass::SkipBlock(const Block& b) {
  Work(b.offset == 0 ? ColumnStep::kClientBlock : ColumnStep::kSpouseBlock);
}

StepEnd ColumnPass::TaxToPrepay(const Block& b) {
  const SheetField f = b.first;
  const int row = FieldOf(f).row;
  BlankValueArea(row, kWithholdingValueWidth);
  WriteLabel(f);
  const bool redo = EnterAmount(f) == Entered::kRedo;
  w_.sheet.WithholdingRowOffset = b.offset;
  const bool client = b.offset == 0;
  // The spouse's amount is kept as it is, a negative one too, and lowers the
  // refund; the client's is cleared with the rest of the block.
  if (!client && Cell(f) <= 0) SkipBlock(b);
  WriteAmount(row, kAmount, Cell(f));
  if (redo) return StepEnd::Back();
  // The client's is cleared with the rest of the block.
  if (client && Cell(f) <= 0) SkipBlock(b);
  Previous(f) = Cell(f);
  // Rows of a skipped block keep what the screen showed.
  if (Cell(f) <= 0) return StepEnd::To(Totals());
  return StepEnd::On();
}

StepEnd ColumnPass::PeriodSalary(const Block& b) {
  const SheetField f = static_cast<SheetField>(b.first + 1);
  const int row = FieldOf(f).row;
  BlankValueArea(row, kWithholdingValueWidth);
  WriteLabel(f);
  const bool redo = EnterAmount(f) == Entered::kRedo;
  WriteAmount(row, kAmount, Cell(f));
  if (redo) return StepEnd::Back();
  Previous(f) = Cell(f);
  return StepEnd::On();
}

StepEnd ColumnPass::PeriodsPerYear(const Block& b, bool forced) {
  const SheetField f = static_cast<SheetField>(b.first + 2);
  const int row = FieldOf(f).row;
  BlankValueArea(row, kWithholdingValueWidth);
  std::string text = ExactNumberText(Previous(f));
  if (EntryPass() || forced) {
    const FieldLine l = ReadAmount(f);
    if (l.back) {
      // Going back from here makes the rest of the column an entry pass.
      w_.sheet.SheetEditMode = true;
      return StepEnd::Back();
    }
    text = l.text;
  }
  const double value = ParseNumber(text);
  if (value < 1) {
    // Read even in a display pass, until the value is usable.
    con_.Bell();
    return StepEnd::Again();
  }
  Cell(f) = Single(value);
  BlankValueArea(row, 12);
  Previous(f) = Cell(f);
  return StepEnd::On();
}

StepEnd ColumnPass::PeriodsRemaining(const Block& b, bool forced) {
  const SheetField f = static_cast<SheetField>(b.first + 3);
  const int row = FieldOf(f).row;
  BlankValueArea(row, kWithholdingValueWidth);
  WriteLabel(f);
  if (EntryPass() || forced || Cell(f) < 1) {
    const FieldLine l = ReadAmount(f);
    if (l.back) {
      w_.sheet.SheetEditMode = true;
      Cell(f) = Previous(f);
      return StepEnd::Back();
    }
    const double value = ParseNumber(l.text);
    if (value < 1 || value > (r_.*b.periodsPerYear)[c_]) {
      con_.Bell();
      return StepEnd::Again();
    }
    Cell(f) = Single(value);
  }
  Previous(f) = Cell(f);
  return StepEnd::On();
}

StepEnd ColumnPass::MaritalStatus(const Block& b) {
  const SheetField f = static_cast<SheetField>(b.first + 4);
  const int row = FieldOf(f).row;
  r_.MaritalStatus = "";
  BlankValueArea(row, kWithholdingValueWidth);
  WriteLabel(f);
  std::string& stored = (r_.*b.maritalStatus)[c_];
  const std::string previous = stored;
  if (!EntryPass() && (previous == "M" || previous == "S" || previous.empty())) {
    // An empty status counts as married; the column keeps its empty text.
    r_.MaritalStatus = previous.empty() ? "M" : previous;
    return StepEnd::On();
  }
  // A text has no sign position: it stands where the typing starts.
  const FieldLine l = ReadField(
      con_, {.row = row, .col = at_ + 1, .offer = Offer::kPlain, .roomCol = at_, .room = Room(f)},
      previous);
  r_.MaritalStatus = l.text;
  stored = r_.MaritalStatus;
  con_.WriteAt(row, 1, Blanks(18));
  if (l.back) return StepEnd::Back();
  if (r_.MaritalStatus != "M" && r_.MaritalStatus != "S") return StepEnd::Again();
  return StepEnd::On();
}

StepEnd ColumnPass::PriorWithholding(const Block& b, bool forced) {
  const SheetField f = static_cast<SheetField>(b.first + 5);
  const int row = FieldOf(f).row;
  BlankValueArea(row, kWithholdingValueWidth);
  WriteLabel(f);
  bool redo = false;
  if (EntryPass() || forced) {
    const FieldLine l = ReadAmount(f, 5);
    redo = l.back;
    // "R" is shown as its value, 0, before the previous value comes back.
    Cell(f) = Single(ParseNumber(redo ? l.typed : l.text));
  }
  WriteAmount(row, kAmount, Cell(f));
  if (redo) {
    Cell(f) = Previous(f);
    return StepEnd::Back();
  }
  if (Cell(f) > (r_.*b.taxToPrepay)[c_]) {
    // Refused, in a display pass too: offered again as it stands.
    Previous(f) = Cell(f);
    con_.Bell();
    return StepEnd::Again();
  }
  Previous(f) = Cell(f);
  ComputeWithholding(b);
  return StepEnd::To(Totals());
}

void ColumnPass::ComputeWithholding(const Block& b) {
  const float salary = (r_.*b.periodSalary)[c_];
  const float perYear = (r_.*b.periodsPerYear)[c_];
  // The block takes the column's paycheck as the texts of its fields: each
  // reads back as the column's very amount, so the search runs on the figures
  // the column shows.
  PaystubTexts texts{.PeriodIncomeText = ExactNumberText(salary),
                     .PeriodsPerYearText = ExactNumberText(perYear),
                     .AmountWithheldText = ExactNumberText((r_.*b.priorWithholding)[c_]),
                     .PeriodsRemainingText = ExactNumberText((r_.*b.periodsRemaining)[c_])};
  w_.paystub.PrepaymentTarget = (r_.*b.taxToPrepay)[c_];
  if (!EntryPass()) {
    // A display pass asks nothing: the search asks its stop-at-ten question
    // only while PageCommand holds a key, and after screen 5's "N" it may
    // still hold that page key here.
    w_.PageCommand = "";
    // A display pass starts the search from the column's last results (the
    // block counts the allowances afresh from 0).
    w_.paystub.ExtraPerPeriod = (r_.*b.extraPerPeriod)[c_];
    w_.paystub.PeriodShare = perYear;
    w_.paystub.WithholdingGap = Single((r_.*b.overWithheld)[c_] / w_.paystub.PeriodShare);
    w_.paystub.AnnualWithholding = Single(
        ((r_.*b.withholdingPerPeriod)[c_] - w_.paystub.ExtraPerPeriod) / w_.paystub.PeriodShare);
  }
  w_.paystub.StopAtTenAnswer = "";
  // Silent: the stop-at-ten question comes up only in an entry pass, where
  // PageCommand holds the option key. (The search sets up its withholding
  // tables afresh each time, so there are none to empty afterwards.)
  EnterPaystubBlock(p_, {.person = b.person, .silent = true}, texts);

  WithholdingLineInput in = WithholdingLineInputOf(w_.paystub);
  in.clearExtraAtCeiling = true;
  in.clearExtraAfterStop = true;
  const WithholdingLine line = ComputeWithholdingLine(in);
  w_.paystub.ExtraPerPeriod = line.extraPerPeriod;
  w_.paystub.WithholdingGap = line.withholdingGap;
  if (!line.stoppedAtTen) (r_.*b.overWithheld)[c_] = 0;
  w_.paystub.StopAtTenAnswer = line.stopAtTenAnswer;
  (r_.*b.allowances)[c_] = static_cast<float>(line.allowanceCount);
  (r_.*b.extraPerPeriod)[c_] = line.extraPerPeriod;
  (r_.*b.withholdingPerPeriod)[c_] = Single(line.withholdingPerPeriod);
  (r_.*b.overWithheld)[c_] = Single(line.overWithheldPerPeriod);
  // Less than half a cent over-withheld is nothing, for both persons.
  for (Row Record::*over : {&Record::ColClientOverWithheld, &Record::ColSpouseOverWithheld}) {
    if ((r_.*over)[c_] + 0.005f < 0.01f) (r_.*over)[c_] = 0;
  }

  const int o = b.offset;
  con_.WriteAt(o + 15, 1, "CLAIM ALLOWANCES......");
  WriteAmount(o + 15, kAllowances, static_cast<float>(w_.paystub.AllowanceCount));
  con_.WriteAt(o + 16, 1, "ADD OR OVERWITHHELD...");
  if (w_.paystub.WithholdingGap != 0) {
    WriteAmount(o + 16, kOverWithheld, Single(w_.paystub.WithholdingGap * w_.paystub.PeriodShare));
  } else {
    WriteAmount(o + 16, kAdditional, w_.paystub.ExtraPerPeriod);
  }
  con_.WriteAt(o + 17, 1, "FOR TOTAL WITHHOLDING.");
  WriteAmount(
      o + 17, kAmount,
      Single(w_.paystub.AnnualWithholding * w_.paystub.PeriodShare + w_.paystub.ExtraPerPeriod));
  w_.paystub.AnnualizedNeed = 0;
  w_.paystub.AnnualWithholding = 0;
}

SheetField ColumnPass::Totals() {
  const bool spouse = w_.sheet.WithholdingRowOffset == 5;
  Work(spouse ? ColumnStep::kSpouseTotals : ColumnStep::kClientTotals);
  con_.WriteAt(23, 1, "TAX DUE(-)/REFUND(+)..");
  WriteAmount(23, kTaxDue, r_.ColTaxDueOrRefund[c_]);
  con_.WriteAt(24, 1, "MONTHLY INCOME CHANGE.");
  // Every column's, not only this one's.
  for (int k = 1; k <= kSheetColumns; ++k) {
    if (k != c_) r_.ColMonthlyTakeHome[k] = MonthlyTakeHome(ColumnRowsOf(r_, k));
  }
  // Against column 1, which shows nothing here.
  for (int k = 2; k <= kSheetColumns; ++k) {
    WriteCell(24, k, Picture(kAmount, Single(r_.ColMonthlyTakeHome[k] - r_.ColMonthlyTakeHome[1])));
  }
  if (spouse) return kColumnDone;
  w_.sheet.WithholdingRowOffset = 5;
  return kSpouseTaxToPrepay;
}

}  // namespace kesta
