#include "sheet/sheet_fields.h"

namespace kesta {

namespace {

SheetFieldEntry Field(SheetRowId id, SheetField redo) {
  const SheetRow& shown = kSheetRows[id];
  const bool text = shown.figure == Figure::kMaritalStatus;
  return {&shown,
          shown.screenRow,
          shown.screenLabel,
          text ? nullptr : shown.row,
          text ? shown.paystub->colMaritalStatus : nullptr,
          redo,
          shown.picture,
          shown.screenMark};
}

}  // namespace

const std::array<SheetFieldEntry, kSheetFieldCount> kSheetFields = {{
    Field(kRowClientFica, kClientFica),
    Field(kRowClientDeferred, kClientFica),
    Field(kRowSpouseFica, kClientDeferred),
    Field(kRowSpouseDeferred, kSpouseFica),
    Field(kRowInterest, kSpouseDeferred),
    Field(kRowBusinessIncome, kInterest),
    Field(kRowRentsRoyalties, kBusinessIncome),
    Field(kRowOtherIncome, kRentsRoyalties),
    Field(kRowIraDeduction, kOtherIncome),
    Field(kRowClientTsa, kIraDeduction),
    Field(kRowSpouseTsa, kClientTsa),
    Field(kRowItemizedDeductions, kSpouseTsa),
    Field(kRowBusinessCredits, kItemizedDeductions),
    Field(kRowSelfEmploymentTax, kBusinessCredits),
    Field(kRowClientTaxToPrepay, kSelfEmploymentTax),
    Field(kRowClientPeriodSalary, kClientTaxToPrepay),
    Field(kRowClientPeriodsPerYear, kClientPeriodSalary),
    Field(kRowClientPeriodsRemaining, kClientPeriodsPerYear),
    Field(kRowClientMaritalStatus, kClientPeriodsRemaining),
    Field(kRowClientPriorWithholding, kClientMaritalStatus),
    Field(kRowSpouseTaxToPrepay, kClientTaxToPrepay),
    Field(kRowSpousePeriodSalary, kSpouseTaxToPrepay),
    Field(kRowSpousePeriodsPerYear, kSpousePeriodSalary),
    Field(kRowSpousePeriodsRemaining, kSpousePeriodsPerYear),
    Field(kRowSpouseMaritalStatus, kSpousePeriodsRemaining),
    Field(kRowSpousePriorWithholding, kSpouseMaritalStatus),
}};

}  // namespace kesta
