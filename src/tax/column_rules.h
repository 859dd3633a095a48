// The computations of one column of the analysis sheet, apart from its screen:
// each function is a step of the column and reads and writes the column's
// arrays (and the shared tax items) as the sheet does between its fields.
// Money is single precision; where the value of a 1040 text enters, the sum is
// formed in double precision and rounded once where it is stored.
#pragma once

#include <string>

#include "record/data.h"

namespace kesta {

// Row 4: the total other income, then the total income.
void ComputeColumnTotalIncome(Record& r, int c);

// After row 8: the adjusted gross income, the deduction used (exactly one of
// the itemized and the standard amount stays), the taxable income (never
// below 0), the exemption amount and the unasked credit copy.
void ComputeTaxableIncome(Record& r, int c);

// Before row 10: the regular tax of the column's taxable income (TaxableIncome,
// RegularTax, MarginalRate, with a tax of 0 or less stored as 0 at a rate of
// 0.0001), the AMT income and exemption, ColRegularTax and ColBracketPercent.
void ComputeColumnTax(Data& d, int c);

// After row 10: the 1040's credits with the column's business credits in
// place of the 1040's, limited by the column's taxes.
void LimitColumnCredits(Record& r, int c);

// After row 10: the tentative minimum tax, the second credit limit, the AMT
// of the column, the credits raised to 0, the net tax before the
// self-employment tax (in ColumnNetTax) and the 21 percent bracket when an AMT
// is due. TentativeMinimumTax ends with its second value (the column's
// adjusted gross income at 21 percent plus its miscellaneous taxes).
void ComputeColumnAmt(Data& d, int c);

// After row 11: ColumnNetTax = the column's taxes with its self-employment tax,
// never below 0 (computed afresh, so a pass through row 11 again counts it once).
void AddSelfEmploymentTax(Data& d, int c);

// The net tax of a column as the sheet last computed it, from the stored rows
// and the 1040 texts alone (the report program has no ColumnNetTax).
float NetTaxBeforeSelfEmployment(const Record& r, int c);
float NetTaxWithSelfEmployment(const Record& r, int c, float before);
float ColumnNetTaxOf(const Record& r, int c);

// Rows 23 and 24: the tax due (negative) or refund of column c against its
// net tax, and the monthly take-home pay of every column.
void ComputeTaxDueOrRefund(Record& r, int c, float columnNetTax);
void ComputeMonthlyTakeHome(Record& r);

}  // namespace kesta
