#include "sheet/registration.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/function_keys.h"
#include "sheet/sheet_fixture.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::Session;

// Every row the copy fills from a 1040 text, restated from the registration
// table: each text gets its own value, and each row must show that value.
struct FromText {
  Row Record::*row;
  std::string Record::*text;
};
const FromText kFromTexts[] = {
    {&Record::ColClientFicaSalary, &Record::ClientSalary},
    {&Record::ColSpouseFicaSalary, &Record::SpouseSalary},
    {&Record::ColAdditionalSalary, &Record::AdditionalSalary},
    {&Record::ColInterest, &Record::InterestIncome},
    {&Record::ColDividends, &Record::DividendIncome},
    {&Record::ColIncomeSubtraction, &Record::UnaskedIncomeSubtraction},
    {&Record::ColStateTaxRefunds, &Record::StateTaxRefunds},
    {&Record::ColAlimony, &Record::AlimonyIncome},
    {&Record::ColBusinessIncome, &Record::BusinessIncome},
    {&Record::ColCapitalGains, &Record::CapitalGains},
    {&Record::ColExtraIncome, &Record::UnaskedIncomeAddition},
    {&Record::ColPensionIncome, &Record::PensionIncome},
    {&Record::ColRentsRoyalties, &Record::RentsRoyalties},
    {&Record::ColFarmIncome, &Record::FarmIncome},
    {&Record::ColOtherIncome, &Record::OtherIncome},
    {&Record::ColMovingExpense, &Record::MovingExpense},
    {&Record::ColEmployeeBusinessExpense, &Record::EmployeeBusinessExpense},
    {&Record::ColIraDeduction, &Record::IraContributions},
    {&Record::ColKeoghDeduction, &Record::KeoghContributions},
    {&Record::ColClientTsa, &Record::ClientTsaContributions},
    {&Record::ColSpouseTsa, &Record::SpouseTsaContributions},
    {&Record::ColSavingsPenalty, &Record::EarlyWithdrawalPenalty},
    {&Record::ColOtherAdjustment, &Record::UnaskedAdjustment},
    {&Record::ColClientDeferred, &Record::ClientDeferredRetirement},
    {&Record::ColSpouseDeferred, &Record::SpouseDeferredRetirement},
    {&Record::ColMiscTaxes, &Record::MiscAdditionalTaxes},
    {&Record::ColSelfEmploymentTax, &Record::SelfEmploymentTax},
    {&Record::ColMinimumTax, &Record::AmtFieldText},
    {&Record::ColRecaptureTax, &Record::RecaptureTax},
    {&Record::ColTipsTax, &Record::UnreportedTipsTax},
    {&Record::ColIraDistributionTax, &Record::IraDistributionTax},
    {&Record::ColChildCareCredit, &Record::DependentCareCredit},
    {&Record::ColElderlyCredit, &Record::ElderlyCredit},
    {&Record::ColThirdCredit, &Record::UnaskedCredit},
    {&Record::ColForeignTaxCredit, &Record::ForeignTaxCredit},
    {&Record::ColBusinessCredits, &Record::BusinessCredits},
    {&Record::ColClientTaxToPrepay, &Record::ClientPrepayText},
    {&Record::ColSpouseTaxToPrepay, &Record::SpousePrepayText},
    {&Record::ColClientPeriodSalary, &Record::ClientStubIncome},
    {&Record::ColSpousePeriodSalary, &Record::SpouseStubIncome},
    {&Record::ColClientPeriodsPerYear, &Record::ClientStubPeriods},
    {&Record::ColSpousePeriodsPerYear, &Record::SpouseStubPeriods},
    {&Record::ColClientPeriodsRemaining, &Record::ClientStubRemaining},
    {&Record::ColSpousePeriodsRemaining, &Record::SpouseStubRemaining},
    {&Record::ColClientPriorWithholding, &Record::ClientStubWithheld},
    {&Record::ColSpousePriorWithholding, &Record::SpouseStubWithheld},
};

// Rows copied from computed amounts, with the amount each test record holds.
struct FromAmount {
  const char* name;
  Row Record::*row;
  float expected;
};

void FillSources(Data& d) {
  int i = 1;
  for (const FromText& f : kFromTexts) d.record.*f.text = std::to_string(100 * i++) + ".25";
  Record& r = d.record;
  Working& w = d.working;
  w.tax.AdjustedGrossIncome = 51001;
  r.UnaskedDeduction = 51002;
  w.tax.TaxableIncome = 51003;
  w.tax.ItemizedDeductionAllowed = 51004;
  r.UnaskedCreditAmount = 7.5f;
  r.NetTax = 51006;
  r.ClientAllowances = 3;
  r.ClientExtraPerPeriod = 51008;
  r.ClientWithholdingPerPeriod = 51009;
  r.ClientOverWithheldPerPeriod = 51010;
  r.SpouseAllowances = 4;
  r.SpouseExtraPerPeriod = 51012;
  r.SpouseWithholdingPerPeriod = 51013;
  r.SpouseOverWithheldPerPeriod = 51014;
  r.TotalIncome = 51015;
  r.ClientMaritalStatus = "S";
  r.SpouseMaritalStatus = "";
  r.ExemptionCount = "2";
  w.tax.MarginalRate = 0.28f;
  // The return computation limited the credits; the copy does not.
  r.TotalCredits = 1;
}

