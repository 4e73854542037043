// SPDX-License-Identifier: GPL-3.0-or-later
// What the address dialog takes and what it refuses, with the reason it gives.
#include "browser/address_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "services/mpv_service.h"

namespace {

// Runs a table of typed texts through addressProblem and compares each outcome with the expected
// one. An accepted text must give an empty problem, and if it contains "://" MpvService::isAddress
// must agree once it is trimmed. A refused text must give a message with the common opening and
// the part named in its row. Blank input counts as accepted.
TEST(AddressCheck, AddressesAndPathsAreTakenAndEverythingElseIsRefusedWithItsReason) {
  struct Case {
    const char* text;
    const char* reason;  // a part of the reason; nullptr: taken
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/clip.mp4", nullptr},
      {"  https://example.org/live/index.m3u8?token=a%20b  \n", nullptr},
      {"HTTP://EXAMPLE.ORG/A.MP4", nullptr},
      {"rtsp://camera.local:554/stream", nullptr},
      {"rtmp://media.example/app/key", nullptr},
      {"mms://media.example/x", nullptr},
      {"udp://239.0.0.1:1234", nullptr},
      {"tcp://127.0.0.1:9000", nullptr},
      {"srt://127.0.0.1:9000", nullptr},
      {"http://[::1]:8080/x.mp4", nullptr},
      {"file:///home/user/video.mp4", nullptr},
      {"/home/user/My Videos/clip (1).mp4", nullptr},
      {"~/Videos/clip.mp4", nullptr},
      {"~", nullptr},
      {"", nullptr},
      {" \n\t ", nullptr},
      {"ht!tp:/x", "“ht!tp”不是协议名"},
      {"http:/x", "后面要跟“//”和主机名"},
      {"http:x.mp4", "后面要跟“//”和主机名"},
      {"http://", "缺少主机名"},
      {"http:///path", "缺少主机名"},
      {"http://exa mple.org/x.mp4", "不能有空格或换行"},
      {"http://example.org/a\nhttp://example.org/b", "不能有空格或换行"},
      {"http://exa<mple.org/", "不允许的字符"},
      {"gopher://example.org/x", "不支持“gopher”协议"},
      // Schemes the player service would take for a file name.
      {"ftp://files.example/video.mkv", "不支持“ftp”协议"},
      {"rtmps://media.example/app/key", "不支持“rtmps”协议"},
      {"rtp://239.0.0.1:5004", "不支持“rtp”协议"},
      {"javascript:alert(1)", "不支持“javascript”协议"},
      {"file:relative/x.mp4", "“file://”后面要跟绝对路径"},
      {"example.org/video.mp4", "缺少协议"},
      {"video.mp4", "缺少协议"},
      {"./video.mp4", "缺少协议"},
      {"~user/video.mp4", "缺少协议"},
      {"://x", "缺少协议"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message. The checks are EXPECTs, so one bad row does not stop the
    // others.
    SCOPED_TRACE(c.text);
    const std::string problem = app::addressProblem(c.text);
    if (!c.reason) {
      EXPECT_EQ(problem, "");
      // What the dialog takes as an address, the player service opens as one.
      const std::string text = QString::fromUtf8(c.text).trimmed().toStdString();
      // Local paths, "~" and blank texts have no "://" and skip this check; they are accepted
      // without being addresses.
      if (text.find("://") != std::string::npos) EXPECT_TRUE(app::MpvService::isAddress(text));
      continue;
    }
    // rfind with position 0 can match only at the very start, so this tests for a prefix; the
    // reason below may stand anywhere in the message.
    EXPECT_EQ(problem.rfind("不是有效的地址：", 0), 0u) << problem;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }
}

// Covers the step after acceptance: the typed text becomes the source to open, with outer white
// space removed and a leading tilde replaced.
TEST(AddressCheck, TheTextOpensTrimmedWithTheHomeFolderForATilde) {
  // Uses the file system's byte encoding, so a home folder with non-ASCII letters is compared as
  // path bytes.
  const std::string home = QFile::encodeName(QDir::homePath()).toStdString();
  EXPECT_EQ(app::sourceOfTypedAddress("  http://127.0.0.1/x.mp4\n"), "http://127.0.0.1/x.mp4");
  EXPECT_EQ(app::sourceOfTypedAddress("~/Videos/a b.mp4"), home + "/Videos/a b.mp4");
  EXPECT_EQ(app::sourceOfTypedAddress("~"), home);
  // A tilde inside a path is an ordinary folder name and must stay.
  EXPECT_EQ(app::sourceOfTypedAddress("/srv/~/x.mp4"), "/srv/~/x.mp4");
}

}  // namespace
