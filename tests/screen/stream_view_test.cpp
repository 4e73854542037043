// SPDX-License-Identifier: GPL-3.0-or-later
// A network address on the real screen against servers in the test: one that
// accepts and never answers (what the connecting display says, that Stop gives
// the connection up in the core and Play tries again), one slower than the
// stream (the buffering badge and the cached times), and a refused one (the
// error text keeps the control bar under it).
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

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

// Serves one file for any path, a tenth of `bytesPerSecond` every 100 ms per
// connection, with range requests as a media server answers them.
class SlowServer {
 public:
  SlowServer(QByteArray body, int bytesPerSecond) : body_(std::move(body)), slice_(bytesPerSecond / 10) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
    });
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
  }

 private:
  void serve(QTcpSocket* socket) {
    auto request = std::make_shared<QByteArray>();
    auto at = std::make_shared<qsizetype>(-1);
    auto* timer = new QTimer(socket);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, request, at, timer] {
      *request += socket->readAll();
      if (*at >= 0 || !request->contains("\r\n\r\n")) return;
      static const QRegularExpression range(QStringLiteral("[Rr]ange: bytes=(\\d+)-"));
      const QRegularExpressionMatch m = range.match(QString::fromLatin1(*request));
      *at = std::min<qsizetype>(m.hasMatch() ? m.captured(1).toLongLong() : 0, body_.size());
      QByteArray head = *at > 0 ? "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " +
                                      QByteArray::number(*at) + "-" + QByteArray::number(body_.size() - 1) +
                                      "/" + QByteArray::number(body_.size()) + "\r\n"
                                : QByteArray("HTTP/1.1 200 OK\r\n");
      head += "Content-Type: video/mp4\r\nAccept-Ranges: bytes\r\nContent-Length: " +
              QByteArray::number(body_.size() - *at) + "\r\nConnection: close\r\n\r\n";
      socket->write(head);
      timer->start(100);
    });
    QObject::connect(timer, &QTimer::timeout, [this, socket, at, timer] {
      if (socket->bytesToWrite() > slice_) return;
      socket->write(body_.mid(*at, slice_));
      *at += slice_;
      if (*at >= body_.size()) timer->stop();
    });
  }

  QTcpServer server_;
  QByteArray body_;
  qsizetype slice_;
};

// The widest shown item of that name in the scene (delegates are found by their
// place in the scene, not as QObject children).
qreal WidestInScene(QQuickItem* root, const QString& name) {
  if (!root || !root->isVisible()) return 0;
  qreal widest = root->objectName() == name ? root->width() : 0;
  for (QQuickItem* child : root->childItems()) widest = std::max(widest, WidestInScene(child, name));
  return widest;
}

bool Shown(QQuickItem* item) { return item && item->isVisible(); }

TEST_F(ScreenViewTest, ConnectingNamesTheShortenedAddressAndStopGivesTheConnectionUp) {
  StartReady();
  SilentServer server;
  const std::string address = server.url("/" + std::string(4000, 'a') + "/live.m3u8");
  model->openItems({address});
  ASSERT_TRUE(WaitFor([&] { return Shown(Item("connectingDisplay")) && server.open() == 1; }));
  EXPECT_TRUE(state->connecting());
  EXPECT_TRUE(state->readingStreamCache());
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
  EXPECT_FALSE(state->readingStreamCache()) << "the cache is read after Stop";

  // Play opens it again, and connects again.
  async::detach(state->playPauseButton());
  EXPECT_TRUE(WaitFor([&] { return Shown(Item("connectingDisplay")) && server.open() == 1; }));
  async::detach(state->stopButton());
  EXPECT_TRUE(WaitFor([&] { return server.open() == 0; }));
}

// A server slower than the stream: playback waits for the cache with the badge
// and its percentage over the picture, and the cache's times reach the seek bar
// as the span the core holds from the start.
TEST_F(ScreenViewTest, ASlowStreamShowsBufferingAndTheCachedTimes) {
  const std::string clip =
      service_test::makeClip(
          "view-heavy.mp4",
          "-f lavfi -i testsrc=size=640x360:rate=30,noise=alls=60:allf=t -t 20 -c:v libx264 -preset "
          "ultrafast "
          "-b:v 1500k -maxrate 1500k -bufsize 1500k -g 30 -pix_fmt yuv420p -movflags +faststart")
          .string();
  QFile file(QString::fromStdString(clip));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  SlowServer server(file.readAll(), 90000);
  StartReady();
  model->openItems({server.url("/heavy.mp4")});
  QQuickItem* badge = nullptr;
  ASSERT_TRUE(WaitFor([&] { return Shown(badge = Item("bufferingBadge")); }, 60000))
      << "connecting " << state->connecting() << " error " << state->errorMessage().value_or("");
  EXPECT_FALSE(state->connecting());
  EXPECT_TRUE(Shown(Item("videoTexture")));
  const QString text = Item("bufferingText")->property("text").toString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^正在缓冲 \\d{1,3}%$")).match(text).hasMatch())
      << text.toStdString();

  QVariantList ranges;
  ASSERT_TRUE(WaitFor([&] { return !(ranges = model->stream()->cachedRanges()).isEmpty(); }, 20000));
  const QVariantMap first = ranges.first().toMap();
  EXPECT_LT(first.value("start").toDouble(), 1.0);
  EXPECT_GT(first.value("end").toDouble(), first.value("start").toDouble());
  EXPECT_LE(ranges.last().toMap().value("end").toDouble(), state->session().duration() + 1);
  // Paused, the cache goes on filling: the band ahead of the playhead grows.
  async::detach(state->playPauseButton());
  const auto widestBand = [&] { return WidestInScene(view->contentItem(), "cachedRange"); };
  EXPECT_TRUE(WaitFor([&] { return widestBand() > 20; }, 30000))
      << widestBand() << " "
      << QJsonDocument::fromVariant(model->stream()->cachedRanges()).toJson().toStdString() << " at "
      << state->session().position() << " of " << state->session().duration();
  async::detach(state->stopButton());
  EXPECT_TRUE(
      WaitFor([&] { return model->stream()->cachedRanges().isEmpty() && !Shown(Item("cachedRange")); }));
}

// An address that fails: the error text stands in the video area, the control
// bar stays under it, and neither the connecting display nor a picture shows.
TEST_F(ScreenViewTest, AnErrorTextKeepsTheControlBar) {
  StartReady();
  PlayClip();
  EXPECT_FALSE(state->readingStreamCache()) << "a local file's cache is read";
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
  EXPECT_FALSE(state->readingStreamCache());
}

}  // namespace

int main(int argc, char** argv) { return RunViewTests(argc, argv); }
