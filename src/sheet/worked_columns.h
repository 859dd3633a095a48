// The sheet's columns as the analysis in hand holds them: the shared results
// a column's computation reads and leaves, taken from and kept in the data of
// the run, and each column's answers from its last pass, by which the print
// step knows the columns whose rows the sheet has worked out.
#pragma once

#include "record/data.h"
#include "tax/column_rules.h"

namespace kesta {

// The shared results as the data of the run holds them, and kept back there.
ColumnShared ColumnSharedOf(const Data& d);
void StoreColumnShared(Data& d, const ColumnShared& s);

// A pass has gone over column c to its end, its searches by `answers`: the
// rows it worked out are the sheet's. (A pass that was left before the end,
// F1 at a field, changes nothing of what the column holds.)
void HoldColumn(Data& d, int c, const ColumnAnswers& answers);
// A retrieve or a registration replaced the columns' rows: none is worked out.
void ForgetColumns(Data& d);
// The columns a block from the report program holds: kolvan worked every
// column out before it handed the block over. The answers are read off the
// rows: a person over-withheld at ten allowances was stopped there.
void HoldHandedBackColumns(Data& d);

// Before the hand-over to the report program: every column whose rows the
// sheet has not worked out since the last retrieve is worked out by the
// display pass's rule, so the block holds every row the page prints. The
// shared results of the run are left as they are. An amount too large to store
// is failure 6, the columns before it worked out.
void WorkOutColumnsNotHeld(Data& d);

}  // namespace kesta
