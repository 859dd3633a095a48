// zinpo: the KESTA report program (a small stand-in). It receives the shared
// block from the federal analysis and starts the analysis again with the block
// unchanged.
#include <cstdio>
#include <cstring>

#include "sibling_block.h"

int main(int argc, char** argv) {
  using namespace kesta;
  if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
    std::printf(
        "usage: zinpo BLOCKFILE\n"
        "The KESTA report program: prints the spreadsheet analysis held in the shared\n"
        "block and hands the block back to the federal analysis (kolvan).\n");
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("zinpo %s\n", KESTA_VERSION);
    return 0;
  }
  if (argc < 2) {
    std::fputs("zinpo: the report program is started by the federal tax analysis\n", stderr);
    return 1;
  }
  std::optional<Record> record = ReceiveBlock("zinpo", argc, argv);
  if (!record) return 1;
  std::string failure = ExecSibling("kolvan", WriteBlock(*record));
  std::fprintf(stderr, "zinpo: %s\n", failure.c_str());
  return 1;
}
