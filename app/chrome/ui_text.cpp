// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrome/ui_text.h"

#include <vector>

namespace app {

// Walks the UTF-8 bytes once, which works because no byte of a multi-byte character can equal '%'
// or a digit. One digit is read, so %12 gives the first argument followed by a 2.
std::string fillIn(const QString& sentence, std::initializer_list<std::string> args) {
  const std::string text = sentence.toStdString();
  const std::vector<std::string> values(args);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(text[i + 1] - '1');
      if (n < values.size()) {
        out += values[n];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace app
