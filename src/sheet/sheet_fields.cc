#include "sheet/sheet_fields.h"

namespace kesta {

constexpr char kIt[] = "######,.##_I_T";

const std::array<SheetFieldEntry, kSheetFieldCount> kSheetFields = {{
    {2, "CLIENT'S FICA SALARY..", &Record::ColClientFicaSalary, nullptr, kClientFica, nullptr},
    {2, "DEFERRED RETIREMENT...", &Record::ColClientDeferred, nullptr, kClientFica, nullptr},
    {3, "SPOUSE'S FICA SALARY..", &Record::ColSpouseFicaSalary, nullptr, kClientDeferred, nullptr},
    {3, "DEFERRED RETIREMENT...", &Record::ColSpouseDeferred, nullptr, kSpouseFica, nullptr},
    {4, "INTEREST INCOME.......", &Record::ColInterest, nullptr, kSpouseDeferred, nullptr},
    {4, "BUSINESS INCOME/LOSS..", &Record::ColBusinessIncome, nullptr, kInterest, nullptr},
    {4, "RENTS, ROYALTIES, ETC.", &Record::ColRentsRoyalties, nullptr, kBusinessIncome, nullptr},
    {4, "ANY OTHER INCOME......", &Record::ColOtherIncome, nullptr, kRentsRoyalties, nullptr},
    {5, "ALL IRA DEDUCTIONS....", &Record::ColIraDeduction, nullptr, kOtherIncome, kAmount},
    {6, "TSA - CLIENT ONLY.....", &Record::ColClientTsa, nullptr, kIraDeduction, kAmount},
    {7, "TSA - SPOUSE ONLY.....", &Record::ColSpouseTsa, nullptr, kClientTsa, kAmount},
    {8, "ITEM/STND DEDUCTION...", &Record::ColItemizedDeductions, nullptr, kSpouseTsa, kIt},
    {10, "BUSINESS TAX CREDITS..", &Record::ColBusinessCredits, nullptr, kItemizedDeductions,
     kAmount},
    {11, "SELF-EMPLOYMENT TAX...", &Record::ColSelfEmploymentTax, nullptr, kBusinessCredits,
     kAmount},
    {13, "CLIENT TAX TO PREPAY..", &Record::ColClientTaxToPrepay, nullptr, kSelfEmploymentTax,
     kAmount},
    {14, "PERIOD SALARY.........", &Record::ColClientPeriodSalary, nullptr, kClientTaxToPrepay,
     kAmount},
    {15, "PERIODS IN YEAR.......", &Record::ColClientPeriodsPerYear, nullptr, kClientPeriodSalary,
     nullptr},
    {15, "PERIODS REMAINING.....", &Record::ColClientPeriodsRemaining, nullptr,
     kClientPeriodsPerYear, nullptr},
    {15, "MARITAL STATUS (S/M)..", nullptr, &Record::ColClientMaritalStatus,
     kClientPeriodsRemaining, nullptr},
    {15, "PRIOR WITHHOLDINGS...", &Record::ColClientPriorWithholding, nullptr, kClientMaritalStatus,
     kAmount},
    {18, "SPOUSE TAX TO PREPAY..", &Record::ColSpouseTaxToPrepay, nullptr, kClientTaxToPrepay,
     kAmount},
    {19, "PERIOD SALARY.........", &Record::ColSpousePeriodSalary, nullptr, kSpouseTaxToPrepay,
     kAmount},
    {20, "PERIODS IN YEAR.......", &Record::ColSpousePeriodsPerYear, nullptr, kSpousePeriodSalary,
     nullptr},
    {20, "PERIODS REMAINING.....", &Record::ColSpousePeriodsRemaining, nullptr,
     kSpousePeriodsPerYear, nullptr},
    {20, "MARITAL STATUS (S/M)..", nullptr, &Record::ColSpouseMaritalStatus,
     kSpousePeriodsRemaining, nullptr},
    {20, "PRIOR WITHHOLDINGS...", &Record::ColSpousePriorWithholding, nullptr, kSpouseMaritalStatus,
     kAmount},
}};

}  // namespace kesta
