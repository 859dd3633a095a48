// The computation of one column of the analysis sheet, apart from its screen:
// from the column's rows, the 1040's figures the sheet reads, the shared
// results as the column finds them and the rule each person's allowance
// search goes by, every row the column works out and the shared results it
// leaves. It reads and writes nothing but its arguments and its result: the
// sheet's screen, the print step and the report program's batch modes call
// the same function, and each keeps what it needs of the result.
//
// Money is single precision; where the value of a 1040 text enters, the sum
// is formed in double precision and rounded once where it is stored.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "record/data.h"
#include "tax/amt_income.h"

namespace kesta {

// The value of a 1040 text, read once for all the columns. A text whose value
// is beyond double range fails (failure 6) where a step of the column reads
// it, as the sheet's own reading of the text would.
class TextValue {
 public:
  TextValue() = default;
  explicit TextValue(const std::string& text);
  double Get() const;

 private:
  double value_ = 0;
  bool tooLarge_ = false;
};

// The 1040's items a column reads: the filing status, the number of
// exemptions, the return's credits and the business credits in them, the
// further taxes, the additional salary and the AMT worksheet's items.
struct ReturnFigures {
  std::string filingStatus;
  TextValue exemptionCount;
  TextValue additionalSalary;
  float totalCredits = 0;  // TotalCredits, a number of the record
  TextValue businessCredits;
  TextValue miscAdditionalTaxes;
  TextValue foreignTaxCredit;
  TextValue iraDistributionTax;
  TextValue recaptureTax;
  TextValue unreportedTipsTax;
  float unaskedCreditAmount = 0;
  AmtPreferenceTexts amtPreferences{};
  std::array<TextValue, kAmtDeductionCount> amtDeductions{};
};

ReturnFigures ReturnFiguresOf(const Record& r);

// One person's rows of a column: the tax to prepay and the paycheck as
// entered, then the results of the allowance search.
struct PersonColumn {
  float taxToPrepay = 0;
  float periodSalary = 0;
  float periodsPerYear = 0;
  float periodsRemaining = 0;
  std::string maritalStatus;
  float priorWithholding = 0;
  float allowances = 0;
  float extraPerPeriod = 0;
  float withholdingPerPeriod = 0;
  float overWithheld = 0;
};

// Every row a column reads or works out, as element c of the record's rows.
struct ColumnRows {
  // Income: the fields of rows 2 to 4, the registered amounts and the totals.
  float clientFicaSalary = 0;
  float clientDeferred = 0;
  float spouseFicaSalary = 0;
  float spouseDeferred = 0;
  float interest = 0;
  float businessIncome = 0;
  float rentsRoyalties = 0;
  float otherIncome = 0;
  float additionalSalary = 0;
  float dividends = 0;
  float stateTaxRefunds = 0;
  float alimony = 0;
  float capitalGains = 0;
  float extraIncome = 0;
  float pensionIncome = 0;
  float farmIncome = 0;
  float incomeSubtraction = 0;
  float totalOtherIncome = 0;
  float totalIncome = 0;
  // Adjustments and deductions: rows 5 to 9.
  float iraDeduction = 0;
  float clientTsa = 0;
  float spouseTsa = 0;
  float movingExpense = 0;
  float employeeBusinessExpense = 0;
  float keoghDeduction = 0;
  float savingsPenalty = 0;
  float otherAdjustment = 0;
  float zeroAdjustment = 0;
  float adjustedGrossIncome = 0;
  float itemizedDeductions = 0;  // entered; 0 once the standard deduction is used
  float standardDeduction = 0;
  float exemptionAmount = 0;
  float unaskedCreditB = 0;
  float taxableIncome = 0;
  // Taxes: rows 10 to 12.
  float regularTax = 0;
  float bracketPercent = 0;
  float businessCredits = 0;
  float totalCredits = 0;
  float miscTaxes = 0;
  float minimumTax = 0;
  float selfEmploymentTax = 0;
  // Withholding: rows 13 to 24.
  PersonColumn client;
  PersonColumn spouse;
  float taxDueOrRefund = 0;
  float monthlyTakeHome = 0;

  PersonColumn& Of(PaystubPerson who) { return who == PaystubPerson::kClient ? client : spouse; }
  const PersonColumn& Of(PaystubPerson who) const {
    return who == PaystubPerson::kClient ? client : spouse;
  }
};

ColumnRows ColumnRowsOf(const Record& r, int c);
void StoreColumnRows(Record& r, int c, const ColumnRows& rows);

// The shared results a column reads as it finds them and leaves for what
// follows: the regular tax's and the AMT's (the filing status index a stray
// status code keeps is read), the allowance search's (an entry pass's search
// starts from the gap and the extra the last search left), the net tax of the
// column and the two AMT items of the record it leaves at its own values.
struct ColumnShared {
  TaxResults tax;
  PaystubState paystub;
  float amtIncome = 0;            // the record's AmtIncome
  float tentativeMinimumTax = 0;  // the record's TentativeMinimumTax
  float columnNetTax = 0;         // the sheet's ColumnNetTax
};

// How a person's allowance search goes past ten allowances. A display pass
// never asks and starts from the column's own last results; an entry pass
// starts from what the last search left and stops at ten on a "Y".
enum class SearchRule {
  kDisplayPass,
  kAskAtEleven,  // an entry pass whose answer is not given yet
  kGoOnPastTen,  // an entry pass answered "N"
  kStopAtTen,    // an entry pass answered "Y"
};

struct ColumnRules {
  SearchRule client = SearchRule::kDisplayPass;
  SearchRule spouse = SearchRule::kDisplayPass;

