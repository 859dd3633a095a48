#include "batch/sheet_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "numbers/forms.h"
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

constexpr std::int64_t kTens[] = {1, 10, 100};
// Below this every amount whose decimals end within the picture's has those
// digits as its shortest decimal form too: no shorter decimal reads back as
// the same single there, so no rounding of it can give other digits.
constexpr float kExactBelow = 524288;  // 2^19

// An amount that is a whole number of the picture's last unit, written
// without a picture.
bool WriteExact(float value, int decimals, std::string& out) {
  if (!(std::fabs(value) < kExactBelow) || decimals > 2) return false;
  const double scaled = static_cast<double>(value) * static_cast<double>(kTens[decimals]);
  if (scaled != std::floor(scaled)) return false;
  std::int64_t units = static_cast<std::int64_t>(scaled);
  if (units < 0) {
    out += '-';
    units = -units;
  }
  char buf[24];
  std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, units / kTens[decimals]);
  out.append(buf, r.ptr);
  if (decimals > 0) {
    const std::int64_t fraction = units % kTens[decimals];
    out += '.';
    if (decimals == 2 && fraction < 10) out += '0';
    r = std::to_chars(buf, buf + sizeof buf, fraction);
    out.append(buf, r.ptr);
  }
  return true;
}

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

std::string TableAmount(const char* picture, float value) {
  const int decimals = DecimalsOf(picture);
  std::string out;
  if (WriteExact(value, decimals, out)) return out;
  // Rounded as the page rounds it, through a field wide enough for any
  // amount the table meets; one wider still stands whole behind the mark of
  // a field too narrow, which a spreadsheet does not read.
  std::string plain(17, '#');
  if (decimals > 0) plain += '.' + std::string(decimals, '#');
  out = Picture(plain, value);
  out.erase(0, std::min(out.find_first_not_of(' '), out.size()));
  if (!out.empty() && out.front() == kTooWide) out.erase(0, 1);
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
  for (int c = 1; c <= 4; ++c) {
    out += file;
    out += std::to_string(c);
    for (const SheetRow& row : kSheetRows) {
      if (row.header == nullptr) continue;
      out += ',';
      if (IsTextRow(row)) {
        if (std::optional<std::string> text = SheetText(row, r, c)) out += TableField(*text);
      } else if (std::optional<float> amount = SheetAmount(row, r, c, ret)) {
        out += row.picture != nullptr ? TableAmount(row.picture, *amount) : TableNumber(*amount);
      }
    }
    out += kTableLineEnd;
  }
  return out;
}

}  // namespace kesta
