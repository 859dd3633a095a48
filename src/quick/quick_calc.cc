#include "quick/quick_calc.h"

#include "forms/forms.h"
#include "program/choose.h"
#include "tax/law.h"
#include "tax/regular_tax.h"

namespace kesta {

Place ShowQuickCalcMenu(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  con.ClearScreen();
  w.HardcopyDefault = "N";
  p.errors = ErrorHandler::kQuickCalc;
  con.WriteAt(5, 19, "WARNING:  True tax liability may be affected");
  con.WriteAt(6, 19, "by alternative minimum tax and other factors");
  w.QuickCalcMode = 1;
  con.WriteAt(9, 27, "FEDERAL TAXES OWED PRESS " + PlainNumber(1.0f));
  con.WriteAt(11, 26, "ALLOWANCE CALCULATION PRESS " + PlainNumber(2.0f));
  const std::string label = "RETURN TO FEDERAL MENU " + PlainNumber(3.0f);
  const std::string k = Choose(con, {.row = 13, .col = 28, .prompt = label, .keys = "123"});
  if (k == "1") return Place::kQuickTax;
  if (k == "2") {
    w.PageCommand = "";
    w.PaystubBlock = 0;
    return Place::kQuickWithholding;
  }
  return Place::kMainMenu;
}

void AskHardcopy(Program& p, int row) {
  Console& con = p.console;
  Working& w = p.work();
  for (;;) {
    con.WriteWithinRow(row, 48, w.HardcopyDefault, true);
    con.PlaceCursor(row, 32);
    std::string a = con.AskQuestion("HARDCOPY (Y/N)", true);
    if (a.empty()) a = w.HardcopyDefault;
    w.HardcopyDefault = a;
    w.HardcopyChoice = a;
    if (a == "Y" || a == "N") return;
  }
}

Place RunQuickTax(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  Record& r = p.record();
  AskHardcopy(p, 16);
  const bool printed = w.HardcopyChoice != "N";
  w.FilingStatusIndex = 0;
  for (;;) {
    // Taxable income: the current amount is offered and kept by Enter.
    con.WriteAt(18, 50, PlainNumber(w.TaxableIncome) + Blanks(15));
    con.PlaceCursor(18, 24);
    std::string entry = con.AskQuestion("ENTER YOUR TAXABLE INCOME", true);
    if (entry.empty()) entry = NumberText(w.TaxableIncome);
    double income = ParseNumber(entry);
    con.WriteAt(18, 50, Picture("$$#######,.##", income));
    w.TaxableIncome = Single(income);
    if (printed) {
      con.Print(Blanks(14) + "YOUR TAXABLE INCOME IS  $" + PlainNumber(w.TaxableIncome));
    }

    do {
      w.FilingStatusIndex = 0;
      con.PlaceCursor(19, 6);
      std::string a =
          con.AskQuestion("FILING STATUS (SINGLE=I, HEAD-OF-HOUSE=H, JOINT=J, SEPARATE=E)", true);
      if (a.empty()) a = w.FilingStatusPrevious;
      r.FilingStatus = a;
      w.FilingStatusPrevious = a;
      w.FilingStatusIndex = static_cast<float>(
          MapFilingStatus(r.FilingStatus, static_cast<int>(w.FilingStatusIndex)));
    } while (w.FilingStatusIndex < 1 || w.FilingStatusIndex > 4);
    if (printed)
      con.Print(Blanks(14) + "FILING STATUS IS " +
                std::string(kFilingStatusLaw[static_cast<int>(w.FilingStatusIndex) - 1].name));

    RegularTaxResult tax =
        ComputeRegularTax(static_cast<int>(w.FilingStatusIndex), w.TaxableIncome);
    w.RegularTax = tax.tax;
    w.RegularTaxText = tax.text;
    const float percent = tax.rate * 100.0f;
    con.WriteAt(20, 18, Blanks(60));
    con.WriteAt(20, 23,
                "TAX IS " + Picture("$$#####,", ParseNumber(w.RegularTaxText)) + " IN A" +
                    PlainNumber(percent) + "% TAX BRACKET" + Blanks(10));
    if (printed) {
      con.Print(Blanks(14) + "YOUR TAX DUE IS $" + w.RegularTaxText + " AT" + PlainNumber(percent) +
                "% TAX BRACKET");
      for (int i = 0; i < 4; ++i) con.Print("");
    }

    const std::string k = Choose(con, {.row = 22,
                                       .col = 29,
                                       .prompt = " PRESS  (R)EDO   (M)ENU",
                                       .keys = "RM",
                                       .redraw = Redraw::kAfterRefusal});
    if (k == "M") {
      w.RegularTax = 0;
      w.TaxableIncome = 0;
      return Place::kQuickCalcMenu;
    }
  }
}

}  // namespace kesta
