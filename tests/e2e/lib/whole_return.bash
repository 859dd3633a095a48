# The whole joint return of the end-to-end tests, typed through data entry
# screens 1 to 5 in a real terminal and registered into the spreadsheet, its
# results checked on the way against figures worked out by hand from the 1987
# schedules. Letters are typed in lower case: with Caps Lock emulated they
# arrive as capitals. Source it after tmux.bash.
#
# The return: filing status J, 2 exemptions; salaries 42,000 (client) and
# 31,000 (spouse), interest 1,250; IRA contributions 2,000; itemized
# deductions 9,800; a dependent care credit of 480.
#
#   total income        42,000 + 31,000 + 1,250             = 74,250
#   adjusted gross inc. 74,250 - 2,000                      = 72,250
#   deduction           itemized 9,800 > standard 3,760     =  9,800
#   exemptions          2 x 1,900                           =  3,800
#   taxable income      72,250 - 9,800 - 3,800              = 58,650
#   gross tax (joint)    3,000 x .11                        =    330.00
#                       25,000 x .15  (3,000 to 28,000)     =  3,750.00
#                       17,000 x .28  (28,000 to 45,000)    =  4,760.00
#                       13,650 x .35  (45,000 to 58,650)    =  4,777.50
#                                                             13,617.50  bracket 35 %
#   AMT                 (72,250 - 40,000) x .21 = 6,772.50, below the regular
#                       tax after credits (13,137.50): none, the bracket stays
#   net tax             13,617.50 - 480                     = 13,137.50  bracket 35 %
#
# Screen 4 shows the adjusted gross income, the gross tax with its bracket and
# the net tax with its bracket; the taxable income is checked where the
# spreadsheet shows it, after screen 5 has registered the return.

enters() { local i; for ((i = 0; i < $1; i++)); do e2e_keys Enter; done; }

