#include "entry/screen_five.h"

#include <cmath>
#include <string>
#include <string_view>

#include "framework/choose.h"
#include "framework/field_step.h"
#include "numbers/formats.h"
#include "paystub/paystub_block.h"
#include "record/persons.h"
#include "tax/allowances.h"
#include "tax/prepayment.h"

namespace kesta {

namespace {

constexpr int kEntryCol = 59;
constexpr int kPromptRow = 25;
// A person's annual amount stands from column 58, after four blanks.
constexpr int kAmountCol = 58;
constexpr int kAmountBlanks = 4;
constexpr std::string_view kAmountForm = "#######,";
// The estimated total tax of quick mode, on row 4.
constexpr int kEstimateCol = 57;
constexpr std::string_view kEstimateForm = "############,.";

// What differs between the client's and the spouse's part of the screen,
// besides the person's items.
struct Person {
  const PersonItems& items;
  int amountRow;
  const char* amountLabel;
  const char* printedAmount;
  std::string ScreenFiveState::*prepayPrevious;
  int resultRow;
  const char* shownPeriod;  // after the result line on the screen
  const char* printedWith;
  const char* printedAdd;
};

constexpr Person kClient = {
    kPersons[0],
    6,
    "ANNUAL AMOUNT TO BE PREPAID BY CLIENT'S SALARY:  ",
    "   ANNUAL AMOUNT TO BE PREPAID BY CLIENT'S SALARY: ",
    &ScreenFiveState::ClientPrepayPrevious,
    12,
    "/PERIOD      ",
    "WITH ",
    "AND ADD ",
};

constexpr Person kSpouse = {
    kPersons[1],
    13,
    "ANNUAL AMOUNT TO BE PREPAID BY SPOUSE'S SALARY:  ",
    "   ANNUAL AMOUNT TO BE PREPAID BY SPOUSE'S SALARY: ",
    &ScreenFiveState::SpousePrepayPrevious,
    19,
    "/PERIOD ",
    "WITH",
    "AND ADD",
};

// The paystub labels of a block; each ends in column 58, so every text starts
// in column 59. Rows are for the client; the spouse's are seven lower.
struct StubLabel {
  int row;
  int col;
  const char* text;
};
constexpr StubLabel kStubLabels[] = {
    {7, 1, "     INCLUDABLE (NOT TSA OR DEFERRED RET) PERIOD INCOME:  "},
    {8, 30, "NUMBER OF PERIODS PER YEAR:  "},
    {9, 33, "(S)SINGLE OR (M)MARRIED:  "},
    {10, 23, "AMOUNT ALREADY WITHHELD THIS YEAR:  "},
    {11, 25, "PAY PERIODS REMAINING THIS YEAR:  "},
};

class ScreenFive {
 public:
  explicit ScreenFive(Program& p) : p_(p), con_(p.console), w_(p.work()), r_(p.record()) {}

  Place ReturnStart();
  Place QuickStart();

 private:
  enum class Step {
    kClientBlock,
    kSpouseBlock,
    kTotals,
    kTotalLine,
    kStubPrompt,
    kPagePrompt,
    kLeave
  };

  bool Quick() const { return w_.quick.QuickCalcMode; }
  bool Printed() const { return w_.quick.PrintsCopy(); }
  void PlaceCalculator() { kesta::PlaceCalculator(w_, 19, 67); }

  Place Run();
  void ShowPaystubBlock(const Person& who);
  Step PersonBlock(const Person& who);
  bool TakeAmount(const Person& who);
  void LoadStubTexts(const Person& who);
  void StoreStubTexts(const Person& who);
  Step FinishPerson(const Person& who);
  void ResultLine(const Person& who);
  void ComputeTotals(bool floor);
  void TotalLine();
  Step StubPrompt();
  Step PagePrompt();

