#include "calc/calculator.h"

#include <algorithm>
#include <string>

#include "calc/calc_stack.h"
#include "framework/function_keys.h"
#include "numbers/formats.h"

namespace kesta {

namespace {

constexpr int kBoxWidth = 14;
constexpr int kInputBlanks = 15;
constexpr int kLastRow = 25;
constexpr int kLastCol = 80;

CalcRegisters Load(const Working& w) {
  return {w.calc.CalcX, w.calc.CalcY,     w.calc.CalcW,
          w.calc.CalcT, w.calc.CalcLastX, w.calc.CalcBuffer};
}

void Store(const CalcRegisters& r, Working& w) {
  w.calc.CalcX = r.x;
  w.calc.CalcY = r.y;
  w.calc.CalcW = r.w;
  w.calc.CalcT = r.t;
  w.calc.CalcLastX = r.lastX;
  w.calc.CalcBuffer = r.buffer;
}

// The box over the interrupted screen: top row r, left column c. It never
// scrolls the screen, and closing it puts back what its rows covered and the
// cursor, so the interrupted screen reads as it did before F9.
class CalculatorBox {
 public:
  CalculatorBox(Console& con, const Working& w)
      : con_(con),
        beneath_(con.screen()),
        // The screens keep the box on the screen; a position left unset
        // still draws it there.
        r_(std::clamp(w.calc.CalculatorRow, 1, kLastRow - 4)),
        c_(std::clamp(CalculatorBoxColumn(w), 1, kLastCol - kBoxWidth + 1)) {}

  void Open(const CalcRegisters& regs) {
    for (int row = r_; row <= r_ + 4; ++row) con_.WriteAt(row, c_, Blanks(kBoxWidth));
    con_.WriteAt(r_, c_, "* / + - Q(uit)", true);
    ShowRegisters(regs);
  }

  std::string ReadInput() {
    con_.PlaceCursor(InputRow(), c_);
    // A line end on row 25 would scroll the screen.
    return con_.ReadLine("=>  ", InputRow() != kLastRow);
  }

  void Close() { con_.screen().Restore(beneath_, r_, InputRow()); }

  void Show(const CalcRegisters& regs) {
    // The input line is cleared up to the right edge, not past it.
    con_.WriteAt(InputRow(), c_, Blanks(std::min(kInputBlanks, kLastCol + 1 - c_)));
    ShowRegisters(regs);
  }

 private:
  int InputRow() const { return r_ + 4; }
  void ShowRegisters(const CalcRegisters& regs) {
    con_.WriteWithinRow(r_ + 3, c_, Picture("X########,.###", regs.x));
    con_.WriteWithinRow(r_ + 2, c_, Picture("Y########,.###", regs.y));
    con_.WriteWithinRow(r_ + 1, c_, Picture("W########,.###", regs.w));
  }

  Console& con_;
  const Screen beneath_;
  int r_;
  int c_;
};

}  // namespace

void RunCalculator(Program& p) {
  Console& con = p.console;
  Working& w = p.work();
  con.DisableKey(1);
  con.DisableKey(2);
  CalculatorBox box(con, w);
  box.Open(Load(w));
  for (;;) {
    const std::string line = box.ReadInput();
    CalcRegisters regs = Load(w);
    const CalcAction action = ApplyCalcLine(regs, line);
    Store(regs, w);
    if (action == CalcAction::kQuit) break;
    if (action == CalcAction::kShow) box.Show(regs);
  }
  box.Close();
  // F1 and F2 are armed again, also where the screen had them off (screen 4's
  // computed lines, the AMT worksheet): closing the box is a way back to the
  // spreadsheet menu from there. The quick calculations run without them, and
  // until the spreadsheet menu has once bound them they have nowhere to lead:
  // the main menu of a fresh run offers no way into the sheet.
  if (w.quick.QuickCalcMode || !con.IsBound(1) || !con.IsBound(2)) return;
  ArmF1F2(p);
}

}  // namespace kesta
