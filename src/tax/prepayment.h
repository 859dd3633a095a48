// The tax prepaid through withholding on screen 5: the two persons' tax to
// prepay with what their paychecks over-withhold for the periods left, and
// that total as a percentage of the net tax.
#pragma once

#include <string>

namespace kesta {

struct PrepaymentInput {
  std::string clientPrepayText;  // ClientPrepayText, SpousePrepayText as entered
  std::string spousePrepayText;
  float clientOverWithheldPerPeriod = 0;
  float clientPeriodsLeft = 0;
  float spouseOverWithheldPerPeriod = 0;
  float spousePeriodsLeft = 0;
  float netTax = 0;  // never 0: screen 5 makes a net tax of 0 a tenth of a cent
  // The totals step (not the stub prompt's) keeps the total above 0.
  bool floorAtZero = false;
};

struct Prepayment {
  float total = 0;    // TaxPrepaidByWithholding
  float percent = 0;  // PrepaidPercent: whole percent, at most 9999
};

// A net tax of 0 stands as this much, so that the percentage can divide by it.
inline constexpr float kNetTaxFloor = 0.001f;

Prepayment ComputePrepayment(const PrepaymentInput& in);

}  // namespace kesta
