#include "tax/amt_income.h"

#include "numbers/formats.h"

namespace kesta {

const std::array<std::string Record::*, kAmtPreferenceCount> kAmtPreferenceItems = {
    &Record::AmtCompletedContract,
    &Record::AmtInstallmentGain,
    &Record::AmtIncentiveStockOptions,
    &Record::AmtRealPropertyDepreciation,
    &Record::AmtPollutionControlAmortization,
    &Record::AmtPercentageDepletion,
    &Record::AmtOilGasIncome,
    &Record::AmtMiningDevelopmentCost,
    &Record::AmtCirculationCost,
    &Record::AmtResearchCost,
    &Record::AmtBadDebtReserves,
    &Record::AmtPassiveLosses,
    &Record::AmtCharitableAppreciation,
};

const std::array<std::string Record::*, kAmtDeductionCount> kAmtDeductionItems = {
    &Record::AmtCasualtyLosses,  &Record::AmtGamblingLosses, &Record::AmtCharitableContributions,
    &Record::AmtMedicalExpenses, &Record::AmtHomeInterest,   &Record::AmtOtherInterest,
    &Record::AmtEstateTax,       &Record::AmtUnpaidTrust,    &Record::AmtAlcoholFuelIncome,
    &Record::AmtNetLoss,
};

AmtPreferenceTexts AmtPreferencesOf(const Record& r) {
  AmtPreferenceTexts t;
  for (int i = 0; i < kAmtPreferenceCount; ++i) t[i] = r.*kAmtPreferenceItems[i];
  return t;
}

AmtDeductionTexts AmtDeductionsOf(const Record& r) {
  AmtDeductionTexts t;
  for (int i = 0; i < kAmtDeductionCount; ++i) t[i] = r.*kAmtDeductionItems[i];
  return t;
}

float ComputeAmtIncome(float adjustedGrossIncome, const AmtPreferenceTexts& preferences) {
  // The worksheet adds its first page in two statements, each stored.
  constexpr int kFirstStage = 5;
  double sum = adjustedGrossIncome;
  for (int i = 0; i < kFirstStage; ++i) sum += ParseNumber(preferences[i]);
  const float firstStage = Single(sum);
  sum = firstStage;
  for (int i = kFirstStage; i < kAmtPreferenceCount; ++i) sum += ParseNumber(preferences[i]);
  return Single(sum);
}

std::array<double, kAmtDeductionCount> AmtDeductionValues(const AmtDeductionTexts& deductions) {
  std::array<double, kAmtDeductionCount> v{};
  for (int i = 0; i < kAmtDeductionCount; ++i) v[i] = ParseNumber(deductions[i]);
  return v;
}

}  // namespace kesta
