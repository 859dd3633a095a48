// The client record: every item of the shared block that travels to and from
// the sibling programs, and of the client data file. Item names are the
// system's own. A spreadsheet row holds five elements: element 0 is not used,
// elements 1 to 4 are the four columns.
#pragma once

#include <array>
#include <string>

namespace kesta {

using Row = std::array<float, 5>;
using TextRow = std::array<std::string, 5>;

struct Record {
  // The seven single items at the head of the block.
  float FederalMenuMark = 0;
  float SuiteEntryFlag = 0;
  float SharedUnusedItem = 0;
  float PrintColumns = 0;
  std::string PrintColumnsText;
  std::string PrintPaystubAnswer;
  float ReportReturnFlag = 0;

  // The eighty spreadsheet rows, in block order.
  Row ColClientFicaSalary{};
  Row ColSpouseFicaSalary{};
  Row ColClientDeferred{};
  Row ColSpouseDeferred{};
  Row ColClientTsa{};
  Row ColSpouseTsa{};
  Row ColInterest{};
  Row ColStateTaxRefunds{};
  Row ColAlimony{};
  Row ColBusinessIncome{};
  Row ColCapitalGains{};
  Row ColExtraIncome{};
  Row ColPensionIncome{};
  Row ColRentsRoyalties{};
  Row ColTotalIncome{};
  Row ColFarmIncome{};
  Row ColOtherIncome{};
  Row ColMovingExpense{};
  Row ColEmployeeBusinessExpense{};
  Row ColIraDeduction{};
  Row ColKeoghDeduction{};
  Row ColSavingsPenalty{};
  Row ColOtherAdjustment{};
  Row ColAdjustedGrossIncome{};
  Row ColItemizedDeductions{};
  Row ColTaxableIncome{};
  Row ColRegularTax{};
  Row ColBracketPercent{};
  Row ColAdditionalSalary{};
  Row ColMiscTaxes{};
  Row ColChildCareCredit{};
  Row ColElderlyCredit{};
  Row ColThirdCredit{};
  Row ColForeignTaxCredit{};
  Row ColBusinessCredits{};
  Row ColTotalCredits{};
  Row ColSelfEmploymentTax{};
  Row ColMinimumTax{};
  Row ColRecaptureTax{};
  Row ColTipsTax{};
  Row ColIraDistributionTax{};
  Row ColClientPeriodSalary{};
  Row ColSpousePeriodSalary{};
  Row ColClientPeriodsPerYear{};
  Row ColSpousePeriodsPerYear{};
  Row ColClientPeriodsRemaining{};
  Row ColSpousePeriodsRemaining{};
  Row ColClientTaxToPrepay{};
  Row ColSpouseTaxToPrepay{};
  Row ColClientPriorWithholding{};
  Row ColSpousePriorWithholding{};
  Row ColClientAllowances{};
  Row ColSpouseAllowances{};
  Row ColClientExtraPerPeriod{};
  Row ColSpouseExtraPerPeriod{};
  Row ColClientWithholdingPerPeriod{};
  Row ColSpouseWithholdingPerPeriod{};
  TextRow ColClientMaritalStatus{};
  TextRow ColSpouseMaritalStatus{};
  Row ColClientOverWithheld{};
  Row ColSpouseOverWithheld{};
  Row ColUnusedRow62{};
  Row ColUnusedRow63{};
  Row ColUnusedRow64{};
  Row ColExemptionAmount{};
  Row ColUnusedRow66{};
  Row ColUnaskedCreditB{};
  Row ColUnaskedDeductionB{};
  Row ColUnusedRow69{};
  Row ColMonthlyTakeHome{};
  Row ColZeroAdjustment{};
  Row ColUnaskedDeductionA{};
  Row ColZeroItem{};
  Row ColTotalOtherIncome{};
  Row ColDividends{};
  Row ColIncomeSubtraction{};
  Row ColUnaskedCreditA{};
  Row ColNetTax{};
  Row ColTaxDueOrRefund{};
  Row ColStandardDeduction{};

