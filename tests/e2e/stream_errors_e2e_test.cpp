// SPDX-License-Identifier: GPL-3.0-or-later
// Network sources as users meet them, through the real player and servers of the
// test's own on 127.0.0.1 (each stops by itself): a server that never answers, a
// 404 and a closed port, broken servers, a connection lost mid-play and Play
// after it, and page addresses with and without yt-dlp. On the native and the
// software backends.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <regex>

#include "e2e_support.h"
#include "stream_server.h"

namespace {

using namespace e2e;
using test_server::StreamServer;

const Rgb kBlue{30, 80, 220};
const Rgb kGreen{40, 200, 60};

// The player at 1600 x 900 with its bar, on the backend at `backend` of the
// settings dialog (0 software, 2 native, the default).
void StartReady(Player& p, int backend) {
  ASSERT_NE(p.findWindow(20000), 0u) << p.stdoutText();
  ResizeClient(p.window(), 60, 60, 1600, 900);
  ASSERT_TRUE(WaitUntil([&] { return p.client().w == 1600 && p.client().h == 900; }, 5000));
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Grab().share({p.client().x, p.barTop() + 30, 300, 30}, IsPanel) > 0.5;
      },
      10000));
  ASSERT_TRUE(WaitUntil([&] { return p.videoHostShown(); }, 10000));
  Sleep(500);
  if (backend != 2) ASSERT_TRUE(SelectBackend(p, backend));
}

std::string Tag(int backend) { return backend == 2 ? "native" : "sw"; }

bool Printed(const Player& p, const std::string& line) {
  return p.stdoutText().find(line + "\n") != std::string::npos;
}

// What the history holds for `source`: its point and whether it counts as watched.
struct Remembered {
  double position = -1;
  bool watched = false;
};
std::optional<Remembered> HistoryOf(const Player& p, const std::string& source) {
  std::optional<Remembered> found;
  sqlite3* db = nullptr;
  const std::string file = p.tmpDir() + "/state/morvelo/history.sqlite";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT position, watched FROM history WHERE source = ?", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_blob(st, 1, source.data(), static_cast<int>(source.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW)
        found = Remembered{sqlite3_column_double(st, 0), sqlite3_column_int(st, 1) != 0};
      sqlite3_finalize(st);
    }
  }
  sqlite3_close(db);
  return found;
}

// A search path without yt-dlp, also on a machine that has it installed: an
// empty folder (the player needs no other program for these journeys).
std::string PathWithoutYtDlp() {
  const std::string empty = MediaDir() + "/empty_bin";
  std::filesystem::create_directories(empty);
  return empty;
}

// Where the player said the connection went ("Connection lost at 23.4 s: ...").
std::optional<double> LostAt(const Player& p) {
  static const std::regex line(R"(Connection lost at ([0-9.]+) s: )");
  std::smatch match;
  const std::string out = p.stdoutText();
  if (!std::regex_search(out, match, line)) return std::nullopt;
  return std::stod(match[1].str());
}

// A server that takes the connection and never answers: the error names the
// timeout well within 20 s; Stop before that ends the wait at once, and no error
// follows.
TEST(StreamsE2E, AServerThatNeverAnswersTimesOutAndStopCancelsTheWait) {
  StreamServer silent(STREAM_SERVER_SCRIPT, "hang");
  ASSERT_TRUE(silent.running());
  for (int backend : {2, 0}) {
    SCOPED_TRACE(Tag(backend));
    // No yt-dlp on the path: where one is installed, the core hands it the
    // address after its own timeout, and its wait would come on top.
    Player p("hang_" + Tag(backend), {{"PATH", PathWithoutYtDlp()}});
    StartReady(p, backend);
    const std::string url = silent.url("/" + Tag(backend) + ".mp4");
    ASSERT_TRUE(p.openUrl(url));
    // The connecting display stands where the error will: the printed cause comes first.
    EXPECT_TRUE(WaitUntil([&] { return Printed(p, "connection timed out: " + url); }, 20000))
        << "no error within 20 s: " << p.stdoutText();
    EXPECT_TRUE(WaitUntil([&] { return p.showsErrorText(Grab()); }, 3000));
    Grab().save("hang_timed_out_" + Tag(backend));

    // Again, and Stop while it waits.
    const std::string again = silent.url("/again.mp4");
    ASSERT_TRUE(p.openUrl(again, false, /*viaKey=*/true));
    Sleep(1500);
    p.clickLeftButton(1);  // Stop
    Sleep(16000);          // past the timeout: nothing is waiting any more
    EXPECT_FALSE(p.showsErrorText(Grab())) << "the stopped load still failed";
    EXPECT_FALSE(Printed(p, "connection timed out: " + again));
    EXPECT_TRUE(p.running());
    EXPECT_EQ(p.close(WantWindowManager()), 0);
  }
}

