// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/load_failure.h"

#include <mpv/client.h>

#include <cerrno>
#include <regex>

#include "chrome/screen_chrome.h"
#include "services/network_log.h"

namespace app {

namespace {

// The core gives up a moment after the timeout; the test leaves it some room
// before (a timer that fired a little early).
constexpr double kTimeoutSlack = 0.5;

bool contains(const std::string& line, const char* part) { return line.find(part) != std::string::npos; }

// FFmpeg's "HTTP error 404 Not Found": the status with the server's own reason.
std::optional<std::string> httpStatus(const std::string& line) {
  static const std::regex status(R"(HTTP error ([1-5][0-9][0-9])\s*(.*?)\s*$)");
  std::smatch match;
  if (!std::regex_search(line, match, status)) return std::nullopt;
  std::string text = "HTTP " + match[1].str();
  if (match[2].length() > 0) text += " " + match[2].str();
  return text;
}

// One cause a logged line names, or none. The hook that hands page addresses to
// yt-dlp says "not found" when there is none on PATH.
std::optional<std::string> causeOfLine(const std::string& line) {
  if (std::optional<std::string> status = httpStatus(line)) return status;
  if (contains(line, "Failed to resolve hostname")) return "host not found";
  if (network_log::namesError(line, ECONNREFUSED)) return "connection refused";
  if (network_log::namesError(line, ETIMEDOUT)) return "connection timed out";
  if (network_log::namesError(line, ECONNRESET)) return "connection reset by the server";
  if (network_log::namesError(line, EHOSTUNREACH) || network_log::namesError(line, ENETUNREACH))
    return "host unreachable";
  return std::nullopt;
}

bool pageHookFoundNoProgram(const std::string& line) {
  return line.rfind("ytdl_hook:", 0) == 0 && contains(line, "failed: not found or not enough permissions");
}

}  // namespace

std::optional<std::string> failureCause(const LoadReport& report) {
  // A network cause outranks the page hook: the hook runs after every failed
  // network load, whatever failed it.
  std::optional<std::string> cause;
  bool needsPageHook = false;
  for (const std::string& line : report.log) {
    if (std::optional<std::string> found = causeOfLine(line)) cause = found;
    if (pageHookFoundNoProgram(line)) needsPageHook = true;
  }
  if (cause) return cause;
  // Nothing named: a network load that failed once its timeout had run out
  // waited for data that never came (the page hook, run after it, found none).
  if (report.network && report.endReason == MPV_END_FILE_REASON_ERROR && report.timeout > 0 &&
      report.secondsOpen >= report.timeout - kTimeoutSlack)
    return std::string("connection timed out");
  if (needsPageHook)
    return std::string("no media at this address; page addresses need yt-dlp (not installed)");
  return std::nullopt;
}

std::string failureText(const MediaSource& source, const LoadReport& report) {
  if (std::optional<std::string> cause = failureCause(report)) return *cause + ": " + source.source;
  return (source.isUrl ? "Failed to load url: " : "Failed to load video file: ") + source.source;
}

std::string lostText(const MediaSource& source, double seconds) {
  return "connection lost at " + ScreenChrome::fmtTime(seconds) + ": " + source.source;
}

}  // namespace app