  SearchRule Of(PaystubPerson who) const { return who == PaystubPerson::kClient ? client : spouse; }
};

// The display pass's rule for both persons: what the sheet shows when it is
// shown.
inline constexpr ColumnRules kDisplayRule{};

// The steps of a column in the sheet's order; each is done where the sheet's
// screen does it, after the field it follows.
enum class ColumnStep {
  kStart,          // the additional salary, from the 1040 at every column start
  kTotalIncome,    // after row 4: the total other income and the total income
  kTaxableIncome,  // after row 8: the adjusted gross income, the deduction used, the taxable income
  kColumnTax,      // then the regular tax, the bracket and the AMT income and exemption
  kCreditLimits,   // at row 10: the column's credits limited by its taxes
  kColumnAmt,      // after row 10: the AMT and the net tax before the self-employment tax
  kNetTax,         // after row 11: the net tax of the column
  kClientBlock,    // the client's block: skipped without a tax to prepay, else searched
  kClientTotals,   // rows 23 and 24 after the client
  kSpouseBlock,
  kSpouseTotals,
};

inline constexpr ColumnStep kLastColumnStep = ColumnStep::kSpouseTotals;

// The field of a paystub block that a display pass stops to read, because the
// value its column holds fails the field's check.
enum class ForcedRead {
  kNone,
  kPeriodsPerYear,    // below 1
  kPeriodsRemaining,  // below 1
  kMaritalStatus,     // neither "M" nor "S" nor empty
  kPriorWithholding,  // above the tax to prepay
};

// The first field of a person's block that a display pass reads although it
// reads no field: the fields in their order, each checked as the sheet checks
// the value a column holds.
ForcedRead DisplayPassReads(const PersonColumn& b);

// Why the steps ended before the last one asked for.
enum class ColumnStop {
  kNone,
  kTooLarge,    // an amount too large to store (failure 6); those formed before it stand
  kAsks,        // the search reached an eleventh allowance: the answer is wanted
  kForcedRead,  // the display pass stops at a field of the block (see `forced`)
};

struct ColumnResult {
  ColumnRows rows;
  ColumnShared shared;
  ColumnStop stop = ColumnStop::kNone;
  // Where the steps stopped, when they stopped early: the step at which the
  // stop came. The rows and shared results of that step and the later ones are
  // as they were found, but for what the step formed before an amount too
  // large to store.
  ColumnStep stoppedAt = kLastColumnStep;
  ForcedRead forced = ForcedRead::kNone;
  // The search went on past ten allowances (a display pass's without asking):
  // the sheet's row 25 is as an "N" leaves it.
  bool passedTen = false;
};

// The steps `from` to `through` of a column, in order.
ColumnResult WorkOutColumn(const ColumnRows& rows, const ColumnShared& shared,
                           const ReturnFigures& ret, const ColumnRules& rules,
                           ColumnStep from = ColumnStep::kStart,
                           ColumnStep through = kLastColumnStep);

// Every column of the record worked out by the display pass's rule, each from
// the shared results the one before it left, as the sheet's display pass
// works them out: the figures the sheet shows when it is shown. A column
// whose pass would stop at a field keeps its later rows as they are. Returns
// the first stop that was an amount too large to store, leaving the columns
// after it as they were.
struct ColumnsWorkedOut {
  bool tooLarge = false;
  int column = 0;  // the column it stopped in
};
ColumnsWorkedOut WorkOutColumnsByDisplayRule(Record& r, ColumnShared shared,
                                             const std::array<bool, 5>& which = {false, true, true,
                                                                                 true, true});

// Figures the sheet shows without keeping them in a row.
// A person's FICA salary less the deferred retirement (failure 6 when too
// large to store).
float GrossSalary(float ficaSalary, float deferred);
// The net tax of a column from its rows (the shared ColumnNetTax of the
// column that was worked out last is this very amount).
float ColumnNetTaxOf(const ColumnRows& rows, const ReturnFigures& ret);
// The monthly pay of both earners less their monthly withholding.
float MonthlyTakeHome(const ColumnRows& rows);
// Every column's monthly take-home formed again from its rows, as the sheet's
// totals rows do after each person's part of any column.
void StoreEveryMonthlyTakeHome(Record& r);

}  // namespace kesta
