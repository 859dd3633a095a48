// The printed analysis: what the report program prints from the shared block,
// for 80-column paper. The rows of the sheet stand on the ruler the print step
// shows, so that notes written along it line up with the printed columns.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "record/record.h"

namespace kesta {

// The heading (date and client), the notes, then the rows of the sheet for the
// first PrintColumns columns, the withholding rows only when
// PrintPaystubAnswer is "Y"; lines end with a line feed, and a form feed ends
// the page.
std::string AnalysisReport(const Record& r, std::string_view today);

// The page the report program prints for an analysis, dated today: the rows
// as the record holds them (the print step hands over every row the sheet
// holds; the batch modes work a client file's columns out first).
std::string PrintedAnalysis(const Record& r, Platform& platform);

}  // namespace kesta
