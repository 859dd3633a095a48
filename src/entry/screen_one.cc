#include "entry/screen_one.h"

#include "framework/field_entry.h"
#include "framework/page_prompt.h"
#include "numbers/formats.h"
#include "tax/law.h"

namespace kesta {

namespace {

// Text fields: every label ends in column 37, the entry point is column 38
// and the value stands from column 40 once the field's step is done.
constexpr EntryField kFields[] = {
    {.row = 8,
     .labelCol = 23,
     .label = "AGENT'S NAME:  ",
     .text = &Record::AgentName,
     .readBlanks = 10},
    {.row = 9,
     .labelCol = 22,
     .label = "CLIENT'S NAME:  ",
     .text = &Record::ClientName,
     .readBlanks = 40},
    {.row = 10,
     .labelCol = 22,
     .label = "FILING STATUS:  ",
     .text = &Record::FilingStatus,
     .readBlanks = 10,
     .shownBlanks = 10,
     .previous = &Working::FilingStatusPrevious},
    {.row = 12,
     .labelCol = 1,
     .label = "    NUMBER OF EXEMPTIONS ON RETURN:  ",
     .text = &Record::ExemptionCount,
     .readBlanks = 10,
     .shownBlanks = 10},
};
enum : size_t { kAgent, kClient, kStatus, kExemptions };

constexpr PagePrompt kPrompt{.row = 25,
                             .col = 23,
                             .text = "(E)DIT PAGE  (N)EXT PAGE  (B)ACK",
                             .next = {.to = Place::kScreenTwo, .clear = true, .endEntry = true},
                             .back = {.to = Place::kSpreadsheetMenu}};

constexpr EntryLayout kLayout{
    .form = FieldForm::kText, .showCol = 38, .entryCol = 38, .drawBlanks = 10};

}  // namespace

Place ShowScreenOne(Program& p) {
  Console& con = p.console;
  Record& r = p.record();
  Working& w = p.work();
  EntryPage page(p, kFields, kLayout);
  page.CopyPrevious();
  // The calculator box opens at row 19, column 1 from here to screen 4.
  PlaceCalculator(w, 19, 1);
  con.WriteAt(3, 20, "DATA ENTRY SCREEN 1 - GENERAL INFORMATION");
  con.WriteAt(18, 30, "DO NOT INPUT COMMAS");

  page.check = [&](size_t i) {
    if (i == kStatus) {
      // Assigned as a string: GCC 12 misreports assigning the bare literal
      // here (-Wrestrict) at -O2.
      if (r.ScreenOneMark.empty()) r.ScreenOneMark = std::string("C");
      // Only the four capital letters lead on; the refused text is offered
      // again, so an empty answer cannot get past.
      return FilingStatusIndexOf(r.FilingStatus) != 0;
    }
    if (i == kExemptions) return ParseNumber(r.ExemptionCount) >= 0;
    return true;
  };

  for (;;) {
    for (size_t i = 0; i < page.size(); ++i) page.DrawField(i, false);
    con.WriteAt(11, 15, " (SINGLE=I, HEAD-OF-HOUSE=H, JOINT=J, SEPARATE=E)", true);
    con.WriteAt(16, 18, "AFTER THIS PAGE USE (R) TO JUMP UP EACH ROW", true);
    page.Enter();
    page.CopyPrevious();
    if (std::optional<Place> to = AskPageExit(p, kPrompt)) return *to;
  }
}

}  // namespace kesta