  Program& p_;
  Console& con_;
  Working& w_;
  Record& r_;
  Place leaveTo_ = Place::kMainMenu;
};

Place ScreenFive::ReturnStart() {
  con_.ClearScreen();
  con_.Write("", true);
  con_.Write(Blanks(11) + "DATA ENTRY SCREEN 5 - TAX PREPAYMENTS AND PAYSTUB ANALYSIS", true);
  PlaceCalculator();
  con_.WriteWithinRow(4, 32, Picture("NET TAX TO BE PREPAID IS:############,.", r_.NetTax));
  return Run();
}

Place ScreenFive::QuickStart() {
  PlaceCalculator();
  ShowPaystubBlock(w_.screenFive.PaystubBlock == PaystubPerson::kSpouse ? kSpouse : kClient);
  // Read as a number: an empty or non-numeric answer counts 0, like every
  // amount of the system.
  const std::string answer = ReadField(con_,
                                       {.row = 4,
                                        .col = 20,
                                        .offer = Offer::kPlain,
                                        .prompt = "ESTIMATED TOTAL TAX TO BE PREPAID IS:  ",
                                        .lineEnd = true,
                                        .roomCol = kEstimateCol,
                                        .room = static_cast<int>(kEstimateForm.size())},
                                       "")
                                 .typed;
  w_.paystub.PrepaymentTarget = Single(ParseNumber(answer));
  w_.PageCommand = "Y";
  con_.WriteWithinRow(4, kEstimateCol, Picture(kEstimateForm, w_.paystub.PrepaymentTarget));
  r_.NetTax = w_.paystub.PrepaymentTarget;
  if (Printed()) {
    con_.Print(Blanks(22) + "JOINT NET TAX TO BE OWED IS:" + PlainNumber(r_.NetTax));
  }
  return Run();
}

Place ScreenFive::Run() {
  w_.screenFive.ClientPrepayPrevious = r_.ClientPrepayText;
  w_.screenFive.SpousePrepayPrevious = r_.SpousePrepayText;
  con_.WriteAt(16, 1, Blanks(74));
  // The percentage divides by the net tax.
  if (r_.NetTax == 0) r_.NetTax = kPercentageTermFloor;

  Step step = Step::kClientBlock;
  for (;;) {
    switch (step) {
      case Step::kClientBlock:
        step = PersonBlock(kClient);
        break;
      case Step::kSpouseBlock:
        step = PersonBlock(kSpouse);
        break;
      case Step::kTotals:
        w_.paystub.AnnualizedNeed = 0;
        w_.paystub.AnnualWithholding = 0;
        ComputeTotals(true);
        step = Step::kTotalLine;
        break;
      case Step::kTotalLine:
        TotalLine();
        step = Step::kStubPrompt;
        break;
      case Step::kStubPrompt:
        step = StubPrompt();
        break;
      case Step::kPagePrompt:
        step = PagePrompt();
        break;
      case Step::kLeave:
        return leaveTo_;
    }
  }
}

void ScreenFive::ShowPaystubBlock(const Person& who) {
  LoadStubTexts(who);
  if (who.items.person == PaystubPerson::kClient) con_.WriteAt(6, 10, who.amountLabel);
  r_.MaritalStatus = r_.*who.items.maritalStatus;
  const PaystubTexts& stub = w_.screenFive.Stub;
  const std::string* texts[] = {&stub.PeriodIncomeText, &stub.PeriodsPerYearText, &r_.MaritalStatus,
                                &stub.AmountWithheldText, &stub.PeriodsRemainingText};
  const int shift = who.items.person == PaystubPerson::kClient ? 0 : 7;
  for (int i = 0; i < 5; ++i) {
    const StubLabel& l = kStubLabels[i];
    con_.WriteWithinRow(l.row + shift, l.col, l.text + *texts[i] + Blanks(12));
  }
}

ScreenFive::Step ScreenFive::PersonBlock(const Person& who) {
  w_.screenFive.ClientPrepayPrevious = r_.ClientPrepayText;
  w_.screenFive.SpousePrepayPrevious = r_.SpousePrepayText;
  con_.WriteWithinRow(who.amountRow, 10,
                      who.amountLabel + w_.screenFive.*who.prepayPrevious + Blanks(12));
  w_.screenFive.PaystubBlock = who.items.person;
  ShowPaystubBlock(who);
  // Two fields: the annual amount, which has no field above, so "R" reads it
  // again; and the paystub block, whose first field's "R" comes back to it.
  enum { kAmount, kPaystub, kDone };
  bool nothing = false;
  WalkFields(kAmount, kDone, {.first = FirstBack::kSame}, [&](int field, bool forced) {
    if (field == kPaystub) {
      return EnterPaystubBlock(p_, {.person = who.items.person}, w_.screenFive.Stub) ==
                     PaystubExit::kComputed
                 ? StepEnd::On()
                 : StepEnd::Back();
    }
    // A display pass shows the amount; an entry pass reads it first.
    if (forced || !w_.PageCommand.empty()) {
      const FieldLine l = ReadField(con_,
                                    {.row = who.amountRow,
                                     .col = kEntryCol,
                                     .blanks = 14,
                                     .roomCol = kAmountCol,
                                     .room = kAmountBlanks + static_cast<int>(kAmountForm.size())},
                                    w_.screenFive.*who.prepayPrevious);
      r_.*who.items.prepayText = l.text;
      if (l.back) return StepEnd::Back();
    }
    nothing = !TakeAmount(who);
    if (nothing) return StepEnd::To(kDone);
    w_.paystub.PaystubTypedText = "";
    return StepEnd::On();
  });
  if (nothing) {
    // Nothing for this salary to prepay: no calculation, no over-withholding.
    r_.*who.items.overWithheldPerPeriod = 0;
    r_.*who.items.periodsLeft = 0;
    return Step::kTotals;
  }
  StoreStubTexts(who);
  return FinishPerson(who);
}

bool ScreenFive::TakeAmount(const Person& who) {
  const std::string& text = r_.*who.items.prepayText;
  const double value = ParseNumber(text);
  con_.WriteWithinRow(who.amountRow, kAmountCol,
                      Blanks(kAmountBlanks) + Picture(kAmountForm, value), true);
  if (value <= 0) return false;
  // Back from the first paystub field, the block runs again on its texts as
  // they were left; otherwise it starts from the person's paystub.
  const bool back = w_.paystub.PaystubTypedText == "R";
  if (!back && Printed()) {
    if (who.items.person == PaystubPerson::kSpouse) con_.Print("");
    con_.Print(who.printedAmount + text);
  }
  w_.screenFive.*who.prepayPrevious = text;
  w_.paystub.PrepaymentTarget = Single(value);
  if (back) return true;
  LoadStubTexts(who);
  const PaystubTexts& stub = w_.screenFive.Stub;
  w_.paystub.PaystubPreviousText = {stub.PeriodIncomeText, stub.PeriodsPerYearText,
                                    r_.MaritalStatus, stub.AmountWithheldText,
                                    stub.PeriodsRemainingText};
  if (who.items.person == PaystubPerson::kSpouse) {
    w_.paystub.AllowanceCount = 0;
    w_.screenFive.PrepaidLinePrinted = false;
    w_.paystub.ExtraPerPeriod = 0;
  }
  return true;
}

void ScreenFive::LoadStubTexts(const Person& who) {
  PaystubTexts& stub = w_.screenFive.Stub;
  stub.PeriodIncomeText = r_.*who.items.stubIncome;
  stub.PeriodsPerYearText = r_.*who.items.stubPeriods;
  stub.AmountWithheldText = r_.*who.items.stubWithheld;
  stub.PeriodsRemainingText = r_.*who.items.stubRemaining;
}

void ScreenFive::StoreStubTexts(const Person& who) {
  const PaystubTexts& stub = w_.screenFive.Stub;
  r_.*who.items.stubIncome = stub.PeriodIncomeText;
  r_.*who.items.stubWithheld = stub.AmountWithheldText;
  r_.*who.items.stubRemaining = stub.PeriodsRemainingText;
  r_.*who.items.stubPeriods = stub.PeriodsPerYearText;
}

// The results of the allowance search into the person's items, the result
// line, and (after the client) the totals as they stand, printed at once.
ScreenFive::Step ScreenFive::FinishPerson(const Person& who) {
  // Screen 5 keeps the extra as the search left it (see WithholdingLineInput).
  WithholdingLineInput in = WithholdingLineInputOf(w_.paystub);
  in.clearExtraAtCeiling = false;
  in.clearExtraAfterStop = false;
  const WithholdingLine line = ComputeWithholdingLine(in);
  w_.paystub.WithholdingGap = line.withholdingGap;
  if (!line.stoppedAtTen) r_.*who.items.overWithheldPerPeriod = 0;
  // The result line clears the "Y" as it shows the over-withholding.
  ResultLine(who);

  r_.*who.items.allowances = static_cast<float>(line.allowanceCount);
  r_.*who.items.extraPerPeriod = line.extraPerPeriod;
  w_.paystub.AllowanceCount = 0;
  r_.*who.items.periodsLeft = Single(ParseNumber(r_.*who.items.stubRemaining));
  r_.*who.items.overWithheldPerPeriod = Single(line.overWithheldPerPeriod);
  r_.*who.items.withholdingPerPeriod = Single(line.withholdingPerPeriod);

  if (who.items.person == PaystubPerson::kSpouse) return Step::kTotals;

  ComputeTotals(false);
  TotalLine();
  if (Printed()) {
    con_.Print(Blanks(14) + "TAX PREPAID THROUGH WITHHOLDINGS IS:" +
               PlainNumber(RoundedWhole(w_.screenFive.TaxPrepaidByWithholding)) + " OR" +
               PlainNumber(RoundedWhole(w_.screenFive.PrepaidPercent)) + "%" + Blanks(12));
    con_.Print("");
  }
  w_.screenFive.PrepaidLinePrinted = true;
  return Step::kTotalLine;
}

void ScreenFive::ResultLine(const Person& who) {
  const bool spouse = who.items.person == PaystubPerson::kSpouse;
  const std::string count = PlainNumber(static_cast<float>(w_.paystub.AllowanceCount));
  const bool stopped = w_.paystub.StopAtTenAnswer == StopAtTen::kStop;
  if (spouse) {
    con_.WriteAt(21, 1, Blanks(73));
    if (!stopped) con_.WriteAt(19, 1, Blanks(70));
  }
  std::string shown;
  std::string printed;
  if (stopped) {
    const std::string over =
        PlainNumber(RoundedWhole(w_.paystub.WithholdingGap * w_.paystub.PeriodShare));
    const std::string at =
        PlainNumber(RoundedWhole(w_.paystub.AnnualWithholding * w_.paystub.PeriodShare));
    shown = "ALLOWANCES =" + count + "WITH" + over + "OVERWITHHELD AT" + at + who.shownPeriod;
    printed = "        ALLOWANCES =" + count + who.printedWith + over + "OVERWITHHELD AT" + at +
              "/PERIOD            ";
    w_.paystub.StopAtTenAnswer = std::nullopt;
  } else {
    const std::string add = PlainNumber(RoundedWhole(w_.paystub.ExtraPerPeriod));
    const std::string total = PlainNumber(RoundedWhole(
        w_.paystub.AnnualWithholding * w_.paystub.PeriodShare + w_.paystub.ExtraPerPeriod));
    shown = "ALLOWANCES =" + count + "AND ADD" + add + "DOLLARS FOR  " + total + who.shownPeriod;
    printed = "        ALLOWANCES =" + count + who.printedAdd + add + "DOLLARS FOR" + total +
              "/PERIOD            ";
  }
  con_.WriteWithinRow(who.resultRow, 9, shown);
  if (!spouse) w_.screenFive.PrepaidLinePrinted = true;
  if (Printed()) con_.Print(printed);
}

void ScreenFive::ComputeTotals(bool floor) {
  const Prepayment totals =
      ComputePrepayment({.clientPrepayText = r_.ClientPrepayText,
                         .spousePrepayText = r_.SpousePrepayText,
                         .clientOverWithheldPerPeriod = r_.ClientOverWithheldPerPeriod,
                         .clientPeriodsLeft = r_.ClientPeriodsLeft,
                         .spouseOverWithheldPerPeriod = r_.SpouseOverWithheldPerPeriod,
                         .spousePeriodsLeft = r_.SpousePeriodsLeft,
                         .netTax = r_.NetTax,
                         .floorAtZero = floor});
  w_.screenFive.TaxPrepaidByWithholding = totals.total;
  w_.screenFive.PrepaidPercent = totals.percent;
}

void ScreenFive::TotalLine() {
  const std::string total = PlainNumber(RoundedWhole(w_.screenFive.TaxPrepaidByWithholding));
  const std::string percent = PlainNumber(RoundedWhole(w_.screenFive.PrepaidPercent));
  con_.WriteWithinRow(
      22, 14, "TAX PREPAID THROUGH WITHHOLDINGS IS:  " + total + " OR" + percent + "%" + Blanks(8));
  if (Printed() && !w_.screenFive.PrepaidLinePrinted) {
    con_.Print("              TAX PREPAID THROUGH WITHHOLDINGS IS:" + total + " OR" + percent +
               "%");
    con_.Print("");
  }
}

ScreenFive::Step ScreenFive::StubPrompt() {
  const bool spouse = w_.screenFive.PaystubBlock == PaystubPerson::kSpouse;
  if (w_.PageCommand.empty()) {
    // A display pass goes on by itself.
    if (!spouse) {
      con_.WriteAt(kPromptRow, 9, Blanks(70));
      return Step::kSpouseBlock;
    }
    w_.screenFive.PaystubBlock = PaystubPerson::kClient;
    return Step::kPagePrompt;
  }
  const std::string prompt = Blanks(20) + "EDIT STUB (Y/N)?" + Blanks(27);
  // Back from the calculator the prompt is written again.
  const std::string k = Choose(con_, {.row = kPromptRow,
                                      .col = 12,
                                      .prompt = prompt,
                                      .keys = "YN",
                                      .redraw = Redraw::kAfterEvent,
                                      .keep = &w_.PageCommand,
                                      .keepAs = Keep::kEveryPoll});
  if (k == "Y") {
    con_.WriteAt(kPromptRow, 9, Blanks(68));
    return spouse ? Step::kSpouseBlock : Step::kClientBlock;
  }
  con_.WriteAt(kPromptRow, 9, Blanks(70));
  return spouse ? Step::kPagePrompt : Step::kSpouseBlock;
}

ScreenFive::Step ScreenFive::PagePrompt() {
  const bool quick = Quick();
  // Quick mode offers no next page, though "B" still goes back to screen 4.
  const std::string quickPrompt = "EDIT PAGE (E)    OR BACK TO MENU (M)" + Blanks(14);
  const Choice choice =
      quick ? Choice{.row = kPromptRow, .col = 24, .prompt = quickPrompt, .keys = "EBM"}
            : Choice{.row = kPromptRow,
                     .col = 14,
                     .prompt = "EDIT PAGE (E)  NEXT PAGE (N)  GO BACK (B)  MENU (M)",
                     .keys = "ENBM"};
  // Every key clears the prompt line; a refused one has it written again.
  const std::string k =
      Choose(con_,
             {.keys = choice.keys,
              .redraw = Redraw::kAfterRefusal,
              .keep = &w_.PageCommand,
              .onKey = [&](const std::string&) { con_.WriteAt(kPromptRow, 14, Blanks(65)); }},
             [&] { con_.WriteAt(choice.row, choice.col, choice.prompt); });
  if (k == "N") {
    leaveTo_ = Place::kRegistration;
    return Step::kLeave;
  }
  if (k == "M") {
    leaveTo_ = quick ? Place::kQuickCalcMenu : Place::kSpreadsheetMenu;
    return Step::kLeave;
  }
  if (k == "E") return Step::kClientBlock;
  con_.ClearScreen();
  leaveTo_ = Place::kScreenFour;
  return Step::kLeave;
}

}  // namespace

Place RunScreenFive(Program& p) { return ScreenFive(p).ReturnStart(); }

Place RunQuickScreenFive(Program& p) { return ScreenFive(p).QuickStart(); }

}  // namespace kesta
