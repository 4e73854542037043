// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level window under a real X server, with openbox and without a window manager.
#include "top_level_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <cmath>
#include <cstdio>
#include <memory>
#include <regex>

#include "host_test_util.h"
#include "x11_support.h"
#include "x_session.h"

namespace {

using hosttest::RunnerLogTexts;
using xsession::WaitUntil;

// Records the hook calls and where they fall among the runner log lines.
class RecordingWindow : public TopLevelWindow {
 public:
  // Destroy() is called here because the hook is virtual: once this destructor has finished, the
  // object counts as a plain TopLevelWindow and OnDestroying would no longer reach the override
  // below.
  ~RecordingWindow() override { Destroy(); }
  int destroying = 0;
  size_t logLinesAtDestroying = 0;

 protected:
  void OnDestroying() override {
    ++destroying;
    // A snapshot of the log's length, so that the close test can tell which lines were already
    // written when the hook ran.
    logLinesAtDestroying = RunnerLogTexts().size();
  }
};

class TopLevelWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<RecordingWindow>();
    content_ = new hosttest::ViewStandIn();
  }
  void TearDown() override {
    // The window goes first and lets go of the content, which the fixture owns. Some tests never
    // call SetContent, so the content may have no parent that would free it.
    window_.reset();
    delete content_;
  }
  // Creates at (100, 80) with an 800 x 600 client, sets the content and shows it.
  void CreateAndShow() {
    ASSERT_TRUE(window_->Create("Morvelo test", QPoint(100, 80), QSize(800, 600)));
    window_->SetContent(content_);
    window_->Show();
    ASSERT_TRUE(
        WaitUntil([&] { return window_->isExposed() && hosttest::IsViewable(window_->GetWindowHandle()); }));
    // Let the window manager finish placing the window.
    xsession::Pump(300);
  }
  // Logical to device pixels, cut toward zero: at a scale of 1.25, 701 becomes 876.25 and then
  // 876. The tests compare exact sizes, so the rounding here has to match that of the window.
  int Device(int logical) const { return static_cast<int>(std::trunc(logical * window_->Scale())); }

  std::unique_ptr<RecordingWindow> window_;
  hosttest::ViewStandIn* content_ = nullptr;
};

TEST_F(TopLevelWindowTest, CreatesHiddenWithTitleDarkHintAndClientSize) {
  ASSERT_TRUE(window_->Create("Morvelo test", QPoint(100, 80), QSize(800, 600)));
  const xcb_window_t id = window_->GetWindowHandle();
  ASSERT_NE(id, 0u);
  // Time for a stray map request to take effect. Without it, the checks that the window is hidden
  // could pass merely because they came too early.
  xsession::Pump(200);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(hosttest::IsViewable(id));
  EXPECT_EQ(hosttest::StringProperty(id, "_GTK_THEME_VARIANT"), "dark");
  EXPECT_EQ(hosttest::StringProperty(id, "_NET_WM_NAME"), "Morvelo test");
  EXPECT_EQ(window_->GetClientRectangle(), QRect(0, 0, Device(800), Device(600)));

  // The content fills the client area, now and after every resize.
  window_->SetContent(content_);
  // Checked without waiting: SetContent itself has to fit the content to the window, even while
  // the window is still hidden.
  EXPECT_EQ(content_->geometry(), QRect(QPoint(0, 0), window_->size()));
  EXPECT_EQ(content_->parent(), window_.get());
}

