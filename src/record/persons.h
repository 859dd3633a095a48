// The two persons of the paystub blocks, the client and the spouse, as one
// table: each one's items of screen 5 (the annual amount to prepay, the
// paycheck as typed, the allowance search's results) and each one's rows of
// a sheet column. Screen 5, the sheet and the printed page take a person's
// items from here.
#pragma once

#include <array>
#include <string>

#include "record/record.h"
#include "record/working.h"

namespace kesta {

struct PersonItems {
  PaystubPerson person;
  // Screen 5.
  std::string Record::*prepayText;
  std::string Record::*stubIncome;
  std::string Record::*stubPeriods;
  std::string Record::*stubWithheld;
  std::string Record::*stubRemaining;
  std::string Record::*maritalStatus;
  float Record::*allowances;
  float Record::*extraPerPeriod;
  float Record::*withholdingPerPeriod;
  float Record::*overWithheldPerPeriod;
  float Record::*periodsLeft;
  // A sheet column.
  Row Record::*colTaxToPrepay;
  Row Record::*colPeriodSalary;
  Row Record::*colPeriodsPerYear;
  Row Record::*colPeriodsRemaining;
  TextRow Record::*colMaritalStatus;
  Row Record::*colPriorWithholding;
  Row Record::*colAllowances;
  Row Record::*colExtraPerPeriod;
  Row Record::*colWithholdingPerPeriod;
  Row Record::*colOverWithheld;
};

// In PaystubPerson order: the client, then the spouse.
inline constexpr std::array<PersonItems, 2> kPersons = {{
    {PaystubPerson::kClient,
     &Record::ClientPrepayText,
     &Record::ClientStubIncome,
     &Record::ClientStubPeriods,
     &Record::ClientStubWithheld,
     &Record::ClientStubRemaining,
     &Record::ClientMaritalStatus,
     &Record::ClientAllowances,
     &Record::ClientExtraPerPeriod,
     &Record::ClientWithholdingPerPeriod,
     &Record::ClientOverWithheldPerPeriod,
     &Record::ClientPeriodsLeft,
     &Record::ColClientTaxToPrepay,
     &Record::ColClientPeriodSalary,
     &Record::ColClientPeriodsPerYear,
     &Record::ColClientPeriodsRemaining,
     &Record::ColClientMaritalStatus,
     &Record::ColClientPriorWithholding,
     &Record::ColClientAllowances,
     &Record::ColClientExtraPerPeriod,
     &Record::ColClientWithholdingPerPeriod,
     &Record::ColClientOverWithheld},
    {PaystubPerson::kSpouse,
     &Record::SpousePrepayText,
     &Record::SpouseStubIncome,
     &Record::SpouseStubPeriods,
     &Record::SpouseStubWithheld,
     &Record::SpouseStubRemaining,
     &Record::SpouseMaritalStatus,
     &Record::SpouseAllowances,
     &Record::SpouseExtraPerPeriod,
     &Record::SpouseWithholdingPerPeriod,
     &Record::SpouseOverWithheldPerPeriod,
     &Record::SpousePeriodsLeft,
     &Record::ColSpouseTaxToPrepay,
     &Record::ColSpousePeriodSalary,
     &Record::ColSpousePeriodsPerYear,
     &Record::ColSpousePeriodsRemaining,
     &Record::ColSpouseMaritalStatus,
     &Record::ColSpousePriorWithholding,
     &Record::ColSpouseAllowances,
     &Record::ColSpouseExtraPerPeriod,
     &Record::ColSpouseWithholdingPerPeriod,
     &Record::ColSpouseOverWithheld},
}};

inline constexpr const PersonItems& PersonItemsOf(PaystubPerson who) {
  return kPersons[who == PaystubPerson::kClient ? 0 : 1];
}

}  // namespace kesta
