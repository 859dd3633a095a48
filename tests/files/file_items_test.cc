#include "files/layout/file_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "numbers/failure.h"

namespace kesta {
namespace {

// A file's text handed out a few bytes at a time, so items cross the reader's
// block boundaries as they would in a long file.
class TextFile : public InFile {
 public:
  explicit TextFile(std::string text, size_t block = 3) : text_(std::move(text)), block_(block) {}
  size_t Read(char* buffer, size_t size) override {
    size_t n = std::min({size, block_, text_.size() - at_});
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string text_;
  size_t block_;
  size_t at_ = 0;
};

std::optional<FailureCode> FailureOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const Failure& f) {
    return f.code;
  }
  return std::nullopt;
}

TEST(FileItems, NumbersAreWrittenWithoutTheirLeadingBlank) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0, "0"},
               {-3, "-3"},
               {1234.5f, "1234.5"},
               {.25f, ".25"},
               {1.5e8f, "1.5E+08"},
               {-0.001f, "-.001"},
               {1234567, "1234567"},
               // Every digit a single needs, in the fixed form while it needs
               // no zero to place the point.
               {123456.78f, "123456.78"},
               {12345679.0f, "12345679"},
               {-1.0f / 3, "-.33333334"},
               {123456780.0f, "1.2345678E+08"},
               {.000123456789f, "1.2345679E-04"},
               {7.0385307e-26f, "7.0385307E-26"}};
  for (const Case& c : cases) EXPECT_EQ(FileNumber(c.value), c.text) << c.value;
}

TEST(FileItems, TextsAreQuotedAndAQuotationMarkBecomesAnApostrophe) {
  EXPECT_EQ(FileText(""), "\"\"");
  EXPECT_EQ(FileText("DOE, JOHN"), "\"DOE, JOHN\"");
  EXPECT_EQ(FileText("CALL \"BACK\""), "\"CALL 'BACK'\"");
  EXPECT_EQ(FileText("A\r\nB\tC"), "\"A??B?C\"");
}

// Each case: a file text and the kinds to read from it ('T' text, 'N'
// number), with what each item gives ("-" for a number that cannot be stored).
struct ReadCase {
  const char* name;
  std::string file;
  const char* kinds;
  std::vector<std::string> items;
};

std::string Read(ItemReader& r, char kind) {
  if (kind == 'T') return r.Text();
  std::optional<float> v = r.Number();
  if (!v) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*v));
  return buf;
}

TEST(FileItems, ItemsEndAtTheirCommaOrLineAndBadBytesAreMarked) {
  const ReadCase cases[] = {
      {"written by this system",
       "\"A, B\",12.5,\"\"\r\n-3,\"X\"\r\n",
       "TNTNT",
       {"A, B", "12.5", "", "-3", "X"}},
      {"line feeds alone", "1,2\n\"T\"\n4\n", "NNTN", {"1", "2", "T", "4"}},
      {"a lone carriage return", "1\r2\r", "NN", {"1", "2"}},
      {"blanks before items",
       "   7,  \"Q\",   UNQUOTED TEXT ,8",
       "NTTN",
       {"7", "Q", "UNQUOTED TEXT ", "8"}},
      {"after the closing quote up to the comma is skipped", "\"AB\"CD,5", "TN", {"AB", "5"}},
      {"a quoted text runs across a comma and a line end", "\"A,B\r\nC\",9", "TN", {"A,B??C", "9"}},
      {"an unquoted text holds a quotation mark", "AB\"C,D", "TT", {"AB\"C", "D"}},
      {"a number ends at a blank", "12 34,56", "NNN", {"12", "34", "56"}},
      {"a blank before the comma goes with the number", "12  ,5", "NN", {"12", "5"}},
      {"a number as an entry is read",
       "1,234,1E3,.5D1,-,X",
       "NNNNNN",
       {"1", "234", "1000", "5", "0", "0"}},
      {"a text where a number stands reads as its number", "\"17\",12AB", "NN", {"0", "12"}},
      {"an empty item between commas", "1,,3", "NNN", {"1", "0", "3"}},
      {"too large for single precision", "1E39,-1E39,1E400,5", "NNNN", {"-", "-", "-", "5"}},
      {"control and binary bytes",
       std::string("\"A\x01\x7f\xe9Z\",B\x1b[2J,3", 15),
       "TTN",
       {"A???Z", "B?[2J", "3"}},
      {"an end-of-file mark ends the file", "1,2\x1a,3", "NN", {"1", "2"}},
  };
  for (const ReadCase& c : cases) {
    TextFile file(c.file);
    ItemReader reader(file);
    std::vector<std::string> got;
    for (const char* k = c.kinds; *k != '\0'; ++k) got.push_back(Read(reader, *k));
    EXPECT_EQ(got, c.items) << c.name;
  }
}

TEST(FileItems, ReadingPastTheEndRaisesFailure62) {
  for (const char* text : {"", "1,2", "1,2\r\n", "1,2,   ", "1,2\x1a\"more\""}) {
    TextFile file(text);
    ItemReader reader(file);
    if (std::strlen(text) > 0) {
      reader.Number();
      reader.Number();
    }
    EXPECT_EQ(FailureOf([&] { reader.Number(); }), FailureCode::kInputPastEnd) << text;
    EXPECT_EQ(FailureOf([&] { reader.Text(); }), FailureCode::kInputPastEnd) << text;
  }
}

TEST(FileItems, AnItemEndsAtTheEndOfTheFile) {
  TextFile file("5,\"UNENDED TEXT");
  ItemReader reader(file);
  EXPECT_EQ(reader.Number(), 5.0f);
  EXPECT_EQ(reader.Text(), "UNENDED TEXT");
  EXPECT_EQ(FailureOf([&] { reader.Text(); }), FailureCode::kInputPastEnd);
}

TEST(FileItems, AnOverlongItemKeepsItsFirst255CharactersAndTheNextItemFollows) {
  std::string longText(100000, 'X');
  std::string longNumber = "1" + std::string(300, '0');
  TextFile file("\"" + longText + "\"," + longText + "," + longNumber + ",7", 4096);
  ItemReader reader(file);
  EXPECT_EQ(reader.Text(), std::string(255, 'X'));
  EXPECT_EQ(reader.Text(), std::string(255, 'X'));
  // Cut at 255 digits the number is still far beyond single precision.
  EXPECT_EQ(reader.Number(), std::nullopt);
  EXPECT_EQ(reader.Number(), 7.0f);
}

}  // namespace
}  // namespace kesta
