// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrome/one_line_text.h"

#include <QString>

namespace app {

namespace {

// C0 and C1 controls, DEL, and the line and paragraph separators.
bool breaksTheLine(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

}  // namespace

std::string oneLineText(std::string_view text, std::size_t limit) {
  const QString shortened = shortenedText(text, limit);
  QString out;
  out.reserve(shortened.size());
  bool space = true;  // no leading space
  for (QChar c : shortened) {
    if (breaksTheLine(c) || c.isSpace()) {
      if (!space) out += QLatin1Char(' ');
      space = true;
      continue;
    }
    out += c;
    space = false;
  }
  if (out.endsWith(QLatin1Char(' '))) out.chop(1);
  return out.toStdString();
}

}  // namespace app
