// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the channel decoders; built only with clang (see CMakeLists.txt).
//   ./channels_decoder_fuzzer -max_total_time=60
#include <cstdio>
#include <cstdlib>

#include "decoder_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = channels::testing::decoderFault(channels::ByteView(data, size));
  if (!fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
