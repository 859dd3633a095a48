#include "support/golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace kesta::testing {

namespace {

std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) {
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  return rows;
}

std::string PathOf(std::string_view name) {
  return std::string(KESTA_GOLDEN_DIR) + "/" + std::string(name) + ".txt";
}

}  // namespace

::testing::AssertionResult MatchesGolden(const std::string& screen, std::string_view name) {
  const std::vector<std::string> actual = Rows(screen);
  const char* mode = std::getenv("KESTA_GOLDEN");
  if (mode && std::string_view(mode) == "update") {
    std::ofstream out(PathOf(name), std::ios::trunc);
    for (const std::string& row : actual) out << row << '\n';
    return out ? ::testing::AssertionSuccess()
               : ::testing::AssertionFailure() << "cannot write " << PathOf(name);
  }
  std::ifstream in(PathOf(name));
  if (!in) return ::testing::AssertionFailure() << "no golden " << PathOf(name);
  std::stringstream file;
  file << in.rdbuf();
  const std::vector<std::string> expected = Rows(file.str());
  auto failure = ::testing::AssertionFailure();
  bool same = expected.size() == actual.size();
  if (!same) failure << expected.size() << " rows expected, " << actual.size() << " shown\n";
  for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    const std::string want = i < expected.size() ? expected[i] : "";
    const std::string got = i < actual.size() ? actual[i] : "";
    if (want == got) continue;
    same = false;
    failure << "row " << i + 1 << "\n  expected |" << want << "|\n  shown    |" << got << "|\n";
  }
  if (same) return ::testing::AssertionSuccess();
  return failure << "(screen " << name << "; KESTA_GOLDEN=update rewrites it)";
}

}  // namespace kesta::testing
