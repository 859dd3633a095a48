// The picture templates of the program, for the tests and the fuzz target
// that run values through all of them.
#pragma once

namespace kesta::testing {

// Every template the program writes an amount through, the report's
// narrower forms without thousands separators included.
inline constexpr const char* kProgramTemplates[] = {
    "#######,.##-",
    "######,.##",
    "######,",
    "#######,",
    "###",
    "$$#######,.##",
    "$$#####,",
    "############,.",
    "#######   ",
    "###.#_%",
    "######,.##_I_T",
    "######,.##_S_T",
    "######,.##_A_D",
    "######,.##_O_V",
    "######,.##+",
    "X########,.###",
    "Y########,.###",
    "W########,.###",
    "NET TAX TO BE PREPAID IS:############,.",
    "NET TAX IS ######,.##",
    "GROSS TAX IS ######,.##",
    "AND REGULAR BRACKET: ##.#_%",
    "AND EFFECTIVE BRACKET: ##.#_%",
    "ADJUSTED GROSS INCOME IS:########,.##",
    "ADJUSTED GROSS INCOME IS: #######,.##",
    "##########",
    "#######.#_%",
    "#####,.##+",
    "######.##",
    "#####.##+",
};

}  // namespace kesta::testing