TEST_F(TopLevelWindowTest, ResizeKeepsPositionAndResizeWidthKeepsHeight) {
  CreateAndShow();
  const QPoint position = window_->framePosition();
  // The origin given to Create is where the frame's top-left corner goes.
  EXPECT_EQ(position, QPoint(Device(100), Device(80)));
  // Kept in Qt's own units, as height() is compared with it later; no scale is applied on either
  // side.
  const int height = window_->height();

  window_->ResizeClientWidth(700);
  ASSERT_TRUE(WaitUntil([&] { return window_->GetClientRectangle().width() == Device(700); }));
  EXPECT_EQ(window_->height(), height);
  EXPECT_EQ(window_->framePosition(), position);
  EXPECT_TRUE(WaitUntil([&] { return content_->geometry() == QRect(QPoint(0, 0), window_->size()); }));

  window_->ResizeClient(640, 480);
  ASSERT_TRUE(
      WaitUntil([&] { return window_->GetClientRectangle() == QRect(0, 0, Device(640), Device(480)); }));
  EXPECT_EQ(window_->framePosition(), position);
  EXPECT_TRUE(WaitUntil([&] { return content_->geometry() == QRect(QPoint(0, 0), window_->size()); }));

  // Sizes from outside stay within what X11 accepts.
  window_->ResizeClient(-5, 0);
  // An X11 window cannot be 0 wide or high, so a negative or zero request has to end as a tiny
  // window. The wait sets the upper bound, the two checks after it the lower one.
  EXPECT_TRUE(WaitUntil([&] { return window_->width() <= 2 && window_->height() <= 2; }))
      << window_->width() << "x" << window_->height();
  EXPECT_GE(window_->width(), 1);
  EXPECT_GE(window_->height(), 1);
  // 2^40 does not fit in an int, and its low 32 bits are 0, so the width has to be limited before
  // it is narrowed. The ordinary height of 300 shows when the request has been carried out.
  window_->ResizeClient(int64_t{1} << 40, 300);
  EXPECT_TRUE(WaitUntil([&] { return window_->height() == Device(300); }));
  EXPECT_LE(window_->GetClientRectangle().width(), TopLevelWindow::kMaxWindowSize);
}

TEST_F(TopLevelWindowTest, FullscreenCoversTheScreenAndRestoresTheExactGeometry) {
  CreateAndShow();
  const QRect before = window_->geometry();
  const QRect frameBefore = window_->frameGeometry();
  const QRect screen = window_->screen()->geometry();

  // The second round shows that the first one restored the geometry without drift, such as a shift
  // by the size of the frame, and that going fullscreen again saves the right place.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(window_->ToggleFullscreen());
    EXPECT_TRUE(window_->IsFullscreen());
    ASSERT_TRUE(WaitUntil([&] { return window_->geometry() == screen; }))
        << window_->geometry().x() << "," << window_->geometry().y() << " " << window_->width() << "x"
        << window_->height();
    EXPECT_TRUE(WaitUntil([&] { return content_->geometry() == QRect(QPoint(0, 0), screen.size()); }));

    ASSERT_TRUE(window_->ToggleFullscreen());
    EXPECT_FALSE(window_->IsFullscreen());
    ASSERT_TRUE(WaitUntil([&] { return window_->geometry() == before; }))
        << window_->geometry().x() << "," << window_->geometry().y() << " " << window_->width() << "x"
        << window_->height();
    // The geometry may match for a moment and then be moved again by the window manager, so it is
    // checked once more after a pause, this time with the frame.
    xsession::Pump(200);
    EXPECT_EQ(window_->geometry(), before);
    EXPECT_EQ(window_->frameGeometry(), frameBefore);
  }
  const auto texts = RunnerLogTexts();
  EXPECT_EQ(hosttest::CountLines(texts, "Entered fullscreen"), 2u);
  EXPECT_EQ(hosttest::CountLines(texts, "Exited fullscreen"), 2u);
}

TEST_F(TopLevelWindowTest, WithoutANativeWindowNothingHappens) {
  // Create was not called in this test, so there is no handle to act on. The toggle reports
  // failure, and the other calls have to return quietly.
  EXPECT_FALSE(window_->ToggleFullscreen());
  EXPECT_FALSE(window_->IsFullscreen());
  window_->ResizeClient(300, 200);
  window_->ResizeClientWidth(300);
  window_->SetTitle("ignored");
  // None of the calls above may create the native window as a side effect.
  EXPECT_EQ(window_->GetWindowHandle(), 0u);
}

