#include "tax/sheet_rows.h"

#include "numbers/formats.h"

namespace kesta {

namespace {

constexpr const PersonItems* kClient = &kPersons[0];
constexpr const PersonItems* kSpouse = &kPersons[1];

constexpr char kAllowancesPicture[] = "#######   ";
constexpr char kBracketPicture[] = "###.#_%";
constexpr char kTaxDuePicture[] = "######,.##+";

// A row of the record shown in a field or a result of the screen.
constexpr SheetRow Shown(Row Record::*row, int screenRow, const char* screenLabel,
                         const char* pageLabel, const char* header,
                         const char* picture = kAmountPicture) {
  return {.row = row,
          .screenRow = screenRow,
          .screenLabel = screenLabel,
          .pageLabel = pageLabel,
          .header = header,
          .picture = picture};
}

// A row of the record the sheet works out without showing it.
constexpr SheetRow Kept(Row Record::*row, const char* header) {
  return {.row = row, .header = header, .picture = kAmountPicture};
}

// A person's rows, the tax to prepay first, on the screen rows of the
// person's block (13 to 17 for the client, 18 to 22 for the spouse).
constexpr SheetRow TaxToPrepay(const PersonItems* p, int top, const char* label, const char* header,
                               PagePart part) {
  SheetRow s = Shown(p->colTaxToPrepay, top, label, label, header);
  s.part = part;
  return s;
}
constexpr SheetRow Paystub(const PersonItems* p, Row Record::*row, int screenRow,
                           const char* screenLabel, const char* pageLabel, const char* header,
                           PagePart part, const char* picture = kAmountPicture,
                           const char* mark = nullptr) {
  SheetRow s = Shown(row, screenRow, screenLabel, pageLabel, header, picture);
  s.paystub = p;
  s.part = part;
  s.screenMark = mark;
  return s;
}

}  // namespace

constexpr std::array<SheetRow, kSheetRowCount> kSheetRows = {{
    // Rows 2 and 3: each salary's two fields and the gross salary after them.
    Shown(&Record::ColClientFicaSalary, 2, "CLIENT'S FICA SALARY..", nullptr,
          "CLIENT'S FICA SALARY"),
    Shown(&Record::ColClientDeferred, 2, "DEFERRED RETIREMENT...", nullptr,
          "CLIENT'S DEFERRED RETIREMENT"),
    {.figure = Figure::kClientGross,
     .screenRow = 2,
     .screenLabel = "CLIENT'S GROSS SALARY.",
     .pageLabel = "CLIENT'S GROSS SALARY.",
     .picture = kAmountPicture},
    Shown(&Record::ColSpouseFicaSalary, 3, "SPOUSE'S FICA SALARY..", nullptr,
          "SPOUSE'S FICA SALARY"),
    Shown(&Record::ColSpouseDeferred, 3, "DEFERRED RETIREMENT...", nullptr,
          "SPOUSE'S DEFERRED RETIREMENT"),
    {.figure = Figure::kSpouseGross,
     .screenRow = 3,
     .screenLabel = "SPOUSE'S GROSS SALARY.",
     .pageLabel = "SPOUSE'S GROSS SALARY.",
     .picture = kAmountPicture},
    // Row 4: the income fields and the total after them.
    Shown(&Record::ColInterest, 4, "INTEREST INCOME.......", nullptr, "INTEREST INCOME"),
    Shown(&Record::ColBusinessIncome, 4, "BUSINESS INCOME/LOSS..", nullptr, "BUSINESS INCOME/LOSS"),
    Shown(&Record::ColRentsRoyalties, 4, "RENTS, ROYALTIES, ETC.", nullptr,
          "RENTS, ROYALTIES, ETC."),
    Shown(&Record::ColOtherIncome, 4, "ANY OTHER INCOME......", nullptr, "ANY OTHER INCOME"),
    // Each item the total other income adds has a column of its own in the
    // table, so that the parts add up to the total; the one it subtracts
    // stands as a negative part.
    Kept(&Record::ColAdditionalSalary, "ADDITIONAL SALARY OR TIPS"),
    Kept(&Record::ColDividends, "DIVIDEND INCOME"),
    Kept(&Record::ColStateTaxRefunds, "STATE AND LOCAL TAX REFUNDS"),
    Kept(&Record::ColAlimony, "ALIMONY"),
    Kept(&Record::ColCapitalGains, "CAPITAL GAINS"),
    Kept(&Record::ColPensionIncome, "PENSIONS AND ANNUITIES"),
    Kept(&Record::ColFarmIncome, "FARM INCOME"),
    Kept(&Record::ColExtraIncome, "UNASKED INCOME ADDITION"),
    {.figure = Figure::kSubtracted,
     .row = &Record::ColIncomeSubtraction,
     .header = "UNASKED INCOME SUBTRACTION (-)",
     .picture = kAmountPicture},
    Shown(&Record::ColTotalOtherIncome, 4, "TOTAL OTHER INCOME....", "TOTAL OTHER INCOME....",
          "TOTAL OTHER INCOME"),
    Kept(&Record::ColTotalIncome, "TOTAL INCOME"),
    // Rows 5 to 9.
    Shown(&Record::ColIraDeduction, 5, "ALL IRA DEDUCTIONS....", "ALL IRA DEDUCTIONS....",
          "ALL IRA DEDUCTIONS"),
    Shown(&Record::ColClientTsa, 6, "TSA - CLIENT ONLY.....", "TSA - CLIENT ONLY.....",
          "TSA - CLIENT ONLY"),
    Shown(&Record::ColSpouseTsa, 7, "TSA - SPOUSE ONLY.....", "TSA - SPOUSE ONLY.....",
          "TSA - SPOUSE ONLY"),
    Kept(&Record::ColAdjustedGrossIncome, "ADJUSTED GROSS INCOME"),
    // Row 8 shows the deduction used, marked; the page prints both.
    {.row = &Record::ColItemizedDeductions,
     .screenRow = 8,
     .screenLabel = "ITEM/STND DEDUCTION...",
     .screenMark = "IT",
     .pageLabel = "ITEMIZED DEDUCTIONS...",
     .picture = kAmountPicture},
    // One dot shorter: the last dot of the label above stays.
    {.row = &Record::ColStandardDeduction,
     .screenRow = 8,
     .screenLabel = "ITEM/STND DEDUCTION..",
     .screenMark = "ST",
     .pageLabel = "STANDARD DEDUCTION....",
     .picture = kAmountPicture},
    {.figure = Figure::kDeductionUsed, .header = "ITEM/STND DEDUCTION", .picture = kAmountPicture},
    {.figure = Figure::kDeductionMark, .header = "ST/IT"},
    // Dollars, the number of exemptions times 1,900.
    Kept(&Record::ColExemptionAmount, "EXEMPTION AMOUNT"),
    Shown(&Record::ColTaxableIncome, 9, "NET TAXABLE INCOME....", "NET TAXABLE INCOME....",
          "NET TAXABLE INCOME"),
    // Rows 10 to 12.
    Kept(&Record::ColRegularTax, "REGULAR TAX"),
    Shown(&Record::ColBusinessCredits, 10, "BUSINESS TAX CREDITS..", "BUSINESS TAX CREDITS..",
          "BUSINESS TAX CREDITS"),
    Kept(&Record::ColTotalCredits, "TOTAL CREDITS"),
    Kept(&Record::ColMinimumTax, "ALTERNATIVE MINIMUM TAX"),
    Shown(&Record::ColSelfEmploymentTax, 11, "SELF-EMPLOYMENT TAX...", "SELF-EMPLOYMENT TAX...",
          "SELF-EMPLOYMENT TAX"),
    // Row 12 holds both, the net tax in whole dollars and the bracket after it.
    {.figure = Figure::kNetTax,
     .screenRow = 12,
     .screenLabel = "NET TAX AND BRACKET...",
     .pageLabel = "NET TAX...............",
     .header = "NET TAX",
     .picture = kAmountPicture},
    Shown(&Record::ColBracketPercent, 12, "NET TAX AND BRACKET...", "TAX BRACKET...........",
          "BRACKET %", kBracketPicture),
    // Rows 13 to 17, the client's.
    TaxToPrepay(kClient, 13, "CLIENT TAX TO PREPAY..", "CLIENT TAX TO PREPAY", PagePart::kClient),
    Paystub(kClient, kClient->colPeriodSalary, 14, "PERIOD SALARY.........",
            "PERIOD SALARY.........", "CLIENT PERIOD SALARY", PagePart::kClient),
    Paystub(kClient, kClient->colPeriodsPerYear, 15, "PERIODS IN YEAR.......", nullptr,
            "CLIENT PERIODS IN YEAR", PagePart::kClient, nullptr),
    Paystub(kClient, kClient->colPeriodsRemaining, 15, "PERIODS REMAINING.....", nullptr,
            "CLIENT PERIODS REMAINING", PagePart::kClient, nullptr),
    {.figure = Figure::kMaritalStatus,
     .paystub = kClient,
     .screenRow = 15,
     .screenLabel = "MARITAL STATUS (S/M)..",
     .part = PagePart::kClient,
     .header = "CLIENT MARITAL STATUS"},
    // One dot shorter, as the system has it.
    Paystub(kClient, kClient->colPriorWithholding, 15, "PRIOR WITHHOLDINGS...", nullptr,
            "CLIENT PRIOR WITHHOLDINGS", PagePart::kClient),
    Paystub(kClient, kClient->colAllowances, 15, "CLAIM ALLOWANCES......", "CLAIM ALLOWANCES......",
            "CLIENT ALLOWANCES", PagePart::kClient, kAllowancesPicture),
    // Row 16 shows the one of the two that the search left.
    Paystub(kClient, kClient->colExtraPerPeriod, 16, "ADD OR OVERWITHHELD...",
            "ADD PER PERIOD........", "CLIENT ADD PER PERIOD", PagePart::kClient, kAmountPicture,
            "AD"),
    Paystub(kClient, kClient->colOverWithheld, 16, "ADD OR OVERWITHHELD...",
            "OVERWITHHELD/PERIOD...", "CLIENT OVERWITHHELD PER PERIOD", PagePart::kClient,
            kAmountPicture, "OV"),
    Paystub(kClient, kClient->colWithholdingPerPeriod, 17, "FOR TOTAL WITHHOLDING.",
            "FOR TOTAL WITHHOLDING.", "CLIENT TOTAL WITHHOLDING PER PERIOD", PagePart::kClient),
    // Rows 18 to 22, the spouse's.
    TaxToPrepay(kSpouse, 18, "SPOUSE TAX TO PREPAY..", "SPOUSE TAX TO PREPAY", PagePart::kSpouse),
    Paystub(kSpouse, kSpouse->colPeriodSalary, 19, "PERIOD SALARY.........",
            "PERIOD SALARY.........", "SPOUSE PERIOD SALARY", PagePart::kSpouse),
    Paystub(kSpouse, kSpouse->colPeriodsPerYear, 20, "PERIODS IN YEAR.......", nullptr,
            "SPOUSE PERIODS IN YEAR", PagePart::kSpouse, nullptr),
    Paystub(kSpouse, kSpouse->colPeriodsRemaining, 20, "PERIODS REMAINING.....", nullptr,
            "SPOUSE PERIODS REMAINING", PagePart::kSpouse, nullptr),
    {.figure = Figure::kMaritalStatus,
     .paystub = kSpouse,
     .screenRow = 20,
     .screenLabel = "MARITAL STATUS (S/M)..",
     .part = PagePart::kSpouse,
     .header = "SPOUSE MARITAL STATUS"},
    Paystub(kSpouse, kSpouse->colPriorWithholding, 20, "PRIOR WITHHOLDINGS...", nullptr,
            "SPOUSE PRIOR WITHHOLDINGS", PagePart::kSpouse),
    Paystub(kSpouse, kSpouse->colAllowances, 20, "CLAIM ALLOWANCES......", "CLAIM ALLOWANCES......",
            "SPOUSE ALLOWANCES", PagePart::kSpouse, kAllowancesPicture),
    Paystub(kSpouse, kSpouse->colExtraPerPeriod, 21, "ADD OR OVERWITHHELD...",
            "ADD PER PERIOD........", "SPOUSE ADD PER PERIOD", PagePart::kSpouse, kAmountPicture,
            "AD"),
    Paystub(kSpouse, kSpouse->colOverWithheld, 21, "ADD OR OVERWITHHELD...",
            "OVERWITHHELD/PERIOD...", "SPOUSE OVERWITHHELD PER PERIOD", PagePart::kSpouse,
            kAmountPicture, "OV"),
    Paystub(kSpouse, kSpouse->colWithholdingPerPeriod, 22, "FOR TOTAL WITHHOLDING.",
            "FOR TOTAL WITHHOLDING.", "SPOUSE TOTAL WITHHOLDING PER PERIOD", PagePart::kSpouse),
    // Rows 23 and 24.
    {.row = &Record::ColTaxDueOrRefund,
     .screenRow = 23,
     .screenLabel = "TAX DUE(-)/REFUND(+)..",
     .pageLabel = "TAX DUE(-)/REFUND(+)..",
     .part = PagePart::kTotals,
     .header = "TAX DUE(-)/REFUND(+)",
     .picture = kTaxDuePicture},
    {.figure = Figure::kMonthlyChange,
     .screenRow = 24,
     .screenLabel = "MONTHLY INCOME CHANGE.",
     .pageLabel = "MONTHLY INCOME CHANGE.",
     .part = PagePart::kTotals,
     .header = "MONTHLY INCOME CHANGE",
     .picture = kAmountPicture},
}};

std::optional<float> SheetAmount(const SheetRow& row, const Record& r, int c,
                                 const ReturnFigures& ret) {
  if (row.paystub != nullptr && (r.*row.paystub->colTaxToPrepay)[c] <= 0) return std::nullopt;
  switch (row.figure) {
    case Figure::kRow:
      return (r.*row.row)[c];
    case Figure::kSubtracted:
      return -(r.*row.row)[c];
    case Figure::kClientGross:
      return GrossSalary(r.ColClientFicaSalary[c], r.ColClientDeferred[c]);
    case Figure::kSpouseGross:
      return GrossSalary(r.ColSpouseFicaSalary[c], r.ColSpouseDeferred[c]);
    case Figure::kDeductionUsed:
      return r.ColStandardDeduction[c] > 0 ? r.ColStandardDeduction[c] : r.ColItemizedDeductions[c];
    case Figure::kNetTax: {
      // The rows the net tax is formed from.
      ColumnRows taxes;
      taxes.regularTax = r.ColRegularTax[c];
      taxes.totalCredits = r.ColTotalCredits[c];
      taxes.minimumTax = r.ColMinimumTax[c];
      taxes.miscTaxes = r.ColMiscTaxes[c];
      taxes.selfEmploymentTax = r.ColSelfEmploymentTax[c];
      return ColumnNetTaxOf(taxes, ret);
    }
    case Figure::kMonthlyChange:
      // Against column 1, which has no amount here.
      if (c == 1) return std::nullopt;
      return Single(r.ColMonthlyTakeHome[c] - r.ColMonthlyTakeHome[1]);
    case Figure::kDeductionMark:
    case Figure::kMaritalStatus:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> SheetText(const SheetRow& row, const Record& r, int c) {
  if (row.paystub != nullptr && (r.*row.paystub->colTaxToPrepay)[c] <= 0) return std::nullopt;
  if (row.figure == Figure::kDeductionMark) return r.ColStandardDeduction[c] > 0 ? "ST" : "IT";
  if (row.figure == Figure::kMaritalStatus) return (r.*row.paystub->colMaritalStatus)[c];
  return std::nullopt;
}

}  // namespace kesta
