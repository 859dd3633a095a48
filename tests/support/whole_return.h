// The return the sheet tests and the sheet benchmark start from: a married couple filing jointly
// with two exemptions, two salaries (the client's with 3,000 deferred), interest and itemized
// deductions above the standard amount, as screens 1 to 5 leave the record and the working items
// after the return computation. Hand-worked: total income 66,200; adjusted gross income 63,200;
// taxable income 63,200 - 6,000 - 3,800 = 53,400; joint tax 330 + 3,750 + 4,760 + 35% of 8,400 =
// 11,780 at 35%. The client's paycheck is 2,000 a month (single table), 1,000 withheld, 6 months
// left, 3,000 to prepay: 1 allowance, 20.60 more per month, 333.33 in all. The spouse's is 1,500
// every two weeks (married table), 500 withheld, 13 left, 2,000 to prepay: 9 allowances, 4.38 more,
// 115.38 in all.
#pragma once

#include "record/data.h"

namespace kesta::testing {

// The couple's paychecks as screen 5 holds them: the tax each prepays and the
// five paystub fields of each.
// Four notes for the print step, one on each of its lines.
inline void EnterFourNotes(Record& r) {
  r.NoteLine1 = "FIRST";
  r.NoteLine2 = "SECOND";
  r.NoteLine3 = "THIRD";
  r.NoteLine4 = "FOURTH";
}

inline void EnterCouplePaystubs(Record& r) {
  r.ClientPrepayText = "3000";
  r.SpousePrepayText = "2000";
  r.ClientStubIncome = "2000";
  r.ClientStubPeriods = "12";
  r.ClientStubWithheld = "1000";
  r.ClientStubRemaining = "6";
  r.ClientMaritalStatus = "S";
  r.SpouseStubIncome = "1500";
  r.SpouseStubPeriods = "26";
  r.SpouseStubWithheld = "500";
  r.SpouseStubRemaining = "13";
  r.SpouseMaritalStatus = "M";
}

inline void EnterWholeReturn(Data& d) {
  Record& r = d.record;
  Working& w = d.working;
  r.ClientName = "ANY CLIENT";
  r.AgentName = "ANY GOOD AGENT";
  r.FilingStatus = "J";
  r.ExemptionCount = "2";
  r.ClientSalary = "40000";
  r.SpouseSalary = "25000";
  r.ClientDeferredRetirement = "3000";
  r.InterestIncome = "1200";
  r.ItemizedDeductions = "6000";
  r.TotalIncome = 66200;
  r.NetTax = 11780;
  r.AmtFieldText = "0";
  w.tax.AdjustedGrossIncome = 63200;
  w.tax.ItemizedDeductionAllowed = 6000;
  w.tax.TaxableIncome = 53400;
  w.tax.RegularTax = 11780;
  w.tax.MarginalRate = 0.35f;

  EnterCouplePaystubs(r);
  r.ClientAllowances = 1;
  r.ClientExtraPerPeriod = 20.6f;
  r.ClientWithholdingPerPeriod = 333.33f;
  r.SpouseAllowances = 9;
  r.SpouseExtraPerPeriod = 4.38f;
  r.SpouseWithholdingPerPeriod = 115.38f;
}

}  // namespace kesta::testing
