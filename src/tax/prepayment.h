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
  // The totals step raises a total of 0 or less to kPercentageTermFloor; the
  // total shown after the client's block is taken as it stands.
  bool floorAtZero = false;
};

struct Prepayment {
  float total = 0;    // TaxPrepaidByWithholding
  float percent = 0;  // PrepaidPercent: whole percent, at most 9999
};

// The least the two terms of the prepaid percentage stand at: a net tax of 0
// is raised to it so that the percentage can divide by it, and at the totals
// step so is a prepaid total of 0 or less (whole dollars show it as 0).
inline constexpr float kPercentageTermFloor = 0.001f;

Prepayment ComputePrepayment(const PrepaymentInput& in);

}  // namespace kesta
