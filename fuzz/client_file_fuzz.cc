// Any bytes as a client data file: the reader never crashes, ends a short file
// with failure 62, leaves no value that is not finite in the record and no
// control character in a text; and once saved, a record reads back and saves to
// the very same file (numbers keep the seven digits they were written with).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "files/layout/record_file.h"
#include "numbers/failure.h"
#include "record/data.h"
#include "record/record_items.h"

namespace {

class BytesIn : public kesta::InFile {
 public:
  explicit BytesIn(std::string_view bytes) : bytes_(bytes) {}
  size_t Read(char* buffer, size_t size) override {
    size_t n = std::min(size, bytes_.size());
    std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view bytes_;
};

class TextOut : public kesta::OutFile {
 public:
  void Write(std::string_view t) override { text += t; }
  void Close() override {}
  std::string text;
};

class FixedDate : public kesta::Platform {
 public:
  std::string Today() override { return "01-02-1988"; }
  std::string FindProgram(std::string_view) override {
    throw kesta::Failure{kesta::FailureCode::kFileNotFound, true};
  }
  void Exec(const std::string&, const std::string&) override {
    throw kesta::Failure{kesta::FailureCode::kFileNotFound, true};
  }
};

void Read(kesta::Data& d, std::string_view bytes) {
  BytesIn in(bytes);
  try {
    kesta::ReadClientFile(d.record, in);
  } catch (const kesta::Failure& f) {
    if (f.code != kesta::FailureCode::kInputPastEnd) std::abort();
  }
}

// Every number finite, every text free of control characters.
void CheckSane(const kesta::Record& r) {
  auto text = [](const std::string& s) {
    for (unsigned char c : s) {
      if (c < 32 || c == 127) std::abort();
    }
  };
  auto check = [&](const kesta::RecordItem&, int, const auto& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, float>) {
      if (!std::isfinite(value)) std::abort();
    } else {
      text(value);
    }
  };
  kesta::ForEachValue(r, kesta::kRecordItems, check);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kesta::Data first;
  Read(first, bytes);
  CheckSane(first.record);

  FixedDate today;
  TextOut once;
  kesta::WriteClientFile(first.record, today, once);
  kesta::Data second;
  Read(second, once.text);
  CheckSane(second.record);
  TextOut twice;
  kesta::WriteClientFile(second.record, today, twice);
  if (once.text != twice.text) std::abort();
  return 0;
}