TEST_F(TopLevelWindowTest, CloseLogsCloseThenDestroyAndRunsTheHookOnce) {
  CreateAndShow();
  const xcb_window_t id = window_->GetWindowHandle();
  // The log may already hold lines from creating and showing the window, so the checks below count
  // from here.
  const size_t linesBefore = RunnerLogTexts().size();
  const int destroyingBefore = window_->destroying;
  hosttest::SendDeleteWindow(id);
  ASSERT_TRUE(WaitUntil([&] { return window_->destroying > destroyingBefore; }));
  // Leaves time for a second run of the hook, which the exact count on the next line would then
  // catch.
  xsession::Pump(100);
  EXPECT_EQ(window_->destroying, destroyingBefore + 1);
  EXPECT_EQ(window_->GetWindowHandle(), 0u);
  EXPECT_FALSE(hosttest::WindowExists(id));
  const auto texts = RunnerLogTexts();
  // An assertion that stops the test, because the next lines index the two new entries.
  ASSERT_EQ(texts.size(), linesBefore + 2);
  EXPECT_EQ(texts[linesBefore], "WM_CLOSE received");
  EXPECT_EQ(texts[linesBefore + 1], "WM_DESTROY");
  // The hook runs after "WM_DESTROY" is logged.
  EXPECT_EQ(window_->logLinesAtDestroying, linesBefore + 2);
  // The content is handed back, not destroyed with the window.
  EXPECT_EQ(content_->parent(), nullptr);
}

TEST_F(TopLevelWindowTest, FilesDroppedOnTheTopLevelReachTheContent) {
  CreateAndShow();
  const QPoint at = window_->mapToGlobal(QPoint(200, 150));
  // Holds an encoded space and two-byte UTF-8 letters. The expected text below goes through QUrl
  // as well, so both sides are compared in the form Qt gives a URL.
  const std::string uri = "file:///media/films/a%20film%20%C3%A9t%C3%A9.mkv";
  std::string output;
  // Sent to the client window, as a file manager does.
  EXPECT_EQ(xsession::Run({XDND_DROP_TOOL, std::to_string(window_->GetWindowHandle()), std::to_string(at.x()),
                           std::to_string(at.y()), uri},
                          &output),
            0)
      << output;
  ASSERT_TRUE(WaitUntil([&] { return !content_->droppedUrls.empty(); }));
  // The drag has to be passed on as one enter, not as a new one for each position message.
  EXPECT_EQ(content_->dragEnters, 1);
  ASSERT_EQ(content_->droppedUrls.size(), 1u);
  EXPECT_EQ(content_->droppedUrls[0].toStdString(),
            QUrl(QString::fromStdString(uri)).toString().toStdString());
}

TEST_F(TopLevelWindowTest, WithoutContentADropIsRefused) {
  ASSERT_TRUE(window_->Create("no content", QPoint(100, 80), QSize(400, 300)));
  window_->Show();
  ASSERT_TRUE(WaitUntil([&] { return window_->isExposed(); }));
  xsession::Pump(200);
  const QPoint at = window_->mapToGlobal(QPoint(100, 100));
  std::string output;
  // The tool has to end with 3 here, where the accepted drop in the test above ends with 0.
  EXPECT_EQ(xsession::Run({XDND_DROP_TOOL, std::to_string(window_->GetWindowHandle()), std::to_string(at.x()),
                           std::to_string(at.y()), "file:///tmp/x.mkv"},
                          &output),
            3)
      << output;
}