  // The 107 single items at the tail of the block.
  std::string LastSaveDate;
  std::string NoteLine1;
  std::string NoteLine2;
  std::string NoteLine3;
  float UnaskedDeduction = 0;
  std::string ExemptionCount;
  float UnaskedCreditAmount = 0;
  std::string AgentName;
  std::string MaritalStatus;
  std::string ClientName;
  std::string FilingStatus;
  float TotalCredits = 0;
  float OtherTaxesTotalCopy = 0;
  std::string ScreenOneMark;
  float NetTax = 0;
  float NegatedCreditsTotal = 0;
  float TotalIncome = 0;
  float TotalTaxBeforeCredits = 0;
  float OtherTaxesTotal = 0;
  std::string MiscAdditionalTaxes;
  std::string ClientMaritalStatus;
  std::string SpouseMaritalStatus;
  std::string ClientSalary;
  std::string SpouseSalary;
  std::string InterestIncome;
  std::string DividendIncome;
  std::string UnaskedIncomeSubtraction;
  std::string StateTaxRefunds;
  std::string AlimonyIncome;
  std::string BusinessIncome;
  std::string CapitalGains;
  std::string UnaskedIncomeAddition;
  std::string PensionIncome;
  std::string RentsRoyalties;
  std::string FarmIncome;
  std::string OtherIncome;
  std::string MovingExpense;
  std::string EmployeeBusinessExpense;
  std::string IraContributions;
  std::string KeoghContributions;
  std::string ClientTsaContributions;
  std::string SpouseTsaContributions;
  std::string ClientDeferredRetirement;
  std::string SpouseDeferredRetirement;
  std::string EarlyWithdrawalPenalty;
  std::string UnaskedAdjustment;
  std::string ItemizedDeductions;
  std::string ScreenFourStoredTextA;
  std::string SelfEmploymentTax;
  std::string AmtFieldText;
  std::string RecaptureTax;
  std::string UnreportedTipsTax;
  std::string IraDistributionTax;
  std::string DependentCareCredit;
  std::string ElderlyCredit;
  std::string UnaskedCredit;
  std::string ScreenFourStoredTextB;
  std::string ForeignTaxCredit;
  std::string BusinessCredits;
  std::string ClientPrepayText;
  std::string SpousePrepayText;
  std::string AdditionalSalary;
  std::string ClientStubIncome;
  std::string ClientStubPeriods;
  std::string ClientStubWithheld;
  std::string ClientStubRemaining;
  std::string StubReservedText;
  std::string SpouseStubIncome;
  std::string SpouseStubPeriods;
  std::string SpouseStubWithheld;
  std::string SpouseStubRemaining;
  float ClientAllowances = 0;
  float SpouseAllowances = 0;
  float ClientExtraPerPeriod = 0;
  float SpouseExtraPerPeriod = 0;
  float ClientWithholdingPerPeriod = 0;
  float SpouseWithholdingPerPeriod = 0;
  float ClientOverWithheldPerPeriod = 0;
  float SpouseOverWithheldPerPeriod = 0;
  float ClientPeriodsLeft = 0;
  float SpousePeriodsLeft = 0;
  std::string AmtCompletedContract;
  std::string AmtInstallmentGain;
  std::string AmtIncentiveStockOptions;
  std::string AmtRealPropertyDepreciation;
  std::string AmtPollutionControlAmortization;
  std::string AmtPercentageDepletion;
  std::string AmtOilGasIncome;
  std::string AmtMiningDevelopmentCost;
  std::string AmtCirculationCost;
  std::string AmtResearchCost;
  std::string AmtBadDebtReserves;
  std::string AmtCasualtyLosses;
  std::string AmtGamblingLosses;
  std::string AmtCharitableContributions;
  std::string AmtMedicalExpenses;
  std::string AmtHomeInterest;
  std::string AmtOtherInterest;
  std::string AmtEstateTax;
  std::string AmtUnpaidTrust;
  std::string AmtAlcoholFuelIncome;
  std::string AmtNetLoss;
  std::string AmtPassiveLosses;
  std::string AmtCharitableAppreciation;
  std::string NoteLine4;
  float TentativeMinimumTax = 0;
  float AmtIncome = 0;

  // Only in the client data file: written back as last read, 0 if none was read.
  float FileReservedNumber1 = 0;
  float FileReservedNumber2 = 0;

  bool operator==(const Record&) const = default;
};

}  // namespace kesta