# From the spreadsheet menu's choice 1 to the spreadsheet's option line, the
# client named $1 (typed in lower case). A figure that is not as worked out
# is recorded as a failure (E2E_FAILED).
e2e_enter_whole_return() {
  local client="$1"

  # Screen 1: agent, client, filing status, exemptions.
  e2e_wait "DATA ENTRY SCREEN 1 - GENERAL INFORMATION"
  e2e_type e
  e2e_type "lee"; e2e_keys Enter
  e2e_type "$client"; e2e_keys Enter
  e2e_type j; e2e_keys Enter
  e2e_type 2; e2e_keys Enter
  e2e_wait_at 9 38 "  ${client^^} "
  e2e_wait_at 10 38 "  J "
  e2e_wait_at 12 38 "  2 "

  # Screen 2: the two salaries and the interest; Enter keeps the rest empty.
  e2e_type n
  e2e_wait "DATA ENTRY SCREEN 2 - INCOME"
  e2e_type e
  e2e_type 42000; e2e_keys Enter
  e2e_type 31000; e2e_keys Enter
  e2e_keys Enter
  e2e_type 1250; e2e_keys Enter
  enters 9
  e2e_wait_at 5 58 "  42,000.00 "
  e2e_wait_at 6 58 "  31,000.00 "
  e2e_wait_at 8 58 "   1,250.00 "

  # Screen 3: the IRA contributions.
  e2e_type n
  e2e_wait "DATA ENTRY SCREEN 3 - INCOME ADJUSTMENTS"
  e2e_type e
  enters 2
  e2e_type 2000; e2e_keys Enter
  enters 6
  e2e_wait_at 7 58 "   2,000.00 "

  # Screen 4: first its display pass, with the standard deduction preferred
  # over the empty itemized deductions.
  e2e_type n
  e2e_wait "DATA ENTRY SCREEN 4 - DEDUCTIONS, CREDITS, & TAXES"
  e2e_wait_at 25 29 "(E)DIT  (N)EXT  (B)ACK"
  e2e_wait_at 4 32 "ADJUSTED GROSS INCOME IS:   72,250.00"
  e2e_wait_at 5 11 "STANDARD DEDUCTION IS PREFERRED OVER ITEMIZED:    3,760.00 "

  # The edit pass: itemized deductions, then the dependent care credit.
  e2e_type e
  e2e_type 9800; e2e_keys Enter
  e2e_wait_at 7 13 "GROSS TAX IS  13,617.50"
  e2e_expect_at 5 8 "ITEMIZED DEDUCTIONS (OMIT IF LESS THAN STANDARD):*   9,800.00 "
  enters 5
  e2e_type 480; e2e_keys Enter
  enters 4
  e2e_wait_at 23 13 "NET TAX IS  13,137.50"
  e2e_expect_at 4 32 "ADJUSTED GROSS INCOME IS:   72,250.00"
  e2e_expect_at 7 13 "GROSS TAX IS  13,617.50"
  e2e_expect_at 7 37 "AND REGULAR BRACKET: 35.0%"
  e2e_expect_at 14 58 "     480.00 "
  e2e_expect_at 21 58 "       0.00 "
  e2e_expect_at 23 13 "NET TAX IS  13,137.50"
  e2e_expect_at 23 35 "AND EFFECTIVE BRACKET: 35.0%"
  e2e_expect_at 25 29 "(E)DIT  (N)EXT  (B)ACK"

  # Screen 5: the net tax to prepay, split between the two salaries (8,000
  # and 5,138), each with a monthly paystub, half the year withheld already:
  #   client  (8,000 - 4,000) / 6 remaining periods = 666.67, shown as 667
  #   spouse  (5,138 - 2,500) / 6                   = 439.67, shown as 440
  #   prepaid 8,000 + 5,138 = 13,138; 13,138 / 13,137.50 = 100.004 %, shown as 100
  e2e_type n
  e2e_wait "DATA ENTRY SCREEN 5 - TAX PREPAYMENTS AND PAYSTUB ANALYSIS"
  e2e_wait_at 25 14 "EDIT PAGE (E)  NEXT PAGE (N)  GO BACK (B)  MENU (M)"
  e2e_expect_at 4 32 "NET TAX TO BE PREPAID IS:       13,138."
  e2e_type e
  e2e_type 8000; e2e_keys Enter
  e2e_type 3500; e2e_keys Enter
  e2e_type 12; e2e_keys Enter
  e2e_type m; e2e_keys Enter
  e2e_type 4000; e2e_keys Enter
  e2e_type 6; e2e_keys Enter
  e2e_wait "EDIT STUB (Y/N)?"
  e2e_type n
  e2e_type 5138; e2e_keys Enter
  e2e_type 2583.33; e2e_keys Enter
  e2e_type 12; e2e_keys Enter
  e2e_type m; e2e_keys Enter
  e2e_type 2500; e2e_keys Enter
  e2e_type 6; e2e_keys Enter
  e2e_wait "DOLLARS FOR   440 /PERIOD"
  e2e_type n
  e2e_wait_at 25 14 "EDIT PAGE (E)  NEXT PAGE (N)  GO BACK (B)  MENU (M)"
  e2e_wait "DOLLARS FOR   667 /PERIOD"
  e2e_expect_at 22 14 "TAX PREPAID THROUGH WITHHOLDINGS IS:   13138  OR 100 %"

  # Screen 5's "N" registers the return: the spreadsheet, every column the
  # same, shows the taxable income, the net tax in whole dollars with its
  # bracket, and 13,138 - 13,137.50 = .50 prepaid too much.
  e2e_type n
  e2e_wait "TO BAIL OUT - PRESS F1 NOW!"
  e2e_type x
  e2e_wait_at 9 1 "NET TAXABLE INCOME.... 58,650.00    58,650.00    58,650.00    58,650.00"
  e2e_expect_at 8 1 "ITEM/STND DEDUCTION...  9,800.00IT"
  e2e_expect_at 12 1 "NET TAX AND BRACKET... 13,138 35.0% 13,138 35.0% 13,138 35.0% 13,138 35.0%"
  e2e_expect_at 13 1 "CLIENT TAX TO PREPAY..  8,000.00"
  e2e_expect_at 18 1 "SPOUSE TAX TO PREPAY..  5,138.00"
  e2e_expect_at 23 1 "TAX DUE(-)/REFUND(+)..      0.50+"
  e2e_wait "(M)ENU"
}
