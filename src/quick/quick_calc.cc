#include "quick/quick_calc.h"

#include <string_view>

#include "framework/choose.h"
#include "framework/field_step.h"
#include "numbers/formats.h"
#include "tax/law.h"
#include "tax/regular_tax.h"
#include "tax/regular_tax_line.h"

namespace kesta {

namespace {

// The taxable income as the quick tax shows it, from column 50.
constexpr std::string_view kIncomeForm = "$$#######,.##";

}  // namespace

Place ShowQuickCalcMenu(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  con.ClearScreen();
  w.quick.HardcopyDefault = "N";
  p.errors = ErrorHandler::kQuickCalc;
  con.WriteAt(5, 19, "WARNING:  True tax liability may be affected");
  con.WriteAt(6, 19, "by alternative minimum tax and other factors");
  w.quick.QuickCalcMode = true;
  con.WriteAt(9, 27, "FEDERAL TAXES OWED PRESS " + PlainNumber(1.0f));
  con.WriteAt(11, 26, "ALLOWANCE CALCULATION PRESS " + PlainNumber(2.0f));
  const std::string label = "RETURN TO FEDERAL MENU " + PlainNumber(3.0f);
  const std::string k = Choose(con, {.row = 13, .col = 28, .prompt = label, .keys = "123"});
  if (k == "1") return Place::kQuickTax;
  if (k == "2") {
    w.PageCommand = "";
    w.screenFive.PaystubBlock = PaystubPerson::kClient;
    return Place::kQuickWithholding;
  }
  return Place::kMainMenu;
}

void AskHardcopy(Program& p, int row) {
  Console& con = p.console;
  Working& w = p.work();
  for (;;) {
    // The default, a refused answer too, stands where the answer is typed.
    std::string a = AskInField(
        con, {.row = row, .col = 32, .offerCol = 48, .prompt = "HARDCOPY (Y/N)", .lineEnd = true},
        w.quick.HardcopyDefault);
    if (a.empty()) a = w.quick.HardcopyDefault;
    w.quick.HardcopyDefault = a;
    w.quick.HardcopyChoice = a;
    if (a == "Y" || a == "N") return;
  }
}

namespace {

// Taxable income: the current amount is offered and kept by Enter, with every
// digit its single holds.
void AskTaxableIncome(Program& p, bool printed) {
  Console& con = p.console;
  Working& w = p.work();
  const std::string kept = ExactNumberText(w.tax.TaxableIncome);
  std::string entry = AskInField(con,
                                 {.row = 18,
                                  .col = 24,
                                  .blanks = 15,
                                  .offerCol = 50,
                                  .prompt = "ENTER YOUR TAXABLE INCOME",
                                  .lineEnd = true,
                                  .room = static_cast<int>(kIncomeForm.size())},
                                 kept + " ");
  if (entry.empty()) entry = kept;
  double income = ParseNumber(entry);
  con.WriteWithinRow(18, 50, Picture(kIncomeForm, income));
  w.tax.TaxableIncome = Single(income);
  if (printed) {
    con.Print(Blanks(14) + "YOUR TAXABLE INCOME IS  $" + PlainNumber(w.tax.TaxableIncome));
  }
}

// The filing status, asked until it is one of the four; Enter takes the
// previous answer.
void AskFilingStatus(Program& p, bool printed) {
  Working& w = p.work();
  Record& r = p.record();
  do {
    w.tax.FilingStatusIndex = 0;
    std::string a = AskInField(
        p.console, {.row = 19,
                    .col = 6,
                    .prompt = "FILING STATUS (SINGLE=I, HEAD-OF-HOUSE=H, JOINT=J, SEPARATE=E)",
                    .lineEnd = true});
    if (a.empty()) a = w.FilingStatusPrevious;
    r.FilingStatus = a;
    w.FilingStatusPrevious = a;
    w.tax.FilingStatusIndex = MapFilingStatus(r.FilingStatus, w.tax.FilingStatusIndex);
  } while (w.tax.FilingStatusIndex < 1 || w.tax.FilingStatusIndex > 4);
  if (printed) {
    p.console.Print(Blanks(14) + "FILING STATUS IS " +
                    std::string(kFilingStatusLaw[w.tax.FilingStatusIndex - 1].name));
  }
}

// The tax of the income and status, in whole dollars, and its bracket.
void ShowQuickTax(Program& p, bool printed) {
  Console& con = p.console;
  Working& w = p.work();
  const RegularTaxLine tax = ComputeRegularTaxLine(p.data, TaxNotAboveZero::kAsScheduled);
  w.tax.FilingStatusIndex = tax.filingStatusIndex;
  w.tax.RegularTax = tax.tax;
  w.tax.RegularTaxText = tax.schedule.text;
  const float percent = tax.rate * 100.0f;
  con.WriteAt(20, 18, Blanks(60));
  con.WriteWithinRow(20, 23,
                     "TAX IS " + Picture("$$#####,", ParseNumber(w.tax.RegularTaxText)) + " IN A" +
                         PlainNumber(percent) + "% TAX BRACKET" + Blanks(10));
  if (printed) {
    con.Print(Blanks(14) + "YOUR TAX DUE IS $" + w.tax.RegularTaxText + " AT" +
              PlainNumber(percent) + "% TAX BRACKET");
    for (int i = 0; i < 4; ++i) con.Print("");
  }
}

}  // namespace

Place RunQuickTax(Program& p) {
  Working& w = p.work();
  AskHardcopy(p, 16);
  const bool printed = w.quick.PrintsCopy();
  w.tax.FilingStatusIndex = 0;
  for (;;) {
    AskTaxableIncome(p, printed);
    AskFilingStatus(p, printed);
    ShowQuickTax(p, printed);
    const std::string k = Choose(p.console, {.row = 22,
                                             .col = 29,
                                             .prompt = " PRESS  (R)EDO   (M)ENU",
                                             .keys = "RM",
                                             .redraw = Redraw::kAfterRefusal});
    if (k == "M") {
      w.tax.RegularTax = 0;
      w.tax.TaxableIncome = 0;
      return Place::kQuickCalcMenu;
    }
  }
}

}  // namespace kesta
