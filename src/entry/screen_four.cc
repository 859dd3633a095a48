#include "entry/screen_four.h"

#include <array>

#include "framework/field_entry.h"
#include "framework/field_step.h"
#include "framework/function_keys.h"
#include "framework/page_prompt.h"
#include "numbers/formats.h"
#include "tax/return_computation.h"

namespace kesta {
namespace {

// The fields in page order. The AMT field holds the computed AMT as text, an
// amount the agent typed over it, or "C", which opens the worksheet.
constexpr size_t kItemized = 0;
constexpr size_t kForeignTaxCredit = 8;
constexpr size_t kAmt = 10;
constexpr std::array<EntryField, 11> kFields = {{
    {5, 8, "ITEMIZED DEDUCTIONS (OMIT IF LESS THAN STANDARD):*", &Record::ItemizedDeductions},
    {9, 23, "SELF EMPLOYMENT TAX (SCHEDULE SE):*", &Record::SelfEmploymentTax},
    {10, 26, "MISC. ADDITIONAL TAXES LINE 39: ", &Record::MiscAdditionalTaxes},
    {11, 1, "    TAX FROM RECAPTURE OF INVESTMENT CREDIT (FORM 4255): ", &Record::RecaptureTax},
    {12, 6, "SOCIAL SECURITY TAX ON UNREPORTED TIPS (FORM 4137): ", &Record::UnreportedTipsTax},
    {13, 20, "TAX ON IRA DISTRIBUTIONS (FORM 5329): ", &Record::IraDistributionTax},
    {14, 13, "DEPENDENT AND CHILD CARE CREDIT (FORM 2441): ", &Record::DependentCareCredit},
    {15, 12, "CREDIT FOR ELDERLY AND DISABLED (SCHEDULE R): ", &Record::ElderlyCredit},
    {16, 26, "FOREIGN TAX CREDIT (FORM 1169): ", &Record::ForeignTaxCredit},
    {17, 24, "GENERAL BUSINESS & OTHER CREDITS:*", &Record::BusinessCredits},
    {21, 2, "ALTERNATIVE MINIMUM TAX (FORM 6251), (C) for full form: ", &Record::AmtFieldText},
}};

constexpr int kAmtRow = 21;
constexpr int kEntryCol = 59;
constexpr int kShowCol = 58;

// "E" runs the page again from its first step, the return computation with it.
constexpr PagePrompt kPrompt{.next = {.to = Place::kScreenFive, .endEntry = true},
                             .back = {.to = Place::kScreenThree, .clear = true},
                             .edit = PageExit{.to = Place::kScreenFour}};

void DrawPage(Program& p, EntryPage& page) {
  Console& con = p.console;
  con.WriteAt(3, 16, "DATA ENTRY SCREEN 4 - DEDUCTIONS, CREDITS, & TAXES");
  con.WriteAt(1, 5, "NOTE:  FUNCTION KEYS OFF ON THIS SCREEN!");
  con.WriteWithinRow(
      4, 32, Picture("ADJUSTED GROSS INCOME IS: #######,.##", p.work().tax.AdjustedGrossIncome));
  con.WriteAt(6, 1, Blanks(78));
  con.WriteAt(22, 1, Blanks(78));
  // The labels go down the page with the standard amounts and the worksheet
  // hint drawn between them.
  page.DrawField(kItemized);
  con.WriteAt(6, 5, "STANDARD=3760 JOINT,2540 SINGLE & HEAD,1880 SEPARATE");
  for (size_t i = 1; i <= 7; ++i) page.DrawField(i);
  con.WriteAt(19, 12, "<<<IMPORTANT***FOR ALT MIN TAX ADJUSTMENTS INPUT C>>>" + Blanks(18));
  for (size_t i = kForeignTaxCredit; i < kAmt; ++i) page.DrawField(i);
  page.DrawField(kAmt, false);
  // The unasked texts of the record have previous copies that no step reads;
  // the page keeps those of its eleven fields.
  page.CopyPrevious();
}

// What follows the itemized deductions: the deduction chosen (the standard
// deduction shown on row 5 when it is preferred), the gross tax with its
// bracket on row 7, and F1 and F2 off for the rest of the page.
void ShowDeductionAndGrossTax(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  ChooseDeduction(p.data);
  if (w.tax.ItemizedDeductionAllowed == 0) {
    con.WriteAt(5, 1, Blanks(78));
    con.WriteAt(5, 11, "STANDARD DEDUCTION IS PREFERRED OVER ITEMIZED: " + Blanks(18));
    con.WriteWithinRow(5, kShowCol, Picture(kDisplayTemplate, w.tax.StandardDeduction));
  }
  con.WriteAt(7, kShowCol, Blanks(10));
  ComputeTaxableIncomeAndTax(p.data);
  con.WriteWithinRow(7, 13, Picture("GROSS TAX IS ######,.##", w.tax.RegularTax));
  con.WriteWithinRow(7, 37, Picture("AND REGULAR BRACKET: ##.#_%", w.tax.MarginalRate * 100.0f));
  con.WriteAt(7, 63, Blanks(10));
  con.DisableKey(1);
  con.DisableKey(2);
}

// The AMT field is read over the computed text, which stands one column to
// the left when it begins with a blank so that its digits start at the entry
// point. "C" leaves for the worksheet.
std::string ReadAmtField(Program& p, EntryPage& page) {
  Console& con = p.console;
  std::string& previous = page.Previous(kAmt);
  previous = p.record().AmtFieldText;
  const FieldLine l = ReadField(con,
                                {.row = kAmtRow,
                                 .col = kEntryCol,
                                 .blanks = 12,
                                 .offerCol = kEntryCol - p.work().tax.AmtTextShift,
                                 .offer = Offer::kPlain,
                                 .roomCol = kShowCol,
                                 .room = static_cast<int>(kDisplayTemplate.size())},
                                previous);
  // An empty line gives the previous text; "R" goes on as typed, for the
  // page's step to restore the previous text and go back.
  std::string line = l.back ? l.typed : l.text;
  if (line == "C") {
    p.record().AmtFieldText = line;
    con.ClearScreen();
    throw Jump{Place::kAmtWorksheet};
  }
  return line;
}

// The whole page: drawn, its fields read or shown (the deduction and gross
// tax after the itemized deductions, the credits and the AMT before the AMT
// field), then F1 and F2 armed again, the net tax on row 23 and the page
// prompt.
Place RunPage(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  EntryPage page(p, kFields);
  page.reading = [&w] { return w.PageCommand == "E" && !w.AmtReturnFlag; };
  page.before = [&](size_t i, bool reads) {
    if (i == kItemized && reads) con.WriteAt(5, 8, kFields[kItemized].label);
    // A foreign tax credit of 0 or less is offered as an empty entry.
    if (i == kForeignTaxCredit && ParseNumber(page.Previous(i)) <= 0) page.Previous(i).clear();
    if (i == kAmt) ComputeCreditsAndAmt(p.data);
  };
  page.read = [&](size_t i) { return i == kAmt ? ReadAmtField(p, page) : page.ReadDefault(i); };
  page.check = [&](size_t i) {
    if (i == kItemized) {
      con.WriteAt(6, kShowCol, Blanks(12));
      ShowDeductionAndGrossTax(p);
    }
    return true;
  };

  DrawPage(p, page);
  page.Enter();

  ArmF1F2(p);
  ComputeNetTax(p.data);
  con.WriteWithinRow(23, 13, Picture("NET TAX IS ######,.##", p.record().NetTax));
  con.WriteWithinRow(23, 35, Picture("AND EFFECTIVE BRACKET: ##.#_%", w.tax.MarginalRate * 100.0f));
  w.AmtReturnFlag = false;

  return *AskPageExit(p, kPrompt);
}

}  // namespace

Place RunScreenFour(Program& p) {
  p.work().AmtReturnFlag = false;
  ComputeAdjustedGrossIncome(p.data);
  return RunPage(p);
}

Place ReplayScreenFour(Program& p) { return RunPage(p); }

}  // namespace kesta
