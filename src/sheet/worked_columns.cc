#include "sheet/worked_columns.h"

#include "numbers/failure.h"
#include "record/persons.h"
#include "sheet/sheet_fields.h"

namespace kesta {

ColumnShared ColumnSharedOf(const Data& d) {
  return {.tax = d.working.tax,
          .paystub = d.working.paystub,
          .amtIncome = d.record.AmtIncome,
          .tentativeMinimumTax = d.record.TentativeMinimumTax,
          .columnNetTax = d.working.sheet.ColumnNetTax};
}

void StoreColumnShared(Data& d, const ColumnShared& s) {
  d.working.tax = s.tax;
  d.working.paystub = s.paystub;
  d.record.AmtIncome = s.amtIncome;
  d.record.TentativeMinimumTax = s.tentativeMinimumTax;
  d.working.sheet.ColumnNetTax = s.columnNetTax;
}

void HoldColumn(Data& d, int c, const ColumnAnswers& answers) {
  d.working.sheet.HeldAnswers[c] = answers;
}

void ForgetColumns(Data& d) { d.working.sheet.HeldAnswers = {}; }

void HoldHandedBackColumns(Data& d) {
  const Record& r = d.record;
  for (int c = 1; c <= kSheetColumns; ++c) {
    const auto answer = [&](const PersonItems& p) {
      const bool stopped = (r.*p.colAllowances)[c] == 10 && (r.*p.colOverWithheld)[c] != 0;
      return stopped ? StopAtTen::kStop : StopAtTen::kGoOn;
    };
    HoldColumn(d, c, {answer(kPersons[0]), answer(kPersons[1])});
  }
}

void WorkOutColumnsNotHeld(Data& d) {
  std::array<bool, 5> which{};
  for (int c = 1; c <= kSheetColumns; ++c) which[c] = !d.working.sheet.HeldAnswers[c];
  const ColumnsWorkedOut done = WorkOutColumnsByDisplayRule(d.record, ColumnSharedOf(d), which);
  for (int c = 1; c <= kSheetColumns; ++c) {
    if (!which[c] || (done.tooLarge && c >= done.column)) continue;
    HoldColumn(d, c, ColumnAnswers{});
  }
  if (done.tooLarge) throw Failure{FailureCode::kOverflow};
}

}  // namespace kesta
