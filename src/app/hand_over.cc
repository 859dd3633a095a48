#include "app/hand_over.h"

#include "numbers/failure.h"
#include "record/shared_block.h"
#include "sheet/worked_columns.h"

namespace kesta {

void HandOver(Program& p, std::string_view program, bool toReport) {
  try {
    std::string path = p.platform.FindProgram(program);
    std::string block = WriteBlock(p.record());
    // Whatever was printed must reach the printer before this program ends.
    p.console.printer().Close();
    p.console.Suspend();
    try {
      p.platform.Exec(path, block);
    } catch (...) {
      p.console.Resume();
      throw;
    }
  } catch (Failure f) {
    f.inHandOver = toReport;
    throw f;
  }
  throw Failure{FailureCode::kDeviceIo, toReport};
}

Place HandOverToSuiteMenu(Program& p) {
  try {
    HandOver(p, "vamel", false);
  } catch (const Failure& f) {
    if (f.code == FailureCode::kDeviceFault || f.code == FailureCode::kOutOfPaper) throw;
    throw SuiteMenuUnreachable{f};
  }
}

Place HandOverToReportPrinter(Program& p) {
  // The report program prints the rows it is handed: the block holds every
  // row the sheet holds, and the columns the sheet has not worked out since
  // the last retrieve as its display pass shows them.
  WorkOutColumnsNotHeld(p.data);
  p.record().SuiteEntryFlag = 1;
  p.record().ReportReturnFlag = 1;
  HandOver(p, "zinpo", true);
}

}  // namespace kesta
