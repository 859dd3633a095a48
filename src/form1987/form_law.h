// The 1987 Form 1040 where it departs from this program's own law: the
// figures of a second law, which the report program's --check holds a
// client's return against. No computation of the analysis reads them; the
// program's law is tax/law.h, and these rules are kept beside it, in a floor
// of their own that the engines cannot reach, so a figure here can never
// change a figure of the analysis.
//
// Each rule names where its figures stand in the law of 1987. The rate
// schedules themselves are the program's (tax/law.h): the Tax Table is built
// from them, and the capital gain rule measures against them.
#pragma once

#include <array>

namespace kesta {

// The Tax Table.
//
// Instructions for Form 1040 (1987), Tax Table: a return with a taxable
// income below 50,000 takes its tax from the Table; from 50,000 on it uses
// the Tax Rate Schedules. Each line of the Table runs from "at least" its
// first amount to "less than" the next, and gives the tax on the line's
// midpoint, figured from the rate schedule of the filing status (IRC
// section 1(h) as added by the Tax Reform Act of 1986, section 101, 100
// Stat. 2098) and rounded to the whole dollar, a half up. The lines are 50
// dollars wide from 3,000 on, 25 dollars wide below it, and at the very
// bottom 0 to 5, 5 to 15 and 15 to 25: the layout of the Table in the
// instructions of the years that followed (the 1998, 1999 and 2008 Tables
// begin 0-5, 5-15, 15-25, 25-50, then lines of 25 up to 3,000, then 50).
// So single, 25,000 to 25,050: the tax on 25,025, 198 + 2,250 + 28 % of
// 8,225 = 4,751.
inline constexpr float kTaxTableBelow = 50000;

// From `from` up to the next segment's `from` (the last one up to
// kTaxTableBelow) the lines are `width` dollars wide.
struct TaxTableSegment {
  float from;
  float width;
};
inline constexpr std::array<TaxTableSegment, 5> kTaxTableSegments = {{
    {0, 5},
    {5, 10},
    {15, 10},
    {25, 25},
    {3000, 50},
}};

// The maximum rate on a net capital gain.
//
// IRC section 1(j), added by the Tax Reform Act of 1986, section 302 (100
// Stat. 2218), for every taxable year beginning in 1987: the tax shall not
// exceed a tax figured at the schedule's rates on the greater of (i) the
// taxable income less the net capital gain and (ii) the part of the taxable
// income taxed at a rate below 28 percent, plus 28 percent of the rest of
// the taxable income. (The same words stand in section 1(h) as the Omnibus
// Budget Reconciliation Act of 1990 put it back, 104 Stat. 1388-405.) Schedule
// D (1987), Part IV, works it out line by line; the Statistics of Income
// Bulletin's "Individual Income Tax Rates, 1987" counts the tax at this "28
// percent maximum capital gain rate" apart from the schedule's 28 %.
inline constexpr float kCapitalGainMaximumRate = 0.28f;

// The capital loss limit.
//
// IRC section 1211(b) as amended by the Tax Reform Act of 1986, section
// 301(b) (100 Stat. 2218), for taxable years beginning after 1986: a net
// capital loss is allowed against other income up to 3,000, 1,500 for a
// married individual filing a separate return; section 1212(b) carries the
// rest over to the next year. Schedule D (1987) takes the smaller of the loss
// and that limit to Form 1040.
inline constexpr float kCapitalLossLimit = 3000;
inline constexpr float kCapitalLossLimitSeparate = 1500;

// Moving expenses (there are no figures: the rule is where they stand).
//
// The Tax Reform Act of 1986, section 132(c) (100 Stat. 2116), struck the
// moving expense deduction of IRC section 217 out of the adjustments of
// section 62(a) for taxable years beginning after 1986: in 1987 it is an
// itemized deduction (Schedule A, with Form 3903), one that the 2 % floor of
// section 67(b)(6) leaves whole. A return that takes the standard deduction
// has none.

}  // namespace kesta
