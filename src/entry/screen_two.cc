#include "entry/screen_two.h"

#include "framework/page_prompt.h"
#include "numbers/formats.h"

namespace kesta {

namespace {

// Labels ending in "*" are amounts the spreadsheet also lets the agent change
// per column.
constexpr EntryField kFields[] = {
    {5, 1, "  CLIENT'S TOTAL FICA SALARY INCLUDING DEFERRED AMOUNTS:*", &Record::ClientSalary},
    {6, 1, "  SPOUSE'S TOTAL FICA SALARY INCLUDING DEFERRED AMOUNTS:*", &Record::SpouseSalary},
    {7, 31, "ADDITIONAL SALARY OR TIPS: ", &Record::AdditionalSalary},
    {8, 41, "INTEREST INCOME:*", &Record::InterestIncome},
    {9, 35, "TOTAL DIVIDEND INCOME: ", &Record::DividendIncome},
    {10, 29, "STATE AND LOCAL TAX REFUNDS: ", &Record::StateTaxRefunds},
    {11, 13, "INCOME (+) FROM ALIMONY OR ALIMONY PAID (-): ", &Record::AlimonyIncome},
    {12, 28, "BUSINESS INCOME (SCHEDULE C):*", &Record::BusinessIncome},
    {13, 7, "  ALL CAPITAL GAINS - NO 60% REDUCTION AFTER 1986:*", &Record::CapitalGains},
    {14, 1, "  TAXABLE PORTION OF IRA'S, ANNUITIES, OR OTHER PENSION: ", &Record::PensionIncome},
    {15, 1, "  RENTS, ROYALTIES, PARTNERSHIPS, ESTATES, TRUSTS, ETC.:*", &Record::RentsRoyalties},
    {16, 45, "FARM INCOME: ", &Record::FarmIncome},
    {17, 40, "ANY OTHER INCOME:*", &Record::OtherIncome},
};

constexpr PagePrompt kPrompt{.next = {.to = Place::kScreenThree, .clear = true},
                             .back = {.to = Place::kScreenOne, .clear = true}};

}  // namespace

std::span<const EntryField> ScreenTwoFields() { return kFields; }

Place ShowScreenTwo(Program& p) {
  Console& con = p.console;
  EntryPage page(p, kFields);
  for (;;) {
    con.WriteAt(1, 30, "* input also on spreadsheet", true);
    con.WriteAt(3, 25, "DATA ENTRY SCREEN 2 - INCOME", true);
    con.WriteAt(22, 1, Blanks(77));
    page.DrawFields();
    con.WriteAt(20, 18, "REMEMBER - YOU MAY USE (R) TO REDO LAST INPUT !", true);
    // The two income texts no screen asks for keep their stored values; only
    // the asked fields have previous texts to restore.
    page.CopyPrevious();
    page.Enter();
    if (std::optional<Place> to = AskPageExit(p, kPrompt)) return *to;
  }
}

}  // namespace kesta
