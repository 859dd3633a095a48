// One save and one retrieve of a client data file: on the disk (the save
// reaches the disk before it replaces the old file), and in memory to show
// what the layout's formatting and reading cost by themselves.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "files/layout/record_file.h"
#include "platform/system_platform.h"
#include "record/data.h"

namespace kesta {
namespace {

Data FilledClient() {
  Data d;
  Record& r = d.record;
  r.ClientName = "DOE, JOHN Q.";
  r.AgentName = "ANY GOOD AGENT";
  r.FilingStatus = "J";
  r.ClientSalary = "42000";
  r.SpouseSalary = "18500.50";
  r.NoteLine1 = "BONUS IN JUNE";
  for (int c = 1; c <= 4; ++c) {
    float f = static_cast<float>(c);
    r.ColClientFicaSalary[c] = 42000 * f;
    r.ColSpouseFicaSalary[c] = 18500.5f;
    r.ColTotalIncome[c] = 61734.06f * f;
    r.ColAdjustedGrossIncome[c] = 61734.06f;
    r.ColTaxableIncome[c] = 44058.66f;
    r.ColRegularTax[c] = 7096.75f;
    r.ColBracketPercent[c] = 28;
    r.ColClientPeriodsPerYear[c] = 26;
    r.ColClientWithholdingPerPeriod[c] = 201.75f;
    r.ColTaxDueOrRefund[c] = -1437.25f;
    r.ColClientMaritalStatus[c] = "M";
    r.ColSpouseMaritalStatus[c] = "M";
  }
  return d;
}

class MemoryOut : public OutFile {
 public:
  void Write(std::string_view text) override { text_ += text; }
  void Close() override {}
  std::string text_;
};

class MemoryIn : public InFile {
 public:
  explicit MemoryIn(const std::string& text) : text_(text) {}
  size_t Read(char* buffer, size_t size) override {
    size_t n = std::min(size, text_.size() - at_);
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  const std::string& text_;
  size_t at_ = 0;
};

// Drive A: is a fresh directory under TMPDIR (or /tmp).
std::filesystem::path DriveDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kesta-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

void BM_SaveToDisk(benchmark::State& state) {
  auto dir = DriveDirectory();
  SystemPlatform platform({dir.string(), "", "", ""});
  Data d = FilledClient();
  for (auto _ : state) {
    auto out = platform.OpenForWriting("CLIENT1.FED");
    WriteClientFile(d.record, platform, *out);
    out->Close();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);

void BM_RetrieveFromDisk(benchmark::State& state) {
  auto dir = DriveDirectory();
  SystemPlatform platform({dir.string(), "", "", ""});
  Data d = FilledClient();
  auto out = platform.OpenForWriting("CLIENT1.FED");
  WriteClientFile(d.record, platform, *out);
  out->Close();
  for (auto _ : state) {
    Data back;
    auto in = platform.OpenForReading("CLIENT1.FED");
    ReadClientFile(back.record, *in);
    benchmark::DoNotOptimize(back);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RetrieveFromDisk)->Unit(benchmark::kMicrosecond);

void BM_WriteLayoutInMemory(benchmark::State& state) {
  SystemPlatform platform;
  Data d = FilledClient();
  for (auto _ : state) {
    MemoryOut out;
    WriteClientFile(d.record, platform, out);
    benchmark::DoNotOptimize(out.text_);
  }
}
BENCHMARK(BM_WriteLayoutInMemory)->Unit(benchmark::kMicrosecond);

void BM_ReadLayoutInMemory(benchmark::State& state) {
  SystemPlatform platform;
  Data d = FilledClient();
  MemoryOut out;
  WriteClientFile(d.record, platform, out);
  for (auto _ : state) {
    Data back;
    MemoryIn in(out.text_);
    ReadClientFile(back.record, in);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_ReadLayoutInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kesta
