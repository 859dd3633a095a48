#include "sheet/registration.h"

#include <variant>

#include "numbers/formats.h"
#include "sheet/worked_columns.h"
#include "tax/law.h"

namespace kesta {

namespace {

// Where a registered row takes its value from.
struct FromField {  // a 1040 entry text, read as a number
  std::string Record::*text;
};
struct FromRecord {  // a computed amount of the record, copied as it is
  float Record::*item;
};
struct FromWorking {  // a computed amount kept outside the record
  float TaxResults::*item;
};
struct Nothing {};  // a row that always starts at 0
using Source = std::variant<FromField, FromRecord, FromWorking, Nothing>;

struct Registered {
  Row Record::*row;
  Source from;
};

// Every registered amount row but the four computed below the table (the
// bracket, the exemption amount and the total credits) and the two marital
// status rows.
const Registered kRegistered[] = {
    {&Record::ColClientFicaSalary, FromField{&Record::ClientSalary}},
    {&Record::ColSpouseFicaSalary, FromField{&Record::SpouseSalary}},
    {&Record::ColAdditionalSalary, FromField{&Record::AdditionalSalary}},
    {&Record::ColInterest, FromField{&Record::InterestIncome}},
    {&Record::ColDividends, FromField{&Record::DividendIncome}},
    {&Record::ColIncomeSubtraction, FromField{&Record::UnaskedIncomeSubtraction}},
    {&Record::ColStateTaxRefunds, FromField{&Record::StateTaxRefunds}},
    {&Record::ColAlimony, FromField{&Record::AlimonyIncome}},
    {&Record::ColBusinessIncome, FromField{&Record::BusinessIncome}},
    {&Record::ColCapitalGains, FromField{&Record::CapitalGains}},
    {&Record::ColExtraIncome, FromField{&Record::UnaskedIncomeAddition}},
    {&Record::ColPensionIncome, FromField{&Record::PensionIncome}},
    {&Record::ColRentsRoyalties, FromField{&Record::RentsRoyalties}},
    {&Record::ColFarmIncome, FromField{&Record::FarmIncome}},
    {&Record::ColOtherIncome, FromField{&Record::OtherIncome}},
    {&Record::ColMovingExpense, FromField{&Record::MovingExpense}},
    {&Record::ColEmployeeBusinessExpense, FromField{&Record::EmployeeBusinessExpense}},
    {&Record::ColIraDeduction, FromField{&Record::IraContributions}},
    {&Record::ColZeroAdjustment, Nothing{}},
    {&Record::ColKeoghDeduction, FromField{&Record::KeoghContributions}},
    {&Record::ColClientTsa, FromField{&Record::ClientTsaContributions}},
    {&Record::ColSpouseTsa, FromField{&Record::SpouseTsaContributions}},
    {&Record::ColZeroItem, Nothing{}},
    {&Record::ColSavingsPenalty, FromField{&Record::EarlyWithdrawalPenalty}},
    {&Record::ColOtherAdjustment, FromField{&Record::UnaskedAdjustment}},
    {&Record::ColAdjustedGrossIncome, FromWorking{&TaxResults::AdjustedGrossIncome}},
    {&Record::ColClientDeferred, FromField{&Record::ClientDeferredRetirement}},
    {&Record::ColSpouseDeferred, FromField{&Record::SpouseDeferredRetirement}},
    {&Record::ColMiscTaxes, FromField{&Record::MiscAdditionalTaxes}},
    {&Record::ColUnaskedDeductionA, FromRecord{&Record::UnaskedDeduction}},
    {&Record::ColTaxableIncome, FromWorking{&TaxResults::TaxableIncome}},
    {&Record::ColSelfEmploymentTax, FromField{&Record::SelfEmploymentTax}},
    {&Record::ColMinimumTax, FromField{&Record::AmtFieldText}},
    // 0 when the return preferred the standard deduction.
    {&Record::ColItemizedDeductions, FromWorking{&TaxResults::ItemizedDeductionAllowed}},
    {&Record::ColRecaptureTax, FromField{&Record::RecaptureTax}},
    {&Record::ColTipsTax, FromField{&Record::UnreportedTipsTax}},
    {&Record::ColIraDistributionTax, FromField{&Record::IraDistributionTax}},
    {&Record::ColChildCareCredit, FromField{&Record::DependentCareCredit}},
    {&Record::ColElderlyCredit, FromField{&Record::ElderlyCredit}},
    {&Record::ColThirdCredit, FromField{&Record::UnaskedCredit}},
    {&Record::ColUnaskedCreditA, FromRecord{&Record::UnaskedCreditAmount}},
    {&Record::ColForeignTaxCredit, FromField{&Record::ForeignTaxCredit}},
    {&Record::ColBusinessCredits, FromField{&Record::BusinessCredits}},
    {&Record::ColNetTax, FromRecord{&Record::NetTax}},
    {&Record::ColClientTaxToPrepay, FromField{&Record::ClientPrepayText}},
    {&Record::ColSpouseTaxToPrepay, FromField{&Record::SpousePrepayText}},
    {&Record::ColClientPeriodSalary, FromField{&Record::ClientStubIncome}},
    {&Record::ColSpousePeriodSalary, FromField{&Record::SpouseStubIncome}},
    {&Record::ColClientPeriodsPerYear, FromField{&Record::ClientStubPeriods}},
    {&Record::ColSpousePeriodsPerYear, FromField{&Record::SpouseStubPeriods}},
    {&Record::ColClientPeriodsRemaining, FromField{&Record::ClientStubRemaining}},
    {&Record::ColSpousePeriodsRemaining, FromField{&Record::SpouseStubRemaining}},
    {&Record::ColClientPriorWithholding, FromField{&Record::ClientStubWithheld}},
    {&Record::ColSpousePriorWithholding, FromField{&Record::SpouseStubWithheld}},
    {&Record::ColClientAllowances, FromRecord{&Record::ClientAllowances}},
    {&Record::ColClientExtraPerPeriod, FromRecord{&Record::ClientExtraPerPeriod}},
    {&Record::ColClientWithholdingPerPeriod, FromRecord{&Record::ClientWithholdingPerPeriod}},
    {&Record::ColClientOverWithheld, FromRecord{&Record::ClientOverWithheldPerPeriod}},
    {&Record::ColSpouseAllowances, FromRecord{&Record::SpouseAllowances}},
    {&Record::ColSpouseExtraPerPeriod, FromRecord{&Record::SpouseExtraPerPeriod}},
    {&Record::ColSpouseWithholdingPerPeriod, FromRecord{&Record::SpouseWithholdingPerPeriod}},
    {&Record::ColSpouseOverWithheld, FromRecord{&Record::SpouseOverWithheldPerPeriod}},
    {&Record::ColUnaskedDeductionB, FromRecord{&Record::UnaskedDeduction}},
    {&Record::ColTotalIncome, FromRecord{&Record::TotalIncome}},
    {&Record::ColUnaskedCreditB, FromRecord{&Record::UnaskedCreditAmount}},
    // The net tax of the return stands in for the column's tax until the sheet
    // computes it.
    {&Record::ColRegularTax, FromRecord{&Record::NetTax}},
};

float ValueOf(const Data& d, const Source& from) {
  struct Visit {
    const Data& d;
    float operator()(const FromField& f) const { return Single(ParseNumber(d.record.*f.text)); }
    float operator()(const FromRecord& f) const { return d.record.*f.item; }
    float operator()(const FromWorking& f) const { return d.working.tax.*f.item; }
    float operator()(const Nothing&) const { return 0; }
  };
  return std::visit(Visit{d}, from);
}

}  // namespace

void CopyReturnIntoColumns(Data& d) {
  Record& r = d.record;
  const Working& w = d.working;
  // The columns hold the 1040's figures, not the sheet's, until a pass goes
  // over each.
  ForgetColumns(d);
  // The sheet's column runs with the copy, so a copy stopped by a value too
  // large to store leaves it at the column it stopped in.
  int& c = d.working.sheet.SheetColumn;
  for (c = 1; c <= 4; ++c) {
    for (const Registered& reg : kRegistered) (r.*reg.row)[c] = ValueOf(d, reg.from);
    // The effective bracket of the return, in percent.
    r.ColBracketPercent[c] = Single(w.tax.MarginalRate * 100.0f);
    r.ColExemptionAmount[c] = Single(ParseNumber(r.ExemptionCount) * kExemptionAmount);
    r.ColClientMaritalStatus[c] = r.ClientMaritalStatus;
    r.ColSpouseMaritalStatus[c] = r.SpouseMaritalStatus;
    // The credits as entered, without the limits of the return computation.
    r.ColTotalCredits[c] =
        Single(r.ColChildCareCredit[c] + r.ColElderlyCredit[c] + r.ColThirdCredit[c] +
               r.ColForeignTaxCredit[c] + r.ColBusinessCredits[c] + r.UnaskedCreditAmount);
  }
}

Place RegisterReturnData(Program& p) {
  Console& con = p.console;
  con.ClearScreen();
  con.WriteAt(7, 15, "WARNING    >>>>>    Registration of 1040 data will");
  con.WriteAt(9, 17, "overwrite previously entered spreadsheet data");
  con.WriteAt(13, 27, "to proceed press any key");
  con.WriteAt(17, 26, "TO BAIL OUT - PRESS F1 NOW!");
  // Any key goes on; F1 and F2 leave through their handlers.
  con.WaitKey();
  con.ClearScreen();
  CopyReturnIntoColumns(p.data);
  return Place::kSpreadsheet;
}

}  // namespace kesta
