// Stands in for the federal analysis where a test starts the report program:
// it takes the block file it is handed, as the analysis would, and keeps the
// block's text beside itself as "caught.block" for the test to compare.
//
// With --make-block OUT it makes a block for such a test instead: a record
// with a client, notes and a registered column, its text written to OUT and
// handed over as a private block file whose path it prints. With --hold READY
// it stands in for a print command that never reads: it makes the file READY
// and waits until a signal ends it. With --take-and-hold TAKEN it stands in for
// one that reads everything and never ends: it reads its input to the end,
// makes the file TAKEN and waits until a signal ends it.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "platform/received_block.h"
#include "platform/system_platform.h"
#include "record/shared_block.h"

namespace {

int MakeBlock(const char* out) {
  kesta::Record r;
  r.SuiteEntryFlag = 1;
  r.ReportReturnFlag = 1;
  r.ClientName = "ANY CLIENT";
  r.NoteLine1 = "A NOTE, WITH \"QUOTES\"";
  r.PrintColumns = 2;
  r.PrintColumnsText = "2";
  r.PrintPaystubAnswer = "Y";
  r.ColClientFicaSalary = {0, 40000, 45000, 0, 0};
  r.ColClientTaxToPrepay = {0, 3000, 3000, 0, 0};
  const std::string text = kesta::WriteBlock(r);
  std::ofstream(out, std::ios::binary) << text;
  std::printf("%s\n", kesta::WriteBlockFile(text).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--make-block") == 0) return MakeBlock(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--hold") == 0) {
    std::ofstream{argv[2]};
    for (;;) pause();
  }
  if (argc == 3 && std::strcmp(argv[1], "--take-and-hold") == 0) {
    char buf[4096];
    while (read(STDIN_FILENO, buf, sizeof buf) > 0) {
    }
    std::ofstream{argv[2]};
    for (;;) pause();
  }
  if (argc < 2) return 2;
  // Taken as the analysis takes it: refused unless it is a whole block of a
  // hand-over, and then deleted.
  std::optional<kesta::Record> record = kesta::ReceiveBlock("block_catcher", argv[1]);
  if (!record) return 3;
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 4;
  std::string dir(self, static_cast<size_t>(n));
  dir.erase(dir.rfind('/'));
  std::ofstream out(dir + "/caught.block", std::ios::binary);
  out << kesta::WriteBlock(*record);
  return out ? 0 : 5;
}
