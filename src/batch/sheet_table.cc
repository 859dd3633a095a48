#include "batch/sheet_table.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "numbers/forms.h"
#include "tax/column_rules.h"

namespace kesta {

namespace {

using Value = std::string (*)(const Record& r, int c);

template <Row Record::*row>
std::string Amount(const Record& r, int c) {
  return TableNumber((r.*row)[c]);
}

// A figure of a person's paystub, which only a positive tax to prepay has.
template <Row Record::*taxToPrepay, Row Record::*row>
std::string Paystub(const Record& r, int c) {
  return (r.*taxToPrepay)[c] > 0 ? TableNumber((r.*row)[c]) : "";
}

template <Row Record::*taxToPrepay, TextRow Record::*row>
std::string PaystubText(const Record& r, int c) {
  return (r.*taxToPrepay)[c] > 0 ? TableField((r.*row)[c]) : "";
}

// The deduction the column uses: the standard one when it has one, as row 8
// of the sheet shows it.
std::string Deduction(const Record& r, int c) {
  return TableNumber(r.ColStandardDeduction[c] > 0 ? r.ColStandardDeduction[c]
                                                   : r.ColItemizedDeductions[c]);
}

std::string DeductionMark(const Record& r, int c) {
  return r.ColStandardDeduction[c] > 0 ? "ST" : "IT";
}

std::string NetTax(const Record& r, int c) { return TableNumber(ColumnNetTaxOf(r, c)); }

std::string MonthlyChange(const Record& r, int c) {
  if (c == 1) return "";
  return TableNumber(Single(r.ColMonthlyTakeHome[c] - r.ColMonthlyTakeHome[1]));
}

struct Column {
  const char* header;
  Value value;
};

constexpr Column kColumns[] = {
    {"CLIENT'S FICA SALARY", Amount<&Record::ColClientFicaSalary>},
    {"CLIENT'S DEFERRED RETIREMENT", Amount<&Record::ColClientDeferred>},
    {"SPOUSE'S FICA SALARY", Amount<&Record::ColSpouseFicaSalary>},
    {"SPOUSE'S DEFERRED RETIREMENT", Amount<&Record::ColSpouseDeferred>},
    {"INTEREST INCOME", Amount<&Record::ColInterest>},
    {"BUSINESS INCOME/LOSS", Amount<&Record::ColBusinessIncome>},
    {"RENTS, ROYALTIES, ETC.", Amount<&Record::ColRentsRoyalties>},
    {"ANY OTHER INCOME", Amount<&Record::ColOtherIncome>},
    {"TOTAL OTHER INCOME", Amount<&Record::ColTotalOtherIncome>},
    {"TOTAL INCOME", Amount<&Record::ColTotalIncome>},
    {"ALL IRA DEDUCTIONS", Amount<&Record::ColIraDeduction>},
    {"TSA - CLIENT ONLY", Amount<&Record::ColClientTsa>},
    {"TSA - SPOUSE ONLY", Amount<&Record::ColSpouseTsa>},
    {"ADJUSTED GROSS INCOME", Amount<&Record::ColAdjustedGrossIncome>},
    {"ITEM/STND DEDUCTION", Deduction},
    {"ST/IT", DeductionMark},
    {"EXEMPTIONS", Amount<&Record::ColExemptionAmount>},
    {"NET TAXABLE INCOME", Amount<&Record::ColTaxableIncome>},
    {"REGULAR TAX", Amount<&Record::ColRegularTax>},
    {"BUSINESS TAX CREDITS", Amount<&Record::ColBusinessCredits>},
    {"TOTAL CREDITS", Amount<&Record::ColTotalCredits>},
    {"ALTERNATIVE MINIMUM TAX", Amount<&Record::ColMinimumTax>},
    {"SELF-EMPLOYMENT TAX", Amount<&Record::ColSelfEmploymentTax>},
    {"NET TAX", NetTax},
    {"BRACKET %", Amount<&Record::ColBracketPercent>},
    {"CLIENT TAX TO PREPAY", Amount<&Record::ColClientTaxToPrepay>},
    {"CLIENT PERIOD SALARY",
     Paystub<&Record::ColClientTaxToPrepay, &Record::ColClientPeriodSalary>},
    {"CLIENT PERIODS IN YEAR",
     Paystub<&Record::ColClientTaxToPrepay, &Record::ColClientPeriodsPerYear>},
    {"CLIENT PERIODS REMAINING",
     Paystub<&Record::ColClientTaxToPrepay, &Record::ColClientPeriodsRemaining>},
    {"CLIENT MARITAL STATUS",
     PaystubText<&Record::ColClientTaxToPrepay, &Record::ColClientMaritalStatus>},
    {"CLIENT PRIOR WITHHOLDINGS",
     Paystub<&Record::ColClientTaxToPrepay, &Record::ColClientPriorWithholding>},
    {"CLIENT ALLOWANCES", Paystub<&Record::ColClientTaxToPrepay, &Record::ColClientAllowances>},
    {"CLIENT ADD PER PERIOD",
     Paystub<&Record::ColClientTaxToPrepay, &Record::ColClientExtraPerPeriod>},
    {"CLIENT OVERWITHHELD PER PERIOD",
     Paystub<&Record::ColClientTaxToPrepay, &Record::ColClientOverWithheld>},
    {"CLIENT TOTAL WITHHOLDING PER PERIOD",
     Paystub<&Record::ColClientTaxToPrepay, &Record::ColClientWithholdingPerPeriod>},
    {"SPOUSE TAX TO PREPAY", Amount<&Record::ColSpouseTaxToPrepay>},
    {"SPOUSE PERIOD SALARY",
     Paystub<&Record::ColSpouseTaxToPrepay, &Record::ColSpousePeriodSalary>},
    {"SPOUSE PERIODS IN YEAR",
     Paystub<&Record::ColSpouseTaxToPrepay, &Record::ColSpousePeriodsPerYear>},
    {"SPOUSE PERIODS REMAINING",
     Paystub<&Record::ColSpouseTaxToPrepay, &Record::ColSpousePeriodsRemaining>},
    {"SPOUSE MARITAL STATUS",
     PaystubText<&Record::ColSpouseTaxToPrepay, &Record::ColSpouseMaritalStatus>},
    {"SPOUSE PRIOR WITHHOLDINGS",
     Paystub<&Record::ColSpouseTaxToPrepay, &Record::ColSpousePriorWithholding>},
    {"SPOUSE ALLOWANCES", Paystub<&Record::ColSpouseTaxToPrepay, &Record::ColSpouseAllowances>},
    {"SPOUSE ADD PER PERIOD",
     Paystub<&Record::ColSpouseTaxToPrepay, &Record::ColSpouseExtraPerPeriod>},
    {"SPOUSE OVERWITHHELD PER PERIOD",
     Paystub<&Record::ColSpouseTaxToPrepay, &Record::ColSpouseOverWithheld>},
    {"SPOUSE TOTAL WITHHOLDING PER PERIOD",
     Paystub<&Record::ColSpouseTaxToPrepay, &Record::ColSpouseWithholdingPerPeriod>},
    {"TAX DUE(-)/REFUND(+)", Amount<&Record::ColTaxDueOrRefund>},
    {"MONTHLY INCOME CHANGE", MonthlyChange},
};

constexpr const char* kFileColumns[] = {"FILE",          "CLIENT",     "AGENT",
                                        "FILING STATUS", "LAST SAVED", "COLUMN"};

}  // namespace

std::string TableField(std::string_view text) {
  // A spreadsheet program takes a cell that begins so for a formula and runs
  // it, some of them once they have trimmed the blanks in front of it: a
  // client's name or a file's must stay a text.
  std::string cell(text);
  const size_t first = cell.find_first_not_of(" \t");
  if ((!cell.empty() && std::string_view("\t\r").find(cell.front()) != std::string_view::npos) ||
      (first != std::string::npos &&
       std::string_view("=+-@").find(cell[first]) != std::string_view::npos)) {
    cell.insert(0, 1, '\'');
  }
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string TableNumber(float value) {
  if (value == 0) return "0";            // of either sign
  if (!std::isfinite(value)) return "";  // nothing stores one; never "inf" in a table
  char buf[64];
  std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

std::string SheetTableHeader() {
  std::string out;
  for (const char* name : kFileColumns) out += TableField(name) + ',';
  for (const Column& column : kColumns) {
    out += TableField(column.header);
    out += &column == std::end(kColumns) - 1 ? kTableLineEnd : ",";
  }
  return out;
}

std::string SheetTableRows(std::string_view fileName, const Record& r) {
  const std::string file = TableField(fileName) + ',' + TableField(r.ClientName) + ',' +
                           TableField(r.AgentName) + ',' + TableField(r.FilingStatus) + ',' +
                           TableField(r.LastSaveDate) + ',';
  std::string out;
  for (int c = 1; c <= 4; ++c) {
    out += file;
    out += std::to_string(c);
    for (const Column& column : kColumns) {
      out += ',';
      out += column.value(r, c);
    }
    out += kTableLineEnd;
  }
  return out;
}

}  // namespace kesta
