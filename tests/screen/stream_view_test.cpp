// SPDX-License-Identifier: GPL-3.0-or-later
// A network address on the real screen against a server in the test that
// accepts and never answers: what the connecting display says, that Stop gives
// the connection up in the core and Play tries again, and that an error text
// keeps the control bar under it.
#include <QTcpServer>
#include <QTcpSocket>

#include "chrome/shortened_text.h"
#include "screen_view_fixture.h"

namespace {

// Accepts every connection and holds it without a word; counts those still open.
class SilentServer {
 public:
  SilentServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++open_;
        QObject::connect(socket, &QTcpSocket::disconnected, [this, socket] {
          --open_;
          socket->deleteLater();
        });
      }
    });
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
  }
  int open() const { return open_; }

 private:
  QTcpServer server_;
  int open_ = 0;
};

bool Shown(QQuickItem* item) { return item && item->isVisible(); }

TEST_F(ScreenViewTest, ConnectingNamesTheShortenedAddressAndStopGivesTheConnectionUp) {
  StartReady();
  SilentServer server;
  const std::string address = server.url("/" + std::string(4000, 'a') + "/live.m3u8");
  model->openItems({address});
  ASSERT_TRUE(WaitFor([&] { return Shown(Item("connectingDisplay")) && server.open() == 1; }));
  EXPECT_TRUE(state->connecting());
  EXPECT_EQ(Item("connectingText")->property("text").toString(), QString("正在连接…"));
  const QString shown = Item("connectingAddress")->property("text").toString();
  EXPECT_LE(static_cast<size_t>(shown.toUcs4().size()), app::kShownTextLimit);
  EXPECT_TRUE(shown.startsWith(QString::fromStdString(server.url("/aaa")))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("aaa/live.m3u8")) << shown.toStdString();
  EXPECT_TRUE(Shown(Item("controlBar")));
  EXPECT_FALSE(Shown(Item("videoTexture"))) << "a picture under the connecting display";

  async::detach(state->stopButton());
  EXPECT_TRUE(WaitFor([&] { return !Shown(Item("connectingDisplay")) && server.open() == 0; }))
      << "connections still open: " << server.open();
  EXPECT_FALSE(state->connecting());

  // Play opens it again, and connects again.
  async::detach(state->playPauseButton());
  EXPECT_TRUE(WaitFor([&] { return Shown(Item("connectingDisplay")) && server.open() == 1; }));
  async::detach(state->stopButton());
  EXPECT_TRUE(WaitFor([&] { return server.open() == 0; }));
}

// An address that fails: the error text stands in the video area, the control
// bar stays under it, and neither the connecting display nor a picture shows.
TEST_F(ScreenViewTest, AnErrorTextKeepsTheControlBar) {
  StartReady();
  PlayClip();
  model->openItems({"http://127.0.0.1:9/refused.mp4"});
  QQuickItem* error = nullptr;
  ASSERT_TRUE(WaitFor([&] { return Shown(error = Item("errorText")); }, 30000));
  QQuickItem* bar = Item("controlBar");
  ASSERT_TRUE(Shown(bar));
  const QRectF text = error->mapRectToScene(QRectF(0, 0, error->width(), error->height()));
  const QRectF barArea = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
  EXPECT_LE(text.bottom(), barArea.top());
  EXPECT_NEAR(text.center().y(), barArea.top() / 2, 2) << "not centred in the video area";
  EXPECT_FALSE(Shown(Item("connectingDisplay")));
  EXPECT_FALSE(Shown(Item("videoTexture"))) << "the last picture under the error text";
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
