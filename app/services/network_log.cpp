// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/network_log.h"

#include <locale.h>

#include <cerrno>
#include <cstring>

namespace app::network_log {

namespace {

// The C locale's text, whatever the process's locale is.
std::string englishText(int code) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c ? strerror_l(code, c) : std::string();
}

}  // namespace

bool namesError(const std::string& line, int code) {
  const std::string english = englishText(code);
  if (!english.empty() && line.find(english) != std::string::npos) return true;
  // A language whose letters the character set in use cannot hold reads as
  // question marks, the same for every code: nothing to tell apart.
  const std::string local = std::strerror(code);
  if (local.empty() || local == english || local.find("??") != std::string::npos) return false;
  return line.find(local) != std::string::npos;
}

bool connectionTrouble(const std::vector<std::string>& log) {
  for (const std::string& line : log) {
    if (line.find("Stream ends prematurely") != std::string::npos ||
        line.find("Will reconnect") != std::string::npos ||
        line.find("Failed to resolve hostname") != std::string::npos)
      return true;
    for (int code : {ECONNREFUSED, ECONNRESET, ETIMEDOUT, EPIPE, EHOSTUNREACH, ENETUNREACH})
      if (namesError(line, code)) return true;
  }
  return false;
}

}  // namespace app::network_log
