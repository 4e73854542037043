/*
 * Turns the arguments after the program name into strings that are valid UTF-8.
 * CollectEntryArguments passes each non-null one to IsValidUtf8, which walks it sequence by
 * sequence and stops at the first malformed one.
 */
#include "entry_arguments.h"

#include <cstdint>

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int length = 0;
    uint32_t codePoint = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      codePoint = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      codePoint = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      codePoint = c & 0x07;
    } else {
      return false;
    }
    // Refuses a sequence cut off by the end of the text, which also keeps the reads below in
    // range.
    if (i + static_cast<size_t>(length) > n) return false;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The bit patterns alone admit these: E0 80 80 decodes to 0, an overlong form, and ED A0 80 to
    // the surrogate 0xD800.
    if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000) || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += static_cast<size_t>(length);
  }
  return true;
}

std::vector<std::string> CollectEntryArguments(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  if (!argv) return arguments;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (argument && IsValidUtf8(argument)) {
      arguments.emplace_back(argument);
    } else {
      // The empty placeholder keeps positions: argv[i] is at index i - 1.
      arguments.emplace_back();
    }
  }
  return arguments;
}
