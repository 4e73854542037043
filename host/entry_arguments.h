// The entry arguments handed to the UI application: the command line after the
// program name, as UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values
// beyond U+10FFFF).
bool IsValidUtf8(std::string_view text);

// argv[1..argc-1] in order; an argument that is not valid UTF-8 becomes "".
std::vector<std::string> CollectEntryArguments(int argc, const char* const* argv);