TEST_F(TopLevelWindowTest, KeysReachTheContentWithoutAClickFirst) {
  if (!xsession::HasWindowManager()) GTEST_SKIP() << "only a window manager gives a new window the focus";
  CreateAndShow();
  // The window manager gives the focus to the top-level window, which has to pass it on to the
  // content; the key below is sent to whatever has the focus.
  ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() == content_; }))
      << "focus window: " << QGuiApplication::focusWindow();
  std::string output;
  ASSERT_EQ(xsession::Run({"xdotool", "key", "--clearmodifiers", "k"}, &output), 0) << output;
  EXPECT_TRUE(WaitUntil([&] { return !content_->keys.empty(); }));
  if (!content_->keys.empty()) EXPECT_EQ(content_->keys.front(), Qt::Key_K);
}

}  // namespace

namespace {

TEST(LogChildWindowsTest, ListsAtMostTwelveChildrenTopmostFirstWithTags) {
  // The checks below index the log from its first line, so lines from earlier tests must be gone.
  std::remove(diagnostics::TempFilePath(diagnostics::kRunnerLogName).c_str());
  TopLevelWindow parent;
  ASSERT_TRUE(parent.Create("children", QPoint(20, 20), QSize(900, 700)));
  std::vector<std::unique_ptr<QWindow>> children;
  // Two more children than are listed, so children 0 and 1 have to be left out. Each has its own
  // position and size, which ties a log line to one child: number 13 is at (130, 65) and measures
  // 63 x 53.
  for (int i = 0; i < 14; ++i) {
    auto child = std::make_unique<QWindow>(&parent);
    child->setGeometry(i * 10, i * 5, 50 + i, 40 + i);
    child->create();
    if (i % 2 == 0) child->setVisible(true);
    children.push_back(std::move(child));
  }
  parent.Show();
  ASSERT_TRUE(WaitUntil([&] { return parent.isExposed(); }));
  xsession::Pump(200);

  // The tagged pair is one hidden child (13) and one visible child (12), so a tag has to depend on
  // the id alone.
  const auto view = static_cast<xcb_window_t>(children[13]->winId());
  const auto host = static_cast<xcb_window_t>(children[12]->winId());
  diagnostics::LogChildWindows(x11::Connection(), parent.GetWindowHandle(), view, host, "WM_EXITSIZEMOVE");
  diagnostics::LogChildWindows(x11::Connection(), parent.GetWindowHandle(), view, host, nullptr);
  diagnostics::LogChildWindows(x11::Connection(), XCB_WINDOW_NONE, view, host, "nothing");

  const auto texts = RunnerLogTexts();
  // Two calls with one heading and twelve children each. The third call, for no parent window,
  // adds nothing.
  ASSERT_EQ(texts.size(), 2u * 13u);
  EXPECT_EQ(texts[0], "child_windows (WM_EXITSIZEMOVE):");
  EXPECT_EQ(texts[13], "child_windows (?):");
  const std::regex line(
      R"(  #(\d+) hwnd=0x([0-9a-f]+) cls=(\S+) vis=([01]) rect=(-?\d+),(-?\d+) (\d+)x(\d+) tag=(\S+))");
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(texts[1 + k], m, line)) << texts[1 + k];
    // Row 0 is child 13 and row 11 is child 2.
    const int i = 13 - k;  // the last created child is the topmost
    EXPECT_EQ(std::stoi(m[1].str()), k);
    EXPECT_EQ(std::stoul(m[2].str(), nullptr, 16), children[i]->winId());
    EXPECT_EQ(m[4].str(), i % 2 == 0 ? "1" : "0");
    EXPECT_EQ(std::stoi(m[5].str()), i * 10);
    EXPECT_EQ(std::stoi(m[6].str()), i * 5);
    EXPECT_EQ(std::stoi(m[7].str()), 50 + i);
    EXPECT_EQ(std::stoi(m[8].str()), 40 + i);
    EXPECT_EQ(m[9].str(), i == 13 ? "vextro_view" : i == 12 ? "video_host" : "-");
  }
  // The children are deleted while the parent is still alive. A QWindow deletes the children it
  // still has, so these pointers would otherwise free them a second time.
  children.clear();
}

}  // namespace