// A 404 and a closed port name their causes; broken servers each give a clear
// error within the timeout, and the player goes on.
TEST(StreamsE2E, FailuresSayWhyAndBrokenServersEndInAnError) {
  StreamServer missing(STREAM_SERVER_SCRIPT, "status:404");
  ASSERT_TRUE(missing.running());
  for (int backend : {2, 0}) {
    SCOPED_TRACE(Tag(backend));
    Player p("causes_" + Tag(backend));
    StartReady(p, backend);
    struct Case {
      std::string url;
      std::string line;
    };
    const Case cases[] = {
        {missing.url("/gone.mp4"), "HTTP 404 Not Found: " + missing.url("/gone.mp4")},
        {"http://127.0.0.1:9/x.mp4", "connection refused: http://127.0.0.1:9/x.mp4"},
    };
    bool first = true;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.url);
      ASSERT_TRUE(p.openUrl(c.url, false, /*viaKey=*/!first));
      first = false;
      EXPECT_TRUE(WaitUntil([&] { return Printed(p, c.line); }, 20000)) << p.stdoutText();
      EXPECT_TRUE(WaitUntil([&] { return p.showsErrorText(Grab()); }, 5000));
    }
    Grab().save("causes_" + Tag(backend));
    EXPECT_EQ(p.close(WantWindowManager()), 0);
  }

  // Broken servers, on the default backend.
  Player p("broken");
  StartReady(p, 2);
  for (const char* mode : {"badlength", "chunked", "redirect", "bigheader", "hls"}) {
    SCOPED_TRACE(mode);
    StreamServer broken(STREAM_SERVER_SCRIPT, mode, {}, 0);
    ASSERT_TRUE(broken.running());
    const std::string url = broken.url(std::string(mode) == "hls" ? "/live.m3u8" : "/clip.mp4");
    ASSERT_TRUE(p.openUrl(url, false, /*viaKey=*/true));
    EXPECT_TRUE(WaitUntil([&] { return p.stdoutText().find(url + "\n") != std::string::npos; }, 20000))
        << "no failure within the timeout";
    EXPECT_TRUE(WaitUntil([&] { return p.showsErrorText(Grab()); }, 5000));
    EXPECT_TRUE(p.running());
  }
  EXPECT_EQ(p.close(WantWindowManager()), 0);
}

// 64 kB of query on the command line, to a closed port: refused by the port, said so.
TEST(StreamsE2E, AnAddressWithAHugeQueryFailsAsAnyOther) {
  const std::string url = "http://127.0.0.1:9/clip.mp4?q=" + std::string(64 * 1024, 'q');
  Player p("huge_query", {}, {url});
  ASSERT_NE(p.findWindow(20000), 0u);
  EXPECT_TRUE(WaitUntil([&] { return Printed(p, "connection refused: " + url); }, 20000));
  EXPECT_TRUE(WaitUntil([&] { return p.showsErrorText(Grab()); }, 5000));
  EXPECT_EQ(p.close(WantWindowManager()), 0);
}

