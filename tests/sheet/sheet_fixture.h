// Helpers of the spreadsheet tests: the value area of a column, a column kept
// field by field, the whole return registered into the four columns.
#pragma once

#include <string>

#include "numbers/formats.h"
#include "record/data.h"
#include "sheet/registration.h"
#include "sheet/sheet_fields.h"
#include "support/session.h"
#include "support/whole_return.h"

namespace kesta::testing {

// The value area of sheet column c on a row, `width` characters.
inline std::string ValueAt(const Session& s, int row, int c, int width = 10) {
  return s.At(row, ValueColumn(c), width);
}

// Enter for every field of one column in an entry pass: 26 fields.
inline KeyScript& KeepEveryField(KeyScript& keys, int fields = kSheetFieldCount) {
  for (int i = 0; i < fields; ++i) keys.Enter();
  return keys;
}

// Column 1 of the sheet in an entry pass, every field up to `to` kept with
// Enter.
inline KeyScript SheetColumnTo(SheetField to) {
  KeyScript k;
  k.Type("1");
  for (int f = kClientFica; f < to; ++f) k.Enter();
  return k;
}

}  // namespace kesta::testing

namespace kesta::testing {

// A session whose four columns hold the whole return, as registration leaves
// them.
inline void RegisterWholeReturn(Session& s) {
  EnterWholeReturn(s.program().data);
  CopyReturnIntoColumns(s.program().data);
}

// How many keys a script holds so far: the screen at that wait is the one the
// next key is typed into.
inline size_t Mark(const KeyScript& keys) { return keys.keys().size(); }

}  // namespace kesta::testing
