#include "batch/sheet_table.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "tax/sheet_rows.h"

namespace kesta {

namespace {

constexpr const char* kFileColumns[] = {"FILE",          "CLIENT",     "AGENT",
                                        "FILING STATUS", "LAST SAVED", "COLUMN"};

}  // namespace

std::string TableField(std::string_view text) {
  // A spreadsheet program takes a cell that begins so for a formula and runs
  // it: a client's name or a file's must stay a text.
  std::string cell(text);
  if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos) {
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
  for (int c = 1; c <= 4; ++c) {
    out += file;
    out += std::to_string(c);
    for (const SheetRow& row : kSheetRows) {
      if (row.header == nullptr) continue;
      out += ',';
      if (IsTextRow(row)) {
        if (std::optional<std::string> text = SheetText(row, r, c)) out += TableField(*text);
      } else if (std::optional<float> amount = SheetAmount(row, r, c, ret)) {
        out += TableNumber(*amount);
      }
    }
    out += kTableLineEnd;
  }
  return out;
}

}  // namespace kesta