// Served slowly and killed at 12 s, the clip plays what it has and stops: the
// error names the point, the history keeps it (not watched), the next row does
// not play, and Play goes on from there once the server is back.
TEST(StreamsE2E, ALostConnectionKeepsItsPointAndPlayGoesOnFromThere) {
  const std::string clip = TestClips().blueAudio;
  const auto size = std::filesystem::file_size(clip);
  for (int backend : {2, 0}) {
    SCOPED_TRACE(Tag(backend));
    // About 23 s of the clip in the first 12 s.
    const std::string rate = std::to_string(size * 23 / 60 / 12);
    auto server = std::make_unique<StreamServer>(STREAM_SERVER_SCRIPT, "file",
                                                 std::vector<std::string>{clip, "--rate", rate});
    ASSERT_TRUE(server->running());
    const int port = server->port();
    const std::string url = server->url("/blue.mp4");
    // The next row of the queue would show green.
    Player p("lost_" + Tag(backend), {}, {url, TestClips().greenAudio});
    StartReady(p, backend);
    ASSERT_TRUE(p.waitColour(kBlue, 20000)) << "the stream never showed";
    Sleep(12000 - 3000);
    server->kill();

    EXPECT_TRUE(WaitUntil([&] { return LostAt(p).has_value(); }, 40000)) << p.stdoutText();
    const std::optional<double> at = LostAt(p);
    ASSERT_TRUE(at);
    EXPECT_GT(*at, 12);
    EXPECT_LT(*at, 50);
    EXPECT_TRUE(WaitUntil([&] { return p.showsErrorText(Grab()); }, 5000));
    Grab().save("lost_" + Tag(backend));
    EXPECT_NE(p.stdoutText().find("connection lost at "), std::string::npos);
    std::optional<Remembered> kept;
    EXPECT_TRUE(
        WaitUntil([&] { return (kept = HistoryOf(p, url)).has_value() && kept->position > 0; }, 5000));
    if (kept) {
      EXPECT_NEAR(kept->position, *at, 1.5);
      EXPECT_FALSE(kept->watched);
    }
    // The queue stays on the stream.
    Sleep(1500);
    EXPECT_FALSE(p.showsColour(Grab(), kGreen)) << "the queue moved on";
    EXPECT_NE(p.title().find("blue.mp4"), std::string::npos) << p.title();

    // The server is back (whole, at once); Play goes on from the point.
    server =
        std::make_unique<StreamServer>(STREAM_SERVER_SCRIPT, "file", std::vector<std::string>{clip}, port);
    ASSERT_TRUE(server->running());
    Key("space");
    EXPECT_TRUE(WaitUntil([&] { return !p.showsErrorText(Grab()) && p.showsColour(Grab(), kBlue); }, 15000));
    std::optional<double> share;
    EXPECT_TRUE(WaitUntil([&] { return (share = p.seekShare(Grab())).has_value(); }, 5000));
    // From the point, and on from there by the time the bar is read.
    if (share) {
      EXPECT_GE(*share * kClipSeconds, *at - 2) << "not from the point";
      EXPECT_LE(*share * kClipSeconds, *at + 8) << "not from the point";
    }
    EXPECT_TRUE(p.videoMoves()) << "not playing";
    Grab().save("resumed_" + Tag(backend));
    EXPECT_EQ(p.close(WantWindowManager()), 0);
  }
}

// A stand-in yt-dlp on PATH answers the page hook with the clip's address: the
// page plays. Without one, the error says that page addresses need yt-dlp.
TEST(StreamsE2E, PageAddressesPlayThroughYtDlpAndSaySoWithoutIt) {
  StreamServer media(STREAM_SERVER_SCRIPT, "file", {TestClips().blueAudio});
  StreamServer page(STREAM_SERVER_SCRIPT, "page");
  ASSERT_TRUE(media.running() && page.running());
  const std::string bin = MediaDir() + "/stand_in_bin";
  std::filesystem::create_directories(bin);
  // What the hook asks: `yt-dlp ... -J ... -- URL`; the answer: one video's JSON.
  WriteText(
      bin + "/yt-dlp",
      "#!/bin/sh\n"
      "if [ \"$1\" = \"--version\" ]; then echo 2023.03.04; exit 0; fi\n"
      "printf '%s\\n' '{\"_type\": \"video\", \"id\": \"page\", \"title\": \"A page\", \"ext\": \"mp4\", "
      "\"protocol\": \"http\", \"url\": \"" +
          media.url("/blue.mp4") + "\"}'\n");
  chmod((bin + "/yt-dlp").c_str(), 0755);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  const std::string address = page.url("/watch?v=abc");
  for (int backend : {2, 0}) {
    SCOPED_TRACE(Tag(backend));
    {
      Player p("page_" + Tag(backend), {{"PATH", bin + ":" + path}});
      StartReady(p, backend);
      ASSERT_TRUE(p.openUrl(address));
      EXPECT_TRUE(p.waitColour(kBlue, 20000)) << "the page did not play";
      EXPECT_TRUE(p.videoMoves());
      Grab().save("page_plays_" + Tag(backend));
      EXPECT_EQ(p.close(WantWindowManager()), 0);
    }
    Player p("no_ytdlp_" + Tag(backend), {{"PATH", PathWithoutYtDlp()}});
    StartReady(p, backend);
    ASSERT_TRUE(p.openUrl(address));
    EXPECT_TRUE(WaitUntil(
        [&] {
          return Printed(p,
                         "no media at this address; page addresses need yt-dlp (not installed): " + address);
        },
        20000))
        << p.stdoutText();
    EXPECT_TRUE(WaitUntil([&] { return p.showsErrorText(Grab()); }, 5000));
    EXPECT_EQ(p.close(WantWindowManager()), 0);
  }
}

}  // namespace

int main(int argc, char** argv) { return e2e::RunWithXServer(argc, argv, e2e::WantWindowManager()); }