TEST(Registration, CopiesEveryRowIntoAllFourColumns) {
  Data d;
  FillSources(d);
  d.record.ColInterest[0] = -1;
  d.record.ColStandardDeduction = {0, 11, 12, 13, 14};
  CopyReturnIntoColumns(d);
  const Record& r = d.record;
  int i = 1;
  for (const FromText& f : kFromTexts) {
    const float v = static_cast<float>(100 * i++) + 0.25f;
    for (int c = 1; c <= 4; ++c) EXPECT_EQ((r.*f.row)[c], v) << d.record.*f.text << " column " << c;
  }
  // The five credits (texts 32 to 36 of the table) and the unasked amount,
  // added in single precision: 17,008.75.
  const float credits = 3200.25f + 3300.25f + 3400.25f + 3500.25f + 3600.25f + 7.5f;
  const FromAmount amounts[] = {
      {"AGI", &Record::ColAdjustedGrossIncome, 51001},
      {"unasked deduction A", &Record::ColUnaskedDeductionA, 51002},
      {"unasked deduction B", &Record::ColUnaskedDeductionB, 51002},
      {"taxable income", &Record::ColTaxableIncome, 51003},
      {"itemized deductions", &Record::ColItemizedDeductions, 51004},
      {"unasked credit A", &Record::ColUnaskedCreditA, 7.5f},
      {"unasked credit B", &Record::ColUnaskedCreditB, 7.5f},
      {"net tax", &Record::ColNetTax, 51006},
      {"regular tax holds the net tax", &Record::ColRegularTax, 51006},
      {"client allowances", &Record::ColClientAllowances, 3},
      {"client extra", &Record::ColClientExtraPerPeriod, 51008},
      {"client total", &Record::ColClientWithholdingPerPeriod, 51009},
      {"client over", &Record::ColClientOverWithheld, 51010},
      {"spouse allowances", &Record::ColSpouseAllowances, 4},
      {"spouse extra", &Record::ColSpouseExtraPerPeriod, 51012},
      {"spouse total", &Record::ColSpouseWithholdingPerPeriod, 51013},
      {"spouse over", &Record::ColSpouseOverWithheld, 51014},
      {"total income", &Record::ColTotalIncome, 51015},
      {"zero adjustment", &Record::ColZeroAdjustment, 0},
      {"zero item", &Record::ColZeroItem, 0},
      {"two exemptions", &Record::ColExemptionAmount, 3800},
      {"bracket in percent", &Record::ColBracketPercent, 28},
      {"credits as entered", &Record::ColTotalCredits, credits},
  };
  for (const FromAmount& a : amounts) {
    for (int c = 1; c <= 4; ++c) EXPECT_EQ((r.*a.row)[c], a.expected) << a.name << " column " << c;
  }
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(r.ColClientMaritalStatus[c], "S");
    EXPECT_EQ(r.ColSpouseMaritalStatus[c], "");
  }
  // Element 0 and the rows the copy does not name are left alone.
  EXPECT_EQ(r.ColInterest[0], -1);
  EXPECT_EQ(r.ColStandardDeduction, (Row{0, 11, 12, 13, 14}));
  EXPECT_EQ(d.working.sheet.SheetColumn, 5);
}

TEST(Registration, TheWarningThenAnyKeyOverwritesTheColumnsAndOpensTheSheet) {
  Session s(KeyScript().Type("x"));
  testing::EnterWholeReturn(s.program().data);
  s.record().ColClientFicaSalary[3] = 99999;
  s.Run(Place::kRegistration);
  const std::string warning = s.WaitScreen(0);
  EXPECT_EQ(testing::ScreenRow(warning, 7).substr(14, 50),
            "WARNING    >>>>>    Registration of 1040 data will");
  EXPECT_EQ(testing::ScreenRow(warning, 9).substr(16, 45),
            "overwrite previously entered spreadsheet data");
  EXPECT_EQ(testing::ScreenRow(warning, 13).substr(26, 24), "to proceed press any key");
  EXPECT_EQ(testing::ScreenRow(warning, 17).substr(25, 27), "TO BAIL OUT - PRESS F1 NOW!");
  EXPECT_EQ(s.record().ColClientFicaSalary, (Row{0, 40000, 40000, 40000, 40000}));
  // The sheet ran its display pass and waits at the option line.
  EXPECT_EQ(s.At(2, 1, 22), "CLIENT'S GROSS SALARY.");
  EXPECT_EQ(s.At(25, 18, 16), "(P)RINT ANALYSIS");
}

TEST(Registration, FOneAtTheWarningChangesNothingAndFTwoShowsItAgain) {
  for (int f : {1, 2}) {
    Session s(KeyScript().F(f));
    ArmMenuKeys(s.program());
    testing::EnterWholeReturn(s.program().data);
    s.record().ColClientFicaSalary[3] = 99999;
    s.Run(Place::kRegistration);
    EXPECT_EQ(s.record().ColClientFicaSalary, (Row{0, 0, 0, 99999, 0})) << "F" << f;
    if (f == 2) {
      // Two waits, both at the warning.
      ASSERT_EQ(s.terminal().waits.size(), 2u);
      EXPECT_EQ(s.WaitScreen(1), s.WaitScreen(0));
    }
  }
}

}  // namespace
}  // namespace kesta
