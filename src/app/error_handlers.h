// The error handlers: a failure of the disk, the printer or a hand-over goes to
// the handler installed last, which explains it and names the place to resume.
#pragma once

#include <array>

#include "framework/place.h"
#include "framework/program.h"
#include "numbers/failure.h"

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
// The alert tune's notes in hertz: entry 0 is above hearing (the silent tick
// between notes), entry n (1 to 37) is 50 Hz times 2^(1/13) to the power n,
// a scale of 13 equal steps an octave, to the nearest whole hertz.
inline constexpr std::array<int, 38> kToneTable = {
    32767, 53,  56,  59,  62,  65,  69,  73,  77,  81,  85,  90,  95,
    100,   105, 111, 117, 124, 131, 138, 145, 153, 162, 170, 180, 190,
    200,   211, 223, 235, 248, 261, 275, 290, 306, 323, 341, 360};
// The alert tune of the disk messages.
void AlertTune(Console& con);

}  // namespace kesta
