// Any bytes as a block file: the reader either loads a whole record or refuses,
// and a record it loads writes back to the same text it would read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "record/shared_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kesta::BlockRead read = kesta::ReadBlock(text);
  if (read.record) {
    std::string again = kesta::WriteBlock(*read.record);
    kesta::BlockRead back = kesta::ReadBlock(again);
    if (!back.record || !(*back.record == *read.record)) std::abort();
  } else if (read.error.empty()) {
    std::abort();
  }
  return 0;
}
