#include "files/client_file_layout.h"

namespace kesta {

namespace {

#define KESTA_ITEM(name) \
  BlockItem { &Record::name, #name }

// Lines A and B of a column (lines 1 to 8: A1, B1, A2, B2, ...).
constexpr BlockItem kColumnLineA[] = {
    KESTA_ITEM(ColClientFicaSalary),
    KESTA_ITEM(ColSpouseFicaSalary),
    KESTA_ITEM(ColClientDeferred),
    KESTA_ITEM(ColSpouseDeferred),
    KESTA_ITEM(ColClientTsa),
    KESTA_ITEM(ColSpouseTsa),
    KESTA_ITEM(ColInterest),
    KESTA_ITEM(ColStateTaxRefunds),
    KESTA_ITEM(ColAlimony),
    KESTA_ITEM(ColBusinessIncome),
    KESTA_ITEM(ColCapitalGains),
    KESTA_ITEM(ColExtraIncome),
    KESTA_ITEM(ColPensionIncome),
    KESTA_ITEM(ColRentsRoyalties),
    KESTA_ITEM(ColTotalIncome),
    KESTA_ITEM(ColFarmIncome),
    KESTA_ITEM(ColOtherIncome),
    KESTA_ITEM(ColMovingExpense),
    KESTA_ITEM(ColEmployeeBusinessExpense),
    KESTA_ITEM(ColIraDeduction),
    KESTA_ITEM(ColKeoghDeduction),
    KESTA_ITEM(ColSavingsPenalty),
    KESTA_ITEM(ColOtherAdjustment),
    KESTA_ITEM(ColAdjustedGrossIncome),
    KESTA_ITEM(ColItemizedDeductions),
    KESTA_ITEM(ColTaxableIncome),
    KESTA_ITEM(ColRegularTax),
    KESTA_ITEM(ColBracketPercent),
    KESTA_ITEM(ColAdditionalSalary),
    KESTA_ITEM(ColMiscTaxes),
};

constexpr BlockItem kColumnLineB[] = {
    KESTA_ITEM(ColChildCareCredit),
    KESTA_ITEM(ColElderlyCredit),
    KESTA_ITEM(ColThirdCredit),
    KESTA_ITEM(ColForeignTaxCredit),
    KESTA_ITEM(ColBusinessCredits),
    KESTA_ITEM(ColTotalCredits),
    KESTA_ITEM(ColSelfEmploymentTax),
    KESTA_ITEM(ColMinimumTax),
    KESTA_ITEM(ColRecaptureTax),
    KESTA_ITEM(ColMinimumTax),    // again
    KESTA_ITEM(ColRecaptureTax),  // again
    KESTA_ITEM(ColTipsTax),
    KESTA_ITEM(ColIraDistributionTax),
    KESTA_ITEM(ColClientPeriodSalary),
    KESTA_ITEM(ColSpousePeriodSalary),
    KESTA_ITEM(ColClientPeriodsPerYear),
    KESTA_ITEM(ColSpousePeriodsPerYear),
    KESTA_ITEM(ColClientPeriodsRemaining),
    KESTA_ITEM(ColSpousePeriodsRemaining),
    KESTA_ITEM(ColClientTaxToPrepay),
    KESTA_ITEM(ColSpouseTaxToPrepay),
    KESTA_ITEM(ColClientPriorWithholding),
    KESTA_ITEM(ColSpousePriorWithholding),
    KESTA_ITEM(ColClientAllowances),
    KESTA_ITEM(ColSpouseAllowances),
    KESTA_ITEM(ColClientExtraPerPeriod),
    KESTA_ITEM(ColSpouseExtraPerPeriod),
    KESTA_ITEM(ColClientWithholdingPerPeriod),
    KESTA_ITEM(ColSpouseWithholdingPerPeriod),
    KESTA_ITEM(OtherTaxesTotalCopy),  // not per column: the same value in every line B
};

// Lines 9 to 17: the return and the screens.
constexpr BlockItem kLine9[] = {
    KESTA_ITEM(NoteLine1),        KESTA_ITEM(NoteLine2),      KESTA_ITEM(NoteLine3),
    KESTA_ITEM(UnaskedDeduction), KESTA_ITEM(ExemptionCount), KESTA_ITEM(UnaskedCreditAmount),
    KESTA_ITEM(AgentName),
};
constexpr BlockItem kLine10[] = {
    KESTA_ITEM(MaritalStatus), KESTA_ITEM(ClientName),          KESTA_ITEM(FilingStatus),
    KESTA_ITEM(TotalCredits),  KESTA_ITEM(OtherTaxesTotalCopy), KESTA_ITEM(ScreenOneMark),
    KESTA_ITEM(NetTax),        KESTA_ITEM(NegatedCreditsTotal),
};
constexpr BlockItem kLine11[] = {
    KESTA_ITEM(TotalIncome),  KESTA_ITEM(TotalTaxBeforeCredits), KESTA_ITEM(OtherTaxesTotal),
    KESTA_ITEM(LastSaveDate), KESTA_ITEM(MiscAdditionalTaxes),
};
constexpr BlockItem kLine12[] = {
    KESTA_ITEM(ClientSalary),
    KESTA_ITEM(SpouseSalary),
    KESTA_ITEM(InterestIncome),
    KESTA_ITEM(DividendIncome),
    KESTA_ITEM(UnaskedIncomeSubtraction),
    KESTA_ITEM(StateTaxRefunds),
    KESTA_ITEM(AlimonyIncome),
    KESTA_ITEM(BusinessIncome),
};
constexpr BlockItem kLine13[] = {
    KESTA_ITEM(CapitalGains),  KESTA_ITEM(UnaskedIncomeAddition),
    KESTA_ITEM(PensionIncome), KESTA_ITEM(RentsRoyalties),
    KESTA_ITEM(FarmIncome),    KESTA_ITEM(OtherIncome),
    KESTA_ITEM(MovingExpense), KESTA_ITEM(EmployeeBusinessExpense),
};
constexpr BlockItem kLine14[] = {
    KESTA_ITEM(IraContributions),         KESTA_ITEM(KeoghContributions),
    KESTA_ITEM(ClientTsaContributions),   KESTA_ITEM(SpouseTsaContributions),
    KESTA_ITEM(ClientDeferredRetirement), KESTA_ITEM(SpouseDeferredRetirement),
    KESTA_ITEM(EarlyWithdrawalPenalty),   KESTA_ITEM(UnaskedAdjustment),
    KESTA_ITEM(ItemizedDeductions),
};
constexpr BlockItem kLine15[] = {
    KESTA_ITEM(ScreenFourStoredTextA), KESTA_ITEM(SelfEmploymentTax),
    KESTA_ITEM(AmtFieldText),          KESTA_ITEM(RecaptureTax),
    KESTA_ITEM(UnreportedTipsTax),     KESTA_ITEM(IraDistributionTax),
    KESTA_ITEM(DependentCareCredit),   KESTA_ITEM(ElderlyCredit),
    KESTA_ITEM(UnaskedCredit),
};
constexpr BlockItem kLine16[] = {
    KESTA_ITEM(ScreenFourStoredTextB), KESTA_ITEM(ForeignTaxCredit),  KESTA_ITEM(BusinessCredits),
    KESTA_ITEM(ClientPrepayText),      KESTA_ITEM(SpousePrepayText),  KESTA_ITEM(AdditionalSalary),
    KESTA_ITEM(ClientStubIncome),      KESTA_ITEM(ClientStubPeriods),
    KESTA_ITEM(MaritalStatus),  // again
};
constexpr BlockItem kLine17[] = {
    KESTA_ITEM(ClientStubWithheld),  KESTA_ITEM(ClientStubRemaining),
    KESTA_ITEM(StubReservedText),    KESTA_ITEM(SpouseStubIncome),
    KESTA_ITEM(SpouseStubPeriods),   KESTA_ITEM(SpouseStubWithheld),
    KESTA_ITEM(SpouseStubRemaining),
};

// Lines 18 to 29: three more column loops.
constexpr BlockItem kOverWithheldLine[] = {
    KESTA_ITEM(ColClientOverWithheld),
    KESTA_ITEM(ColSpouseOverWithheld),
};
constexpr BlockItem kResultLine[] = {
    KESTA_ITEM(ColMiscTaxes),  // again
    KESTA_ITEM(ColExemptionAmount), KESTA_ITEM(ColTaxDueOrRefund),
    KESTA_ITEM(ColMonthlyTakeHome), KESTA_ITEM(ColStandardDeduction),
};
constexpr BlockItem kMaritalLine[] = {
    KESTA_ITEM(ColClientMaritalStatus), KESTA_ITEM(ColSpouseMaritalStatus),
    KESTA_ITEM(ColSpouseMaritalStatus),  // again
    KESTA_ITEM(ColSpouseMaritalStatus),  // again
    KESTA_ITEM(ColSpouseMaritalStatus),  // again
};

// Lines 30 to 34: screen 5, the worksheet and the rest.
constexpr BlockItem kLine30[] = {
    KESTA_ITEM(ClientAllowances),
    KESTA_ITEM(SpouseAllowances),
    KESTA_ITEM(ClientExtraPerPeriod),
    KESTA_ITEM(SpouseExtraPerPeriod),
    KESTA_ITEM(ClientWithholdingPerPeriod),
    KESTA_ITEM(SpouseWithholdingPerPeriod),
    KESTA_ITEM(ClientOverWithheldPerPeriod),
    KESTA_ITEM(SpouseOverWithheldPerPeriod),
    KESTA_ITEM(ClientPeriodsLeft),
    KESTA_ITEM(SpousePeriodsLeft),
};
constexpr BlockItem kLine31[] = {
    KESTA_ITEM(AmtCompletedContract),
    KESTA_ITEM(AmtInstallmentGain),
    KESTA_ITEM(AmtIncentiveStockOptions),
    KESTA_ITEM(AmtRealPropertyDepreciation),
    KESTA_ITEM(AmtPollutionControlAmortization),
    KESTA_ITEM(AmtPercentageDepletion),
    KESTA_ITEM(AmtOilGasIncome),
    KESTA_ITEM(AmtMiningDevelopmentCost),
    KESTA_ITEM(AmtCirculationCost),
    KESTA_ITEM(AmtResearchCost),
};
constexpr BlockItem kLine32[] = {
    KESTA_ITEM(AmtBadDebtReserves), KESTA_ITEM(AmtCasualtyLosses),
    KESTA_ITEM(AmtGamblingLosses),  KESTA_ITEM(AmtCharitableContributions),
    KESTA_ITEM(AmtMedicalExpenses), KESTA_ITEM(AmtHomeInterest),
    KESTA_ITEM(AmtOtherInterest),   KESTA_ITEM(AmtEstateTax),
    KESTA_ITEM(AmtUnpaidTrust),     KESTA_ITEM(AmtAlcoholFuelIncome),
};
// Screen 5's results once more after the worksheet's last field; read last,
// these copies are the ones that stay.
constexpr BlockItem kLine33[] = {
    KESTA_ITEM(AmtNetLoss),
    KESTA_ITEM(SpouseAllowances),
    KESTA_ITEM(ClientExtraPerPeriod),
    KESTA_ITEM(SpouseExtraPerPeriod),
    KESTA_ITEM(ClientWithholdingPerPeriod),
    KESTA_ITEM(SpouseWithholdingPerPeriod),
    KESTA_ITEM(ClientOverWithheldPerPeriod),
    KESTA_ITEM(SpouseOverWithheldPerPeriod),
    KESTA_ITEM(ClientPeriodsLeft),
    KESTA_ITEM(SpousePeriodsLeft),
};
constexpr BlockItem kLine34[] = {
    KESTA_ITEM(NoteLine4),
    KESTA_ITEM(TentativeMinimumTax),
    KESTA_ITEM(AmtIncome),
    KESTA_ITEM(AmtPassiveLosses),
    KESTA_ITEM(AmtCharitableAppreciation),
    KESTA_ITEM(SpouseMaritalStatus),
    KESTA_ITEM(ClientMaritalStatus),
    KESTA_ITEM(FileReservedNumber1),
    KESTA_ITEM(FileReservedNumber2),
    KESTA_ITEM(FileReservedNumber2),
    KESTA_ITEM(FileReservedNumber2),
    KESTA_ITEM(FileReservedNumber2),
};

#undef KESTA_ITEM

}  // namespace

const std::array<FileLine, kClientFileLines> kClientFile = {{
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
