// Whole-screen expectations: the 25 x 80 text of a screen compared with a
// file under tests/golden, so that a stray character anywhere fails. The
// files hold the rows without their trailing blanks (a row is always 80
// characters, so nothing is lost). Run the tests with KESTA_GOLDEN=update to
// write the files from the screens instead, then read every changed file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kesta::testing {

::testing::AssertionResult MatchesGolden(const std::string& screen, std::string_view name);

}  // namespace kesta::testing

#define EXPECT_SCREEN(screen, name) EXPECT_TRUE(::kesta::testing::MatchesGolden((screen), (name)))
