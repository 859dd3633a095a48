#include "entry/screen_three.h"

#include "framework/page_prompt.h"
#include "numbers/formats.h"
#include "tax/law.h"
#include "tax/return_computation.h"

namespace kesta {

namespace {

constexpr EntryField kFields[] = {
    {5, 42, "MOVING EXPENSE: ", &Record::MovingExpense},
    {6, 22, "COMBINED EMPLOYEE BUSINESS EXPENSE: ", &Record::EmployeeBusinessExpense},
    {7, 30, "COMBINED IRA CONTRIBUTIONS:*", &Record::IraContributions},
    {8, 18, "COMBINED KEOGH CONTRIBUTIONS (H.R. 10): ", &Record::KeoghContributions},
    {9, 27, "CLIENT'S CONTRIBUTIONS TO TSA:*", &Record::ClientTsaContributions},
    {10, 27, "SPOUSE'S CONTRIBUTIONS TO TSA:*", &Record::SpouseTsaContributions},
    {11, 4, "DEFERRED RETIREMENT FROM CLIENT'S TOTAL GROSS SALARY:*",
     &Record::ClientDeferredRetirement},
    {12, 4, "DEFERRED RETIREMENT FROM SPOUSE'S TOTAL GROSS SALARY:*",
     &Record::SpouseDeferredRetirement},
    {13, 16, "PENALTIES ON EARLY WITHDRAWAL OF SAVINGS: ", &Record::EarlyWithdrawalPenalty},
};
constexpr size_t kIra = 2;

constexpr PagePrompt kPrompt{.next = {.to = Place::kScreenFour, .clear = true},
                             .back = {.to = Place::kScreenTwo, .clear = true}};

}  // namespace

std::span<const EntryField> ScreenThreeFields() { return kFields; }

Place ShowScreenThree(Program& p) {
  Console& con = p.console;
  Record& r = p.record();
  EntryPage page(p, kFields);
  page.check = [&](size_t i) {
    if (i != kIra || ParseNumber(r.IraContributions) <= kIraLimit) return true;
    con.Bell();
    return false;
  };
  for (;;) {
    ComputeReturnTotalIncome(r);
    con.WriteAt(3, 19, "DATA ENTRY SCREEN 3 - INCOME ADJUSTMENTS", true);
    con.WriteAt(22, 1, Blanks(78));
    page.CopyPrevious();
    page.DrawFields();
    con.WriteAt(16, 23, "<<<DEFERRED AMOUNTS DO NOT SHOW ON 1040>>>" + Blanks(12));
    con.WriteAt(19, 18, "REMEMBER - YOU MAY USE (R) TO REDO LAST INPUT !", true);
    page.Enter();
    if (std::optional<Place> to = AskPageExit(p, kPrompt)) return *to;
  }
}

}  // namespace kesta
