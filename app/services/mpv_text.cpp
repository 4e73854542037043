// SPDX-License-Identifier: GPL-3.0-or-later
// The service's text with no state: which sources are addresses, how a local
// path is made absolute, how numbers are written for the core and read back.
#include "services/mpv_text.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "services/mpv_service.h"

namespace app {

namespace {

// Schemes sent to the player as addresses, unchanged. Everything else is a local path.
constexpr std::array<const char*, 9> kAddressPrefixes = {
    "http://", "https://", "rtsp://", "rtmp://", "mms://", "udp://", "tcp://", "srt://", "file://"};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::optional<std::string> currentDirectory() {
  std::string buffer(256, '\0');
  while (true) {
    if (getcwd(buffer.data(), buffer.size())) {
      buffer.resize(std::char_traits<char>::length(buffer.data()));
      return buffer;
    }
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

namespace mpv_text {

std::optional<double> parseDouble(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const char* first = text->data();
  const char* last = first + text->size();
  while (first != last && isSpace(*first)) ++first;
  while (last != first && isSpace(last[-1])) --last;
  if (first != last && *first == '+') ++first;
  if (first == last) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::string quoteArgument(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

}  // namespace mpv_text

bool MpvService::isAddress(const std::string& source) {
  std::string text = source.substr(std::min(source.size(), source.find_first_not_of(" \t\n\v\f\r")));
  for (const char* prefix : kAddressPrefixes)
    if (startsWithIgnoringCase(text, prefix)) return true;
  return false;
}

std::optional<std::string> MpvService::_normalizeMpvSource(const std::string& source) {
  size_t begin = 0;
  size_t end = source.size();
  while (begin < end && isSpace(source[begin])) ++begin;
  while (end > begin && isSpace(source[end - 1])) --end;
  if (begin == end) return std::nullopt;
  std::string text = source.substr(begin, end - begin);
  for (const char* prefix : kAddressPrefixes)
    if (startsWithIgnoringCase(text, prefix)) return text;
  // A local path: made absolute against the current folder, its bytes otherwise
  // kept (a backslash is an ordinary character of a file name here).
  if (text.front() == '/') return text;
  std::optional<std::string> cwd = currentDirectory();
  if (!cwd) return std::nullopt;
  if (cwd->empty() || cwd->back() != '/') *cwd += '/';
  return *cwd + text;
}

std::string MpvService::formatSeconds(double seconds) {
  // The shortest digits that read back as the same double, written without an
  // exponent, and always with a fraction.
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
  if (error != std::errc()) return std::to_string(seconds);
  std::string text(buffer, end);
  if (std::isfinite(seconds) && text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace app
