#include "amt/amt_worksheet.h"

#include <array>

#include "framework/choose.h"
#include "framework/field_entry.h"
#include "numbers/formats.h"
#include "tax/amt_income.h"
#include "tax/return_computation.h"

namespace kesta {
namespace {

// Every label ends with its colon in column 49; the amounts stand from 51.
constexpr std::array<EntryField, kAmtPreferenceCount> kPageOneFields = {{
    {8, 22, "% UNUSED COMPLETED CONTRACT:", &Record::AmtCompletedContract},
    {9, 15, "PROP. GAIN OVER INSTALLMENT METHOD:", &Record::AmtInstallmentGain},
    {10, 8, "INCENTIVE STOCK OPTIONS LESS MARKET VALUE:", &Record::AmtIncentiveStockOptions},
    {11, 13, "ACRS LESS REG. DEP. ON REAL PROPERTY:", &Record::AmtRealPropertyDepreciation},
    {12, 11, "AMORT LESS REG. DEP. POLLUTION CONTROL:", &Record::AmtPollutionControlAmortization},
    {13, 14, "PERCENTAGE DEPLETION LESS ADJ. COST:", &Record::AmtPercentageDepletion},
    {14, 11, "65% OIL/GAS INCOME LESS DRILLING COSTS:", &Record::AmtOilGasIncome},
    {15, 10, "MINING DEVELOPMENT COST LESS 10-YR DEP.:", &Record::AmtMiningDevelopmentCost},
    {16, 9, "COST PER. CIRC. INCREASE LESS 3-YR AMORT:", &Record::AmtCirculationCost},
    {17, 11, "RESEARCH COSTS LESS 10-YR AMORTIZATION:", &Record::AmtResearchCost},
    {18, 21, "RESERVES FOR BAD DEBT LOSSES:", &Record::AmtBadDebtReserves},
    {19, 21, "PASSIVE FARM/BUSINESS LOSSES:", &Record::AmtPassiveLosses},
    {20, 7, "APPRECIATION CHARITABLE LESS ADJUSTED COST:", &Record::AmtCharitableAppreciation},
}};

constexpr std::array<EntryField, kAmtDeductionCount> kPageTwoFields = {{
    {10, 34, "CASUALTY LOSSES:", &Record::AmtCasualtyLosses},
    {11, 34, "GAMBLING LOSSES:", &Record::AmtGamblingLosses},
    {12, 25, "CHARITABLE CONTRIBUTIONS:", &Record::AmtCharitableContributions},
    {13, 14, "MEDICAL EXPENSES LESS 10% AGI ABOVE:", &Record::AmtMedicalExpenses},
    {14, 24, "HOME INTEREST IF DEDUCTED:", &Record::AmtHomeInterest},
    {15, 25, "OTHER QUALIFIED INTEREST:", &Record::AmtOtherInterest},
    {16, 39, "ESTATE TAX:", &Record::AmtEstateTax},
    {17, 29, "TAXABLE UNPAID TRUST:", &Record::AmtUnpaidTrust},
    {18, 30, "ALCOHOL FUEL INCOME:", &Record::AmtAlcoholFuelIncome},
    {19, 25, "ALTERNATIVE TAX NET LOSS:", &Record::AmtNetLoss},
}};

// The worksheet's prompts stand on row 24; the key goes into PageCommand.
std::string Prompt(Program& p, int col, std::string_view prompt, std::string_view keys) {
  return Choose(
      p.console,
      {.row = 24, .col = col, .prompt = prompt, .keys = keys, .keep = &p.work().PageCommand});
}

enum class Next { kPageOne, kPageTwo, kReturn };

Next PageOne(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  con.WriteAt(2, 16, "ALTERNATIVE MINIMUM TAX CALCULATION (see pub. 909)");
  w.AmtReturnFlag = true;
  w.PageCommand = "";
  EntryPage page(p, kPageOneFields, kWorksheetLayout);
  for (;;) {
    con.WriteWithinRow(6, 25,
                       Picture("ADJUSTED GROSS INCOME IS:########,.##", w.tax.AdjustedGrossIncome));
    con.WriteAt(8, 4, "INPUT >>>>" + Blanks(8));
    page.DrawFields();
    page.CopyPrevious();
    page.Enter();
    p.record().AmtIncome =
        ComputeAmtIncome(w.tax.AdjustedGrossIncome, AmtPreferencesOf(p.record()));
    con.WriteAt(24, 1, Blanks(78));
    if (Prompt(p, 33, "(E)DIT  (N)EXT ", "EN") == "N") return Next::kPageTwo;
  }
}

Next PageTwo(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  con.WriteAt(22, 1, Blanks(78));
  for (int row = 8; row <= 21; ++row) con.WriteAt(row, 1, Blanks(76));
  EntryPage page(p, kPageTwoFields, kWorksheetLayout);
  for (;;) {
    page.CopyPrevious();
    con.WriteAt(10, 5, "INPUT >>>>" + Blanks(19));
    page.DrawFields();
    page.Enter();
    if (w.tax.AmtExemption < 0) w.tax.AmtExemption = 0;
    const std::string prompt = Blanks(10) + "(E)DIT  (B)ACK  (R)ETURN" + Blanks(10);
    const std::string k = Prompt(p, 20, prompt, "EBR");
    if (k == "B") {
      con.ClearScreen();
      return Next::kPageOne;
    }
    if (k == "R") {
      con.ClearScreen();
      return Next::kReturn;
    }
  }
}

}  // namespace

Place RunAmtWorksheet(Program& p) {
  Next next = Next::kPageOne;
  for (;;) {
    if (next == Next::kPageOne) next = PageOne(p);
    if (next == Next::kPageTwo) next = PageTwo(p);
    if (next == Next::kReturn) break;
  }
  // The AMT from the worksheet amounts, with the exemption the last return
  // computation left, into screen 4's AMT field.
  ComputeReturnAmt(p.data);
  return Place::kScreenFourReplay;
}

}  // namespace kesta
