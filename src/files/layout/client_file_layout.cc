#include "files/layout/client_file_layout.h"

namespace kesta {

namespace {

// The items by their ids from the record's list.
using enum ItemId;

// Lines A and B of a column (lines 1 to 8: A1, B1, A2, B2, ...).
constexpr ItemId kColumnLineA[] = {
    kColClientFicaSalary,
    kColSpouseFicaSalary,
    kColClientDeferred,
    kColSpouseDeferred,
    kColClientTsa,
    kColSpouseTsa,
    kColInterest,
    kColStateTaxRefunds,
    kColAlimony,
    kColBusinessIncome,
    kColCapitalGains,
    kColExtraIncome,
    kColPensionIncome,
    kColRentsRoyalties,
    kColTotalIncome,
    kColFarmIncome,
    kColOtherIncome,
    kColMovingExpense,
    kColEmployeeBusinessExpense,
    kColIraDeduction,
    kColKeoghDeduction,
    kColSavingsPenalty,
    kColOtherAdjustment,
    kColAdjustedGrossIncome,
    kColItemizedDeductions,
    kColTaxableIncome,
    kColRegularTax,
    kColBracketPercent,
    kColAdditionalSalary,
    kColMiscTaxes,
};

constexpr ItemId kColumnLineB[] = {
    kColChildCareCredit,
    kColElderlyCredit,
    kColThirdCredit,
    kColForeignTaxCredit,
    kColBusinessCredits,
    kColTotalCredits,
    kColSelfEmploymentTax,
    kColMinimumTax,
    kColRecaptureTax,
    kColMinimumTax,    // again
    kColRecaptureTax,  // again
    kColTipsTax,
    kColIraDistributionTax,
    kColClientPeriodSalary,
    kColSpousePeriodSalary,
    kColClientPeriodsPerYear,
    kColSpousePeriodsPerYear,
    kColClientPeriodsRemaining,
    kColSpousePeriodsRemaining,
    kColClientTaxToPrepay,
    kColSpouseTaxToPrepay,
    kColClientPriorWithholding,
    kColSpousePriorWithholding,
    kColClientAllowances,
    kColSpouseAllowances,
    kColClientExtraPerPeriod,
    kColSpouseExtraPerPeriod,
    kColClientWithholdingPerPeriod,
    kColSpouseWithholdingPerPeriod,
    kOtherTaxesTotalCopy,  // not per column: the same value in every line B
};

// Lines 9 to 17: the return and the screens.
constexpr ItemId kLine9[] = {
    kNoteLine1,      kNoteLine2,           kNoteLine3, kUnaskedDeduction,
    kExemptionCount, kUnaskedCreditAmount, kAgentName,
};
constexpr ItemId kLine10[] = {
    kMaritalStatus,       kClientName,    kFilingStatus, kTotalCredits,
    kOtherTaxesTotalCopy, kScreenOneMark, kNetTax,       kNegatedCreditsTotal,
};
constexpr ItemId kLine11[] = {
    kTotalIncome, kTotalTaxBeforeCredits, kOtherTaxesTotal, kLastSaveDate, kMiscAdditionalTaxes,
};
constexpr ItemId kLine12[] = {
    kClientSalary,    kSpouseSalary,  kInterestIncome, kDividendIncome, kUnaskedIncomeSubtraction,
    kStateTaxRefunds, kAlimonyIncome, kBusinessIncome,
};
constexpr ItemId kLine13[] = {
    kCapitalGains, kUnaskedIncomeAddition, kPensionIncome, kRentsRoyalties,
    kFarmIncome,   kOtherIncome,           kMovingExpense, kEmployeeBusinessExpense,
};
constexpr ItemId kLine14[] = {
    kIraContributions,       kKeoghContributions,       kClientTsaContributions,
    kSpouseTsaContributions, kClientDeferredRetirement, kSpouseDeferredRetirement,
    kEarlyWithdrawalPenalty, kUnaskedAdjustment,        kItemizedDeductions,
};
constexpr ItemId kLine15[] = {
    kScreenFourStoredTextA, kSelfEmploymentTax, kAmtFieldText,
    kRecaptureTax,          kUnreportedTipsTax, kIraDistributionTax,
    kDependentCareCredit,   kElderlyCredit,     kUnaskedCredit,
};
constexpr ItemId kLine16[] = {
    kScreenFourStoredTextB, kForeignTaxCredit, kBusinessCredits,  kClientPrepayText,
    kSpousePrepayText,      kAdditionalSalary, kClientStubIncome, kClientStubPeriods,
    kMaritalStatus,  // again
};
constexpr ItemId kLine17[] = {
    kClientStubWithheld, kClientStubRemaining, kStubReservedText,    kSpouseStubIncome,
    kSpouseStubPeriods,  kSpouseStubWithheld,  kSpouseStubRemaining,
};

// Lines 18 to 29: three more column loops.
constexpr ItemId kOverWithheldLine[] = {
    kColClientOverWithheld,
    kColSpouseOverWithheld,
};
constexpr ItemId kResultLine[] = {
    kColMiscTaxes,  // again
    kColExemptionAmount, kColTaxDueOrRefund, kColMonthlyTakeHome, kColStandardDeduction,
};
constexpr ItemId kMaritalLine[] = {
    kColClientMaritalStatus, kColSpouseMaritalStatus,
    kColSpouseMaritalStatus,  // again
    kColSpouseMaritalStatus,  // again
    kColSpouseMaritalStatus,  // again
};

// Lines 30 to 34: screen 5, the worksheet and the rest.
constexpr ItemId kLine30[] = {
    kClientAllowances,
    kSpouseAllowances,
    kClientExtraPerPeriod,
    kSpouseExtraPerPeriod,
    kClientWithholdingPerPeriod,
    kSpouseWithholdingPerPeriod,
    kClientOverWithheldPerPeriod,
    kSpouseOverWithheldPerPeriod,
    kClientPeriodsLeft,
    kSpousePeriodsLeft,
};
constexpr ItemId kLine31[] = {
    kAmtCompletedContract,
    kAmtInstallmentGain,
    kAmtIncentiveStockOptions,
    kAmtRealPropertyDepreciation,
    kAmtPollutionControlAmortization,
    kAmtPercentageDepletion,
    kAmtOilGasIncome,
    kAmtMiningDevelopmentCost,
    kAmtCirculationCost,
    kAmtResearchCost,
};
constexpr ItemId kLine32[] = {
    kAmtBadDebtReserves, kAmtCasualtyLosses,    kAmtGamblingLosses, kAmtCharitableContributions,
    kAmtMedicalExpenses, kAmtHomeInterest,      kAmtOtherInterest,  kAmtEstateTax,
    kAmtUnpaidTrust,     kAmtAlcoholFuelIncome,
};
// Screen 5's results once more after the worksheet's last field; read last,
// these copies are the ones that stay.
constexpr ItemId kLine33[] = {
    kAmtNetLoss,
    kSpouseAllowances,
    kClientExtraPerPeriod,
    kSpouseExtraPerPeriod,
    kClientWithholdingPerPeriod,
    kSpouseWithholdingPerPeriod,
    kClientOverWithheldPerPeriod,
    kSpouseOverWithheldPerPeriod,
    kClientPeriodsLeft,
    kSpousePeriodsLeft,
};
constexpr ItemId kLine34[] = {
    kNoteLine4,           kTentativeMinimumTax,       kAmtIncome,
    kAmtPassiveLosses,    kAmtCharitableAppreciation, kSpouseMaritalStatus,
    kClientMaritalStatus, kFileReservedNumber1,       kFileReservedNumber2,
    kFileReservedNumber2, kFileReservedNumber2,       kFileReservedNumber2,
};

}  // namespace

const std::array<FileLine, kClientFileLines> kClientFileLayout = {{
    {kColumnLineA, 1},      {kColumnLineB, 1},      {kColumnLineA, 2},
    {kColumnLineB, 2},      {kColumnLineA, 3},      {kColumnLineB, 3},
    {kColumnLineA, 4},      {kColumnLineB, 4},      {kLine9, 0},
    {kLine10, 0},           {kLine11, 0},           {kLine12, 0},
    {kLine13, 0},           {kLine14, 0},           {kLine15, 0},
    {kLine16, 0},           {kLine17, 0},           {kOverWithheldLine, 1},
    {kOverWithheldLine, 2}, {kOverWithheldLine, 3}, {kOverWithheldLine, 4},
    {kResultLine, 1},       {kResultLine, 2},       {kResultLine, 3},
    {kResultLine, 4},       {kMaritalLine, 1},      {kMaritalLine, 2},
    {kMaritalLine, 3},      {kMaritalLine, 4},      {kLine30, 0},
    {kLine31, 0},           {kLine32, 0},           {kLine33, 0},
    {kLine34, 0},
}};

}  // namespace kesta
