#include "framework/function_keys.h"

#include "framework/place.h"

namespace kesta {

void OnF1(Program&) { throw Jump{Place::kSpreadsheetMenu}; }

void OnF2(Program&) { throw Jump{Place::kRegistration}; }

void OnF3(Program& p) {
  Working& w = p.work();
  w.PageCommand = "";
  w.printStep.PrintPromptKey = "";
  w.sheet.SheetEditMode = false;
  w.sheet.SheetSkipFlag = true;
}

void ArmF1F2(Program& p) {
  p.console.EnableKey(1);
  p.console.EnableKey(2);
  p.console.BindKey(1, [&p] { OnF1(p); });
  p.console.BindKey(2, [&p] { OnF2(p); });
}

void ArmMenuKeys(Program& p) {
  ArmF1F2(p);
  p.console.EnableKey(3);
  p.console.BindKey(3, [&p] { OnF3(p); });
}

}  // namespace kesta
