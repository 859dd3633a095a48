#include "app/run.h"

#include <new>
#include <optional>

#include "amt/amt_worksheet.h"
#include "app/error_handlers.h"
#include "app/hand_over.h"
#include "app/kept_analysis.h"
#include "app/main_menu.h"
#include "app/spreadsheet_menu.h"
#include "entry/screen_five.h"
#include "entry/screen_four.h"
#include "entry/screen_one.h"
#include "entry/screen_three.h"
#include "entry/screen_two.h"
#include "files/client_file.h"
#include "files/file_list.h"
#include "quick/quick_calc.h"
#include "quick/quick_withholding.h"
#include "sheet/print_step.h"
#include "sheet/registration.h"
#include "sheet/spreadsheet.h"

namespace kesta {

Place RunPlace(Place at, Program& p) {
  switch (at) {
#define KESTA_PLACE_CASE(name, run) \
  case Place::k##name:              \
    return run(p);
    KESTA_PLACES(KESTA_PLACE_CASE)
#undef KESTA_PLACE_CASE
    case Place::kEnd:
      break;
  }
  return Place::kEnd;
}

void RunPlaces(Program& p, Place at, AnalysisKeeper* keeper) {
  std::optional<Failure> failure;
  try {
    while (failure || at != Place::kEnd) {
      // The handler of a memory failure that runs out of memory itself.
      const bool handlingNoMemory = failure && failure->code == FailureCode::kOutOfMemory;
      try {
        if (failure) {
          Failure f = *failure;
          failure.reset();
          at = HandleFailure(p, f);
        } else {
          if (keeper) keeper->Enter(at);
          at = RunPlace(at, p);
        }
      } catch (const Jump& j) {
        at = j.to;
      } catch (const Failure& f) {
        failure = f;
      } catch (const std::bad_alloc&) {
        // Memory that runs out is a failure like the disk's: the screen that
        // asked for it is abandoned (the memory it held is given back on the
        // way), the analysis stays as it is, and the handler in force says so.
        // When even that handler runs out, the run ends with the analysis kept.
        if (handlingNoMemory) throw UnhandledFailure{{FailureCode::kOutOfMemory}};
        failure = Failure{FailureCode::kOutOfMemory};
      }
    }
  } catch (...) {
    // The copy is brought up to date where the memory left allows: a run that
    // ends because memory ran out may have none for it, and the end in flight
    // goes on either way (the copy as its last page left it).
    try {
      if (keeper) keeper->KeepAtEnd();
    } catch (const std::bad_alloc&) {
    }
    throw;
  }
}

}  // namespace kesta
