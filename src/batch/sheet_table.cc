#include "batch/sheet_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "batch/exact_amounts.h"
#include "numbers/formats.h"
#include "tax/sheet_rows.h"

namespace kesta {

namespace {

constexpr const char* kFileColumns[] = {"FILE",          "CLIENT",     "AGENT",
                                        "FILING STATUS", "LAST SAVED", "COLUMN"};

// The decimals of a picture's numeric field.
int DecimalsOf(std::string_view picture) {
  const std::size_t point = picture.find('.');
  if (point == std::string_view::npos) return 0;
  int n = 0;
  for (std::size_t i = point + 1; i < picture.size() && picture[i] == '#'; ++i) ++n;
  return n;
}

// TableAmount, written at the end of `out`.
void AppendTableAmount(std::string& out, const char* picture, float value) {
  const int decimals = DecimalsOf(picture);
  if (WriteWholeUnits(value, decimals, false, out)) return;
  // Rounded as the page rounds it, through a field wide enough for any
  // amount the table meets; one wider still stands whole behind the mark of
  // a field too narrow, which a spreadsheet does not read.
  static const std::string kPlain[] = {std::string(17, '#'), std::string(17, '#') + ".#",
                                       std::string(17, '#') + ".##"};
  const std::string text = Picture(kPlain[std::min(decimals, 2)], value);
  std::size_t first = std::min(text.find_first_not_of(' '), text.size());
  if (first < text.size() && text[first] == kTooWide) ++first;
  out.append(text, first);
}

}  // namespace

std::string TableField(std::string_view text) {
  // A spreadsheet program takes a cell that begins so for a formula and runs
  // it, some of them once they have trimmed the blanks in front of it: a
  // client's name or a file's must stay a text.
  std::string cell(text);
  const size_t first = cell.find_first_not_of(" \t\r\n");
  if ((!cell.empty() && std::string_view("\t\r\n").find(cell.front()) != std::string_view::npos) ||
      (first != std::string::npos &&
       std::string_view("=+-@").find(cell[first]) != std::string_view::npos)) {
    cell.insert(0, 1, '\'');
  }
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string TableNumber(float value) {
  if (value == 0) return "0";            // of either sign
  if (!std::isfinite(value)) return "";  // nothing stores one; never "inf" in a table
  char buf[64];
  std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

std::string TableAmount(const char* picture, float value) {
  std::string out;
  AppendTableAmount(out, picture, value);
  return out;
}

std::string SheetTableHeader() {
  std::string out;
  for (const char* name : kFileColumns) out += TableField(name) + ',';
  bool first = true;
  for (const SheetRow& row : kSheetRows) {
    if (row.header == nullptr) continue;
    if (!first) out += ',';
    first = false;
    out += TableField(row.header);
  }
  return out + kTableLineEnd;
}

std::string SheetTableRows(std::string_view fileName, const Record& r) {
  const std::string file = TableField(fileName) + ',' + TableField(r.ClientName) + ',' +
                           TableField(r.AgentName) + ',' + TableField(r.FilingStatus) + ',' +
                           TableField(r.LastSaveDate) + ',';
  const ReturnFigures ret = ReturnFiguresOf(r);
  std::string out;
  out.reserve(4 * (file.size() + 8 * static_cast<size_t>(kSheetRowCount)));
  // Each row's amount in the column before and where its text stands in
  // `out`: the columns often hold the same amount.
  struct Before {
    std::uint32_t bits = 0;
    std::size_t at = 0, size = 0;
    bool held = false;
  };
  std::array<Before, kSheetRowCount> before{};
  for (int c = 1; c <= 4; ++c) {
    out += file;
    out += std::to_string(c);
    for (int i = 0; i < kSheetRowCount; ++i) {
      const SheetRow& row = kSheetRows[i];
      if (row.header == nullptr) continue;
      out += ',';
      if (IsTextRow(row)) {
        if (std::optional<std::string> text = SheetText(row, r, c)) out += TableField(*text);
        continue;
      }
      const std::optional<float> amount = SheetAmount(row, r, c, ret);
      Before& b = before[i];
      if (!amount) {
        b.held = false;
        continue;
      }
      const std::uint32_t bits = std::bit_cast<std::uint32_t>(*amount);
      const std::size_t at = out.size();
      if (b.held && b.bits == bits) {
        out.append(out, b.at, b.size);
      } else if (row.picture != nullptr) {
        AppendTableAmount(out, row.picture, *amount);
      } else {
        out += TableNumber(*amount);
      }
      b = {bits, at, out.size() - at, true};
    }
    out += kTableLineEnd;
  }
  return out;
}

}  // namespace kesta
