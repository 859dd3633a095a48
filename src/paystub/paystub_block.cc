#include "paystub/paystub_block.h"

#include <cstring>
#include <string>

#include "framework/field_step.h"
#include "numbers/formats.h"
#include "paystub/stop_at_ten.h"
#include "tax/allowances.h"

namespace kesta {

namespace {

// The values of a block stand from column 59 to 69, right under the entry.
constexpr int kValueCol = 59;

enum Field { kIncome, kPeriods, kMarital, kWithheld, kRemaining, kFieldCount };

struct FieldLayout {
  int entryBlanks;      // after the previous text at the entry point
  int shownBlanks;      // before the value when it is shown
  const char* form;     // picture of the value; nullptr: the text itself
  const char* printed;  // the printed line before its number or text
};

// A value's room: its blanks and its picture; a text is shown whole, so the
// marital status has the rest of the row.
int Room(const FieldLayout& f) {
  return f.form == nullptr ? 0 : f.shownBlanks + static_cast<int>(std::strlen(f.form));
}

constexpr FieldLayout kFields[kFieldCount] = {
    {14, 4, "######,", "                   INCLUDABLE PERIOD GROSS INCOME:"},
    {14, 8, "###", "                       NUMBER OF PERIODS PER YEAR:"},
    {14, 10, nullptr, "                                   MARITAL STATUS: "},
    {15, 4, "######,", "             AMOUNT ALREADY OR OTHERWISE WITHHELD:"},
    {20, 8, "###", "        NUMBER OF PAY PERIODS REMAINING THIS YEAR:"},
};

// One run of the block: the fields in turn, then the allowance search.
class PaystubPass {
 public:
  PaystubPass(Program& p, const PaystubInput& in, PaystubTexts& texts)
      : p_(p),
        con_(p.console),
        w_(p.work()),
        r_(p.record()),
        texts_(texts),
        spouse_(in.person == PaystubPerson::kSpouse),
        printed_(w_.quick.PrintsCopy()) {}

  PaystubExit Run();

 private:
  std::string& Text(int f);
  int Row(int f) const { return 7 * (spouse_ ? 1 : 0) + 7 + f; }
  // A field is read when the pass is an entry pass; F3 empties PageCommand
  // while a field is read, which turns the rest of the block into a display.
  bool Reading() const { return !w_.PageCommand.empty(); }
  // Reads field f at its entry point; true when the line was the command "R"
  // (the field text is then its previous text again).
  bool Read(int f);
  void Show(int f, const std::string& value);
  void ShowAmount(int f) { Show(f, Picture(kFields[f].form, ParseNumber(Text(f)))); }
  void Print(int f, const std::string& value) {
    if (printed_) con_.Print(kFields[f].printed + value);
  }

  StepEnd Step(int f);
  StepEnd Income();
  StepEnd PeriodsPerYear();
  StepEnd Marital();
  StepEnd Withheld();
  StepEnd Remaining();
  void Compute();

