#include "batch/departure_list.h"

#include <string_view>

#include "form1987/departures.h"
#include "numbers/formats.h"
#include "record/item_text.h"

namespace kesta {
namespace {

// The columns: what departs, the figure it changes, then three amounts in
// the picture of the 1040 pages (a minus sign after a negative amount).
constexpr int kIndent = 2;
constexpr int kWhatWidth = 30;
constexpr int kFigureWidth = 12;
constexpr std::string_view kAmount = "#######,.##-";

std::string_view WhatDeparts(const Departure& d) {
  switch (d.rule) {
    case DepartureRule::kTaxTable:
      return "Tax Table";
    case DepartureRule::kCapitalGainRate:
      return "28 % maximum on capital gain";
    case DepartureRule::kCapitalLossLimit:
      return "capital loss limit";
    case DepartureRule::kMovingExpenses:
      return d.itemizedOnForm ? "moving expenses, itemized" : "moving expenses, not itemized";
  }
  return "";
}

std::string_view FigureName(DepartureFigure figure) {
  return figure == DepartureFigure::kRegularTax ? "regular tax" : "AGI";
}

std::string Padded(std::string_view text, int width) {
  return std::string(text) + Blanks(width - static_cast<int>(text.size()));
}

// A line without the blanks its last amount's sign place leaves.
std::string Ended(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

}  // namespace

std::string DepartureListHeading() {
  std::string columns = Blanks(kIndent) + Padded("WHAT DEPARTS", kWhatWidth) + "FIGURE";
  // Each amount's heading ends over its last digit, left of the sign's place.
  int digitsEnd = kIndent + kWhatWidth + kFigureWidth;
  for (std::string_view heading : {"THIS PROGRAM", "1987 FORM", "TAX CHANGE"}) {
    digitsEnd += static_cast<int>(kAmount.size());
    columns =
        Padded(columns, digitsEnd - 1 - static_cast<int>(heading.size())) + std::string(heading);
  }
  return "Where each client's figures depart from the 1987 Form 1040. Each departure\n"
         "is taken alone, against this program's own return; CAPITAL GAINS is taken\n"
         "as the net capital gain. TAX CHANGE is the form's regular tax less this\n"
         "program's.\n"
         "\n" +
         columns + "\n";
}

std::string DepartureLines(const std::string& file, const Record& entries) {
  const ClientDepartures found = FindDepartures(entries);
  std::string lines = "\n" + Ended(Printable(file) + ": " + Printable(entries.ClientName));
  if (!found.hasFilingStatus) {
    return lines + Blanks(kIndent) + "no filing status I, H, J or E: nothing to check\n";
  }
  if (found.departures.empty()) return lines + Blanks(kIndent) + "no departure found\n";
  for (const Departure& d : found.departures) {
    lines += Ended(Blanks(kIndent) + Padded(WhatDeparts(d), kWhatWidth) +
                   Padded(FigureName(d.figure), kFigureWidth) + Picture(kAmount, d.here) +
                   Picture(kAmount, d.form) + Picture(kAmount, d.taxChange));
  }
  return lines;
}

}  // namespace kesta
