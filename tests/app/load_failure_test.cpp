// SPDX-License-Identifier: GPL-3.0-or-later
// The error texts of network sources: from what the core and FFmpeg reported
// (their own lines, as a core logs them for each case), never more than that.
#include "playback/load_failure.h"

#include <gtest/gtest.h>
#include <mpv/client.h>

#include <cerrno>
#include <clocale>
#include <cstring>

namespace {

using app::LoadReport;
using app::MediaSource;

constexpr int kError = MPV_END_FILE_REASON_ERROR;

LoadReport reportOf(std::vector<std::string> log, double secondsOpen = 0.2, int endReason = kError) {
  LoadReport report;
  report.network = true;
  report.endReason = endReason;
  report.endError = endReason == kError ? MPV_ERROR_LOADING_FAILED : 0;
  report.log = std::move(log);
  report.secondsOpen = secondsOpen;
  report.timeout = 15;
  return report;
}

// What the page hook logs after every failed network load when yt-dlp is missing.
const std::vector<std::string> kHookWithoutProgram = {
    "ytdl_hook:  ", "ytdl_hook: youtube-dl failed: not found or not enough permissions"};

std::vector<std::string> with(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST(LoadFailure, TheCauseIsWhatTheCoreReported) {
  struct Case {
    const char* what;
    LoadReport report;
    std::optional<std::string> cause;
  };
  const Case cases[] = {
      {"a 404 with the server's reason",
       reportOf(with({"ffmpeg: http: HTTP error 404 Not Found", "cplayer: Failed to open http://h/x.mp4."},
                     kHookWithoutProgram)),
       "HTTP 404 Not Found"},
      {"any status, its reason as sent", reportOf({"ffmpeg: http: HTTP error 503 Service Unavailable"}),
       "HTTP 503 Service Unavailable"},
      {"a status without a reason", reportOf({"ffmpeg: http: HTTP error 410"}), "HTTP 410"},
      {"a closed port",
       reportOf(with({"ffmpeg: tcp: Connection to tcp://127.0.0.1:9 failed: Connection refused"},
                     kHookWithoutProgram)),
       "connection refused"},
      {"an unknown host",
       reportOf({"ffmpeg: tcp: Failed to resolve hostname nohost.invalid: Name or service not known"}),
       "host not found"},
      {"a connect that timed out",
       reportOf({"ffmpeg: tcp: Connection to tcp://10.1.2.3:80 failed: Connection timed out"}),
       "connection timed out"},
      {"a reset", reportOf({"ffmpeg: tcp: Connection reset by peer"}), "connection reset by the server"},
      // The last cause logged is the one that failed the load (an HLS playlist
      // that loaded, then its missing segment).
      {"the newest cause",
       reportOf({"ffmpeg: tcp: Connection refused", "ffmpeg: http: HTTP error 404 Not Found"}),
       "HTTP 404 Not Found"},
      {"a silent server past the timeout", reportOf(kHookWithoutProgram, 15.1), "connection timed out"},
      {"a page address without yt-dlp",
       reportOf(with({"cplayer: Failed to recognize file format."}, kHookWithoutProgram)),
       "no media at this address; page addresses need yt-dlp (not installed)"},
      // Nothing named: no cause is made up.
      {"a redirect loop", reportOf({"cplayer: Failed to open http://h/x.mp4."}), std::nullopt},
      {"nothing logged", reportOf({}), std::nullopt},
      {"a silent failure before the timeout", reportOf({}, 3), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(app::failureCause(c.report), c.cause);
  }
  // A local file never times out, whatever it took.
  LoadReport local = reportOf({}, 30);
  local.network = false;
  local.timeout = 0;
  EXPECT_EQ(app::failureCause(local), std::nullopt);
}

// FFmpeg's lines hold the system's error texts in the user's language.
TEST(LoadFailure, SystemErrorTextsCountInTheUsersLanguage) {
  const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
  const std::string characters = std::setlocale(LC_CTYPE, nullptr);
  if (!std::setlocale(LC_CTYPE, "zh_CN.UTF-8") || !std::setlocale(LC_MESSAGES, "zh_CN.UTF-8"))
    GTEST_SKIP() << "no zh_CN.UTF-8 locale";
  const std::string refused = std::strerror(ECONNREFUSED);
  const std::string timedOut = std::strerror(ETIMEDOUT);
  EXPECT_NE(refused, "Connection refused") << "the locale has no translations";
  EXPECT_EQ(app::failureCause(reportOf({"ffmpeg: tcp: Connection to tcp://127.0.0.1:9 failed: " + refused})),
            "connection refused");
  EXPECT_EQ(app::failureCause(reportOf({"ffmpeg: tcp: Connection to tcp://10.1.2.3:80 failed: " + timedOut})),
            "connection timed out");
  // English lines still count.
  EXPECT_EQ(app::failureCause(reportOf({"ffmpeg: tcp: Connection refused"})), "connection refused");
  std::setlocale(LC_MESSAGES, messages.c_str());
  std::setlocale(LC_CTYPE, characters.c_str());
}

TEST(LoadFailure, TextsNameTheCauseAndTheSource) {
  const MediaSource url{"http://127.0.0.1:9/x.mp4", "x.mp4", true};
  const MediaSource file{"/videos/a.mp4", "a.mp4", false};
  EXPECT_EQ(app::failureText(url, reportOf({"ffmpeg: tcp: Connection refused"})),
            "connection refused: http://127.0.0.1:9/x.mp4");
  // Without a cause, the plain texts as before.
  EXPECT_EQ(app::failureText(url, reportOf({})), "Failed to load url: http://127.0.0.1:9/x.mp4");
  EXPECT_EQ(app::failureText(file, LoadReport{}), "Failed to load video file: /videos/a.mp4");
  EXPECT_EQ(app::lostText(url, 23.4), "connection lost at 00:23: http://127.0.0.1:9/x.mp4");
  EXPECT_EQ(app::lostText(url, 3725), "connection lost at 01:02:05: http://127.0.0.1:9/x.mp4");
}

}  // namespace
