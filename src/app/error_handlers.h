// The error handlers: a failure of the disk, the printer or a hand-over goes to
// the handler installed last, which explains it and names the place to resume.
#pragma once

#include "numbers/failure.h"
#include "program/place.h"
#include "program/program.h"

namespace kesta {

// How long the handlers' messages stand (the system counted loop steps).
inline constexpr double kPrinterFaultPause = 1.0;
inline constexpr double kTuneEndPause = 0.6;

// A failure before any handler was installed: it ends the run with the
// platform's own message.
struct UnhandledFailure {
  Failure failure;
};

// Runs the handler in force; with none installed yet it throws UnhandledFailure.
Place HandleFailure(Program& p, const Failure& f);

Place FileErrorHandler(Program& p, const Failure& f);
Place QuickCalcErrorHandler(Program& p, const Failure& f);
// Back to the spreadsheet menu once a menu choice was made since the reset,
// otherwise to the quick-calc menu.
Place ResumeAfterError(const Program& p);
// The alert tune of the disk messages.
void AlertTune(Console& con);

}  // namespace kesta
