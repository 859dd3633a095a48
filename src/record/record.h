// The client record: every item of the shared block that travels to and from
// the sibling programs, and of the client data file. Item names are the
// system's own. A spreadsheet row holds five elements: element 0 is not used,
// elements 1 to 4 are the four columns.
//
// KESTA_RECORD_ITEMS is the one list of the record's items, in the shared
// block's order; each entry names the item's kind and the item. The record's
// members, the table of items (record/record_items.h), the block's order and
// the names the client file's layout uses are all expanded from it, so an item
// added here stands everywhere at once.
#pragma once

#include <array>
#include <string>

namespace kesta {

using Row = std::array<float, 5>;
using TextRow = std::array<std::string, 5>;

// The seven single items at the head of the block.
#define KESTA_BLOCK_HEAD_ITEMS(X)    \
  X(float, FederalMenuMark)          \
  X(float, SuiteEntryFlag)           \
  X(float, SharedUnusedItem)         \
  X(float, PrintColumns)             \
  X(std::string, PrintColumnsText)   \
  X(std::string, PrintPaystubAnswer) \
  X(float, ReportReturnFlag)

// The eighty spreadsheet rows.
#define KESTA_BLOCK_ROW_ITEMS(X)        \
  X(Row, ColClientFicaSalary)           \
  X(Row, ColSpouseFicaSalary)           \
  X(Row, ColClientDeferred)             \
  X(Row, ColSpouseDeferred)             \
  X(Row, ColClientTsa)                  \
  X(Row, ColSpouseTsa)                  \
  X(Row, ColInterest)                   \
  X(Row, ColStateTaxRefunds)            \
  X(Row, ColAlimony)                    \
  X(Row, ColBusinessIncome)             \
  X(Row, ColCapitalGains)               \
  X(Row, ColExtraIncome)                \
  X(Row, ColPensionIncome)              \
  X(Row, ColRentsRoyalties)             \
  X(Row, ColTotalIncome)                \
  X(Row, ColFarmIncome)                 \
  X(Row, ColOtherIncome)                \
  X(Row, ColMovingExpense)              \
  X(Row, ColEmployeeBusinessExpense)    \
  X(Row, ColIraDeduction)               \
  X(Row, ColKeoghDeduction)             \
  X(Row, ColSavingsPenalty)             \
  X(Row, ColOtherAdjustment)            \
  X(Row, ColAdjustedGrossIncome)        \
  X(Row, ColItemizedDeductions)         \
  X(Row, ColTaxableIncome)              \
  X(Row, ColRegularTax)                 \
  X(Row, ColBracketPercent)             \
  X(Row, ColAdditionalSalary)           \
  X(Row, ColMiscTaxes)                  \
  X(Row, ColChildCareCredit)            \
  X(Row, ColElderlyCredit)              \
  X(Row, ColThirdCredit)                \
  X(Row, ColForeignTaxCredit)           \
  X(Row, ColBusinessCredits)            \
  X(Row, ColTotalCredits)               \
  X(Row, ColSelfEmploymentTax)          \
  X(Row, ColMinimumTax)                 \
  X(Row, ColRecaptureTax)               \
  X(Row, ColTipsTax)                    \
  X(Row, ColIraDistributionTax)         \
  X(Row, ColClientPeriodSalary)         \
  X(Row, ColSpousePeriodSalary)         \
  X(Row, ColClientPeriodsPerYear)       \
  X(Row, ColSpousePeriodsPerYear)       \
  X(Row, ColClientPeriodsRemaining)     \
  X(Row, ColSpousePeriodsRemaining)     \
  X(Row, ColClientTaxToPrepay)          \
  X(Row, ColSpouseTaxToPrepay)          \
  X(Row, ColClientPriorWithholding)     \
  X(Row, ColSpousePriorWithholding)     \
  X(Row, ColClientAllowances)           \
  X(Row, ColSpouseAllowances)           \
  X(Row, ColClientExtraPerPeriod)       \
  X(Row, ColSpouseExtraPerPeriod)       \
  X(Row, ColClientWithholdingPerPeriod) \
  X(Row, ColSpouseWithholdingPerPeriod) \
  X(TextRow, ColClientMaritalStatus)    \
  X(TextRow, ColSpouseMaritalStatus)    \
  X(Row, ColClientOverWithheld)         \
  X(Row, ColSpouseOverWithheld)         \
  X(Row, ColUnusedRow62)                \
  X(Row, ColUnusedRow63)                \
  X(Row, ColUnusedRow64)                \
  X(Row, ColExemptionAmount)            \
  X(Row, ColUnusedRow66)                \
  X(Row, ColUnaskedCreditB)             \
  X(Row, ColUnaskedDeductionB)          \
  X(Row, ColUnusedRow69)                \
  X(Row, ColMonthlyTakeHome)            \
  X(Row, ColZeroAdjustment)             \
  X(Row, ColUnaskedDeductionA)          \
  X(Row, ColZeroItem)                   \
  X(Row, ColTotalOtherIncome)           \
  X(Row, ColDividends)                  \
  X(Row, ColIncomeSubtraction)          \
  X(Row, ColUnaskedCreditA)             \
  X(Row, ColNetTax)                     \
  X(Row, ColTaxDueOrRefund)             \
  X(Row, ColStandardDeduction)

// The 107 single items at the tail of the block.
#define KESTA_BLOCK_TAIL_ITEMS(X)                 \
  X(std::string, LastSaveDate)                    \
  X(std::string, NoteLine1)                       \
  X(std::string, NoteLine2)                       \
  X(std::string, NoteLine3)                       \
  X(float, UnaskedDeduction)                      \
  X(std::string, ExemptionCount)                  \
  X(float, UnaskedCreditAmount)                   \
  X(std::string, AgentName)                       \
  X(std::string, MaritalStatus)                   \
  X(std::string, ClientName)                      \
  X(std::string, FilingStatus)                    \
  X(float, TotalCredits)                          \
  X(float, OtherTaxesTotalCopy)                   \
  X(std::string, ScreenOneMark)                   \
  X(float, NetTax)                                \
  X(float, NegatedCreditsTotal)                   \
  X(float, TotalIncome)                           \
  X(float, TotalTaxBeforeCredits)                 \
  X(float, OtherTaxesTotal)                       \
  X(std::string, MiscAdditionalTaxes)             \
  X(std::string, ClientMaritalStatus)             \
  X(std::string, SpouseMaritalStatus)             \
  X(std::string, ClientSalary)                    \
  X(std::string, SpouseSalary)                    \
  X(std::string, InterestIncome)                  \
  X(std::string, DividendIncome)                  \
  X(std::string, UnaskedIncomeSubtraction)        \
  X(std::string, StateTaxRefunds)                 \
  X(std::string, AlimonyIncome)                   \
  X(std::string, BusinessIncome)                  \
  X(std::string, CapitalGains)                    \
  X(std::string, UnaskedIncomeAddition)           \
  X(std::string, PensionIncome)                   \
  X(std::string, RentsRoyalties)                  \
  X(std::string, FarmIncome)                      \
  X(std::string, OtherIncome)                     \
  X(std::string, MovingExpense)                   \
  X(std::string, EmployeeBusinessExpense)         \
  X(std::string, IraContributions)                \
  X(std::string, KeoghContributions)              \
  X(std::string, ClientTsaContributions)          \
  X(std::string, SpouseTsaContributions)          \
  X(std::string, ClientDeferredRetirement)        \
  X(std::string, SpouseDeferredRetirement)        \
  X(std::string, EarlyWithdrawalPenalty)          \
  X(std::string, UnaskedAdjustment)               \
  X(std::string, ItemizedDeductions)              \
  X(std::string, ScreenFourStoredTextA)           \
  X(std::string, SelfEmploymentTax)               \
  X(std::string, AmtFieldText)                    \
  X(std::string, RecaptureTax)                    \
  X(std::string, UnreportedTipsTax)               \
  X(std::string, IraDistributionTax)              \
  X(std::string, DependentCareCredit)             \
  X(std::string, ElderlyCredit)                   \
  X(std::string, UnaskedCredit)                   \
  X(std::string, ScreenFourStoredTextB)           \
  X(std::string, ForeignTaxCredit)                \
  X(std::string, BusinessCredits)                 \
  X(std::string, ClientPrepayText)                \
  X(std::string, SpousePrepayText)                \
  X(std::string, AdditionalSalary)                \
  X(std::string, ClientStubIncome)                \
  X(std::string, ClientStubPeriods)               \
  X(std::string, ClientStubWithheld)              \
  X(std::string, ClientStubRemaining)             \
  X(std::string, StubReservedText)                \
  X(std::string, SpouseStubIncome)                \
  X(std::string, SpouseStubPeriods)               \
  X(std::string, SpouseStubWithheld)              \
  X(std::string, SpouseStubRemaining)             \
  X(float, ClientAllowances)                      \
  X(float, SpouseAllowances)                      \
  X(float, ClientExtraPerPeriod)                  \
  X(float, SpouseExtraPerPeriod)                  \
  X(float, ClientWithholdingPerPeriod)            \
  X(float, SpouseWithholdingPerPeriod)            \
  X(float, ClientOverWithheldPerPeriod)           \
  X(float, SpouseOverWithheldPerPeriod)           \
  X(float, ClientPeriodsLeft)                     \
  X(float, SpousePeriodsLeft)                     \
  X(std::string, AmtCompletedContract)            \
  X(std::string, AmtInstallmentGain)              \
  X(std::string, AmtIncentiveStockOptions)        \
  X(std::string, AmtRealPropertyDepreciation)     \
  X(std::string, AmtPollutionControlAmortization) \
  X(std::string, AmtPercentageDepletion)          \
  X(std::string, AmtOilGasIncome)                 \
  X(std::string, AmtMiningDevelopmentCost)        \
  X(std::string, AmtCirculationCost)              \
  X(std::string, AmtResearchCost)                 \
  X(std::string, AmtBadDebtReserves)              \
  X(std::string, AmtCasualtyLosses)               \
  X(std::string, AmtGamblingLosses)               \
  X(std::string, AmtCharitableContributions)      \
  X(std::string, AmtMedicalExpenses)              \
  X(std::string, AmtHomeInterest)                 \
  X(std::string, AmtOtherInterest)                \
  X(std::string, AmtEstateTax)                    \
  X(std::string, AmtUnpaidTrust)                  \
  X(std::string, AmtAlcoholFuelIncome)            \
  X(std::string, AmtNetLoss)                      \
  X(std::string, AmtPassiveLosses)                \
  X(std::string, AmtCharitableAppreciation)       \
  X(std::string, NoteLine4)                       \
  X(float, TentativeMinimumTax)                   \
  X(float, AmtIncome)

// Only in the client data file: written back as last read, 0 if none was read.
#define KESTA_FILE_ONLY_ITEMS(X) \
  X(float, FileReservedNumber1)  \
  X(float, FileReservedNumber2)

#define KESTA_RECORD_ITEMS(X) \
  KESTA_BLOCK_HEAD_ITEMS(X)   \
  KESTA_BLOCK_ROW_ITEMS(X)    \
  KESTA_BLOCK_TAIL_ITEMS(X)   \
  KESTA_FILE_ONLY_ITEMS(X)

struct Record {
#define KESTA_RECORD_MEMBER(kind, name) kind name{};
  KESTA_RECORD_ITEMS(KESTA_RECORD_MEMBER)
#undef KESTA_RECORD_MEMBER

  bool operator==(const Record&) const = default;
};

}  // namespace kesta