  Program& p_;
  Console& con_;
  Working& w_;
  Record& r_;
  PaystubTexts& texts_;
  const bool spouse_;
  const bool printed_;
  float periodIncome_ = 0;
  float periodsPerYear_ = 0;
};

std::string& PaystubPass::Text(int f) {
  switch (f) {
    case kIncome:
      return texts_.PeriodIncomeText;
    case kPeriods:
      return texts_.PeriodsPerYearText;
    case kMarital:
      return r_.MaritalStatus;
    case kWithheld:
      return texts_.AmountWithheldText;
    default:
      return texts_.PeriodsRemainingText;
  }
}

bool PaystubPass::Read(int f) {
  std::string& previous = w_.paystub.PaystubPreviousText[f];
  const FieldLine l = ReadField(
      con_,
      {.row = Row(f), .col = kValueCol, .blanks = kFields[f].entryBlanks, .room = Room(kFields[f])},
      previous);
  if (f == kIncome) w_.paystub.PaystubTypedText = l.typed;
  Text(f) = l.text;
  return l.back;
}

void PaystubPass::Show(int f, const std::string& value) {
  con_.WriteWithinRow(Row(f), kValueCol, Blanks(kFields[f].shownBlanks) + value);
}

StepEnd PaystubPass::Income() {
  const bool redo = Reading() && Read(kIncome);
  ShowAmount(kIncome);
  if (redo) return StepEnd::Back();
  w_.paystub.PaystubPreviousText[kIncome] = Text(kIncome);
  periodIncome_ = Single(ParseNumber(Text(kIncome)));
  Print(kIncome, PlainNumber(periodIncome_));
  return StepEnd::On();
}

StepEnd PaystubPass::PeriodsPerYear() {
  const bool read = Reading();
  const bool redo = read && Read(kPeriods);
  if (read && !redo && ParseNumber(Text(kPeriods)) <= 0) {
    con_.Bell();
    return StepEnd::Again();
  }
  ShowAmount(kPeriods);
  if (redo) return StepEnd::Back();
  w_.paystub.PaystubPreviousText[kPeriods] = Text(kPeriods);
  const double periods = ParseNumber(Text(kPeriods));
  periodsPerYear_ = periods <= 0 ? 0.001f : Single(periods);
  Print(kPeriods, PlainNumber(periodsPerYear_));
  // The marital status is validated afresh every time the pass goes by it.
  w_.paystub.MaritalIndex = 0;
  return StepEnd::On();
}

StepEnd PaystubPass::Marital() {
  std::string& status = r_.MaritalStatus;
  std::string& stored = spouse_ ? r_.SpouseMaritalStatus : r_.ClientMaritalStatus;
  const bool read = Reading();
  bool redo = false;
  if (read) {
    redo = Read(kMarital);
  } else {
    status = stored;
  }
  stored = status;
  w_.paystub.PaystubPreviousText[kMarital] = status;
  // An empty status is the married table; the stored status stays empty.
  if (status.empty()) status = "M";
  // A stored status that is neither letter cannot be corrected in a display
  // pass: it is taken as married, like an empty one, and the stored text
  // stays as it was.
  if (!read && status != "S") status = "M";
  Show(kMarital, status);
  if (redo) return StepEnd::Back();
  if (read && status != "S" && status != "M") return StepEnd::Again();
  w_.paystub.MaritalIndex = status == "S" ? 1 : 2;
  if (read) Print(kMarital, status);
  return StepEnd::On();
}

StepEnd PaystubPass::Withheld() {
  const bool read = Reading();
  const bool redo = read && Read(kWithheld);
  ShowAmount(kWithheld);
  if (redo) return StepEnd::Back();
  w_.paystub.PaystubPreviousText[kWithheld] = Text(kWithheld);
  w_.paystub.AmountWithheld = Single(ParseNumber(Text(kWithheld)));
  // Checked once shown and recorded, so the refused amount is offered again.
  if (read && w_.paystub.AmountWithheld > w_.paystub.PrepaymentTarget) {
    con_.Bell();
    return StepEnd::Again();
  }
  Print(kWithheld, PlainNumber(w_.paystub.AmountWithheld));
  return StepEnd::On();
}

StepEnd PaystubPass::Remaining() {
  const bool read = Reading();
  const bool redo = read && Read(kRemaining);
  if (read) {
    // More periods left than the year has is refused even for a restored
    // value; below one only for a value just typed.
    const double remaining = ParseNumber(Text(kRemaining));
    if (remaining > ParseNumber(texts_.PeriodsPerYearText) || (!redo && remaining < 1)) {
      con_.Bell();
      return StepEnd::Again();
    }
  }
  ShowAmount(kRemaining);
  if (redo) return StepEnd::Back();
  w_.paystub.PaystubPreviousText[kRemaining] = Text(kRemaining);
  const double remaining = ParseNumber(Text(kRemaining));
  w_.paystub.PeriodsRemaining = remaining <= 0 ? 1.0f : Single(remaining);
  Print(kRemaining, PlainNumber(w_.paystub.PeriodsRemaining));
  return StepEnd::On();
}

void PaystubPass::Compute() {
  AllowanceInput in;
  in.prepaymentTarget = w_.paystub.PrepaymentTarget;
  in.periodIncome = periodIncome_;
  in.periodsPerYear = periodsPerYear_;
  in.maritalIndex = w_.paystub.MaritalIndex;
  in.amountWithheld = w_.paystub.AmountWithheld;
  in.periodsRemaining = w_.paystub.PeriodsRemaining;
  in.withholdingGap = w_.paystub.WithholdingGap;
  in.entryPass = !w_.PageCommand.empty();
  in.allowanceCount = w_.paystub.AllowanceCount;
  in.stopAtTenAnswer = w_.paystub.StopAtTenAnswer;

  const AllowanceResult res = FindAllowances(in, [this] { return AskStopAtTen(p_); });
  // A display pass past ten allowances answers the question itself and clears
  // its row as after an "N".
  if (!in.entryPass && in.stopAtTenAnswer != StopAtTen::kGoOn &&
      res.stopAtTenAnswer == StopAtTen::kGoOn) {
    ClearStopAtTenRow(con_);
  }

  // Every result goes through the store, so a paycheck too large for single
  // precision is the overflow failure, never an infinite amount.
  w_.paystub.AllowanceCount = res.allowanceCount;
  w_.paystub.StopAtTenAnswer = res.stopAtTenAnswer;
  w_.paystub.PeriodShare = Single(res.periodShare);
  w_.paystub.AnnualizedNeed = Single(res.annualizedNeed);
  w_.paystub.PrepaymentTarget = Single(res.prepaymentTarget);
  w_.paystub.AnnualWithholding = Single(res.annualWithholding);
  w_.paystub.WithholdingGap = Single(res.withholdingGap);
  if (res.extraSet) w_.paystub.ExtraPerPeriod = Single(res.extraPerPeriod);

  if (res.end == AllowanceEnd::kStop) {
    // The stopped search gives up the target; the tax of the return survives.
    w_.paystub.AmountWithheld = 0;
    w_.paystub.PrepaymentTarget = 0;
    w_.tax.AdjustedGrossIncome = 0;
    w_.paystub.MaritalIndex = 0;
    w_.paystub.PeriodsRemaining = 0;
    w_.paystub.AnnualizedNeed = 0;
  } else {
    w_.tax.RegularTax = 0;
  }
}

StepEnd PaystubPass::Step(int f) {
  switch (f) {
    case kIncome:
      return Income();
    case kPeriods:
      return PeriodsPerYear();
    case kMarital:
      return Marital();
    case kWithheld:
      return Withheld();
    default:
      return Remaining();
  }
}

PaystubExit PaystubPass::Run() {
  w_.paystub.AllowanceCount = 0;
  w_.paystub.StopAtTenAnswer = std::nullopt;
  for (int f = 0; f < kFieldCount; ++f) w_.paystub.PaystubPreviousText[f] = Text(f);

  // "R" in the first field leaves the block for the annual amount above it.
  if (!WalkFields(kIncome, kFieldCount, {.first = FirstBack::kOut},
                  [this](int f, bool) { return Step(f); })) {
    // Back to the annual amount of the same person on screen 5.
    const std::string& amount = spouse_ ? r_.SpousePrepayText : r_.ClientPrepayText;
    w_.paystub.PrepaymentTarget = Single(ParseNumber(amount));
    (spouse_ ? w_.screenFive.SpousePrepayPrevious : w_.screenFive.ClientPrepayPrevious) = amount;
    return PaystubExit::kBackToAmount;
  }
  Compute();
  return PaystubExit::kComputed;
}

}  // namespace

PaystubExit EnterPaystubBlock(Program& p, const PaystubInput& in, PaystubTexts& texts) {
  return PaystubPass(p, in, texts).Run();
}

}  // namespace kesta
