// The return computation behind screen 4: adjusted gross income, the choice
// of deduction, taxable income and the regular tax, the credits with the
// alternative minimum tax, and the net tax. Screen 4 runs the five operations
// at fixed points of its page, between the reading of its fields, so each
// operation is a step of its own.
//
// The engine is pure: each step takes the entry texts (ReturnFields) and the
// results as the earlier steps left them (ReturnState) and returns the new
// results. The Data overloads at the end are the adapter the screen calls:
// they build both structs from the record and the working items and store
// every result back, side effects included.
//
// Precision: a stored amount is a single; a parsed field value is a double.
// Each expression is formed in double from those and rounded once where it is
// stored (Single, which raises failure 6 when the result is too large). A part
// made of stored singles only is evaluated in single first, where the return
// has always done so (the taxable income before the exemptions, the second
// credit limit, the net tax before the additional taxes).
#pragma once

#include <array>
#include <string>

#include "record/data.h"
#include "tax/amt_income.h"

namespace kesta {

inline constexpr int kAdjustmentCount = 10;

// The entry texts the computation reads (and two stored inputs of the record).
struct ReturnFields {
  float totalIncome = 0;  // TotalIncome, as screen 3 stored it
  // MovingExpense, IraContributions, EmployeeBusinessExpense,
  // KeoghContributions, ClientTsaContributions, SpouseTsaContributions,
  // EarlyWithdrawalPenalty, UnaskedAdjustment, ClientDeferredRetirement,
  // SpouseDeferredRetirement: subtracted in this order.
  std::array<std::string, kAdjustmentCount> adjustments{};
  std::string filingStatus;
  std::string exemptionCount;
  std::string itemizedDeductions;
  std::string selfEmploymentTax;
  std::string miscAdditionalTaxes;
  std::string recaptureTax;
  std::string unreportedTipsTax;
  std::string iraDistributionTax;
  std::string dependentCareCredit;
  std::string elderlyCredit;
  std::string unaskedCredit;
  std::string businessCredits;
  float unaskedCreditAmount = 0;  // UnaskedCreditAmount (a number of the record)
  AmtPreferenceTexts amtPreferences{};
  AmtDeductionTexts amtDeductions{};
};

// The items the steps write; later steps read what earlier ones left. The two
// texts are fields of screen 4 that the computation rewrites.
struct ReturnState {
  float adjustedGrossIncome = 0;
  float standardDeduction = 0;
  float itemizedDeductionAllowed = 0;
  float unaskedDeduction = 0;
  float taxableIncome = 0;
  int filingStatusIndex = 0;  // kept when the status code is not one of the four
  float regularTax = 0;
  std::string regularTaxText;
  float marginalRate = 0;
  float totalCredits = 0;
  float amtIncome = 0;
  float amtExemption = 0;
  float tentativeMinimumTax = 0;
  float amtRegularTaxAfterCredits = 0;
  float alternativeMinimumTax = 0;
  std::string foreignTaxCredit;  // the field, rewritten to the regular tax above it
  std::string amtFieldText;      // the field: computed AMT text, or as the agent typed it
  int amtTextShift = 0;          // 1: the AMT field's text begins with a blank
  float otherTaxesTotal = 0;
  float totalTaxBeforeCredits = 0;
  float netTax = 0;
  float negatedCreditsTotal = 0;
};

// Screen 3's total income from the income texts of screen 2, stored in
// TotalIncome and in every column of the sheet's total income row.
void ComputeReturnTotalIncome(Record& r);

// Total income less the ten adjustments.
ReturnState ComputeAdjustedGrossIncome(const ReturnFields& f, ReturnState s);
// Standard or itemized: afterwards exactly one of the two is non-zero, and the
// standard amount wins a tie. UnaskedDeduction becomes 0.
ReturnState ChooseDeduction(const ReturnFields& f, ReturnState s);
// Taxable income (never below 0) and the regular tax with its rate, both 0
// when the schedule gives a negative tax.
ReturnState ComputeTaxableIncomeAndTax(const ReturnFields& f, ReturnState s);
// The credits limited to the tax, the AMT income and exemption, the foreign
// tax credit cut to the regular tax, and the alternative minimum tax with its
// text in the AMT field.
ReturnState ComputeCreditsAndAmt(const ReturnFields& f, ReturnState s);
// The AMT step of the credits, alone: the tentative minimum tax, the credits
// as the AMT limits them, the AMT and its text in the AMT field, from the AMT
// income, exemption, regular tax and credits as they stand (the worksheet
// runs it on its own amounts).
ReturnState ComputeReturnAmt(const ReturnFields& f, ReturnState s);
// The other taxes (the AMT field as it now stands), the second credit limit,
// the net tax, the negated credits and the 0.21 rate when an AMT is due.
ReturnState ComputeNetTax(const ReturnFields& f, ReturnState s);

// The adapter: the same five steps on the data of the run. Besides the
// results above, ComputeNetTax keeps OtherTaxesTotalCopy equal to OtherTaxesTotal.
ReturnFields ReturnFieldsOf(const Data& d);
ReturnState ReturnStateOf(const Data& d);
void StoreReturnState(const ReturnState& s, Data& d);

void ComputeAdjustedGrossIncome(Data& d);
void ChooseDeduction(Data& d);
void ComputeTaxableIncomeAndTax(Data& d);
void ComputeCreditsAndAmt(Data& d);
void ComputeReturnAmt(Data& d);
void ComputeNetTax(Data& d);

}  // namespace kesta
