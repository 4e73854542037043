// SPDX-License-Identifier: GPL-3.0-or-later
// The engine as its users meet it: channels in both directions, a frame handed to
// an RGBA texture from another thread showing in the view, and errors that
// escape unawaited work being reported while the app goes on.
#include "vextro/engine.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QTemporaryDir>
#include <thread>

#include "async/channel_call.h"
#include "async/error_scope.h"
#include "async/qt_scheduler.h"
#include "channels/contracts.h"
#include "rgba_texture_plugin.h"
#include "shell/framework_errors.h"
#include "vextro_rgba_frame.h"

namespace {

using channels::Value;

// Runs the event loop until `done` or the limit.
template <typename F>
bool waitUntil(F done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

bool SoftwareSceneGraph(QQuickView* view) {
  return view->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

// One pixel in the sink's byte order, with the fourth byte 0 (frames are opaque).
void WritePixel(VextroRgbaFrameSink* sink, uint8_t* p, uint8_t r, uint8_t g, uint8_t b) {
  bool bgrx = sink->pixel_order == VEXTRO_RGBA_PIXEL_ORDER_BGRX;
  p[0] = bgrx ? b : r;
  p[1] = g;
  p[2] = bgrx ? r : b;
  p[3] = 0;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller = vextro::ViewController::create(320, 240, vextro::EngineProject::fromDataFolder("data"));
    ASSERT_TRUE(controller);
    scheduler = std::make_unique<async::QtScheduler>(controller->view());
    async::Scheduler::setCurrent(scheduler.get());
  }
  void TearDown() override {
    controller->engine().shutdown();
    async::Scheduler::setCurrent(nullptr);
  }
  // Registers the RGBA texture plug-in and creates its texture `key` through the
  // plug-in's channel: the UI engine's texture id and the frame sink's address.
  void createRgbaTexture(int key, int64_t& id, int64_t& pointer) {
    vextro::Engine& engine = controller->engine();
    RgbaTexturePluginRegisterWithRegistrar(engine.registrarForPlugin("RgbaTexturePlugin"));
    channels::MethodChannel rgba(engine.appMessenger(), channels::rgba_texture::kChannel);
    std::optional<int64_t> created, address;
    rgba.invokeMethod("create", Value(channels::ValueMap{{"key", Value(key)}}),
                      [&](channels::MethodResult r) { created = r.value.asInt64(-1); });
    rgba.invokeMethod("nativePointer", Value(channels::ValueMap{{"key", Value(key)}}),
                      [&](channels::MethodResult r) { address = r.value.asInt64(0); });
    ASSERT_TRUE(waitUntil([&] { return created && address; }));
    ASSERT_GT(*created, 0);
    ASSERT_NE(*address, 0);
    id = *created;
    pointer = *address;
  }

  std::unique_ptr<vextro::ViewController> controller;
  std::unique_ptr<async::QtScheduler> scheduler;
};

TEST_F(EngineTest, EveryValueKindCrossesTheMessengerBothWays) {
  vextro::Engine& engine = controller->engine();
  channels::MethodChannel hostSide(engine.hostMessenger(), "test/echo");
  channels::MethodChannel appSide(engine.appMessenger(), "test/echo");
  auto echo = [](const channels::MethodCall& call, std::unique_ptr<channels::MethodResponder> r) {
    if (call.method == "echo")
      r->success(call.arguments);
    else if (call.method == "fail")
      r->error("bad", "it failed", Value("details"));
    else
      r->notImplemented();
  };
  hostSide.setMethodCallHandler(echo);
  appSide.setMethodCallHandler(echo);
  Value all(channels::ValueMap{
      {"i32max", Value(int32_t{2147483647})},
      {"i64", Value(int64_t{2147483648LL})},
      {"i64neg", Value(int64_t{-2147483649LL})},
      {"i64max", Value(int64_t{9223372036854775807LL})},
      {"text", Value("播放网络视频")},
      {"empty", Value(channels::ValueList{})},
      {"none", Value()},
      {"nested", Value(channels::ValueList{Value(channels::ValueMap{{"d", Value(1.5)}}), Value(false)})},
      {"bytes", Value(std::vector<uint8_t>{1, 2, 3})},
      {"doubles", Value(std::vector<double>{0.5})}});
  for (channels::MethodChannel* from : {&appSide, &hostSide}) {
    std::vector<channels::MethodResult> results;
    for (const char* method : {"echo", "fail", "nothing"})
      from->invokeMethod(method, all, [&](channels::MethodResult r) { results.push_back(std::move(r)); });
    ASSERT_TRUE(waitUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(results[0].kind, channels::MethodResult::Kind::success);
    EXPECT_EQ(results[0].value, all);
    EXPECT_TRUE(results[0].value.find("i64")->is<int64_t>());
    EXPECT_EQ(results[1].kind, channels::MethodResult::Kind::error);
    EXPECT_EQ(results[1].code, "bad");
    EXPECT_EQ(results[1].message, "it failed");
    EXPECT_EQ(results[2].kind, channels::MethodResult::Kind::notImplemented);
  }
  // A channel nobody serves answers as not implemented.
  std::optional<channels::MethodResult> none;
  channels::MethodChannel nobody(engine.appMessenger(), "test/nobody");
  nobody.invokeMethod("x", Value(), [&](channels::MethodResult r) { none = r; });
  ASSERT_TRUE(waitUntil([&] { return none.has_value(); }));
  EXPECT_EQ(none->kind, channels::MethodResult::Kind::notImplemented);
}

TEST_F(EngineTest, FrameFromAWorkerThreadShowsInTheView) {
  vextro::Engine& engine = controller->engine();
  int64_t id = 0, pointer = 0;
  createRgbaTexture(1, id, pointer);
  if (HasFatalFailure()) return;

  QTemporaryDir dir;
  QFile qml(dir.filePath("view.qml"));
  ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
  qml.write(QStringLiteral("import QtQuick\nimport Vextro.Engine\nRectangle { color: \"black\"\n"
                           "TextureView { objectName: \"tv\"; anchors.fill: parent; textureId: %1 } }\n")
                .arg(id)
                .toUtf8());
  qml.close();
  QQuickView* view = engine.view();
  view->setSource(QUrl::fromLocalFile(qml.fileName()));
  view->show();

  // Opaque red, written with alpha 0 in the order the sink asks for: the view
  // must still show it opaque.
  auto* sink = reinterpret_cast<VextroRgbaFrameSink*>(pointer);
  ASSERT_EQ(sink->magic, VEXTRO_RGBA_FRAME_SINK_MAGIC);
  ASSERT_EQ(sink->version, VEXTRO_RGBA_FRAME_SINK_VERSION);
  ASSERT_EQ(sink->pixel_order,
            SoftwareSceneGraph(view) ? VEXTRO_RGBA_PIXEL_ORDER_BGRX : VEXTRO_RGBA_PIXEL_ORDER_RGBX);
  std::thread producer([sink] {
    uint8_t* pixels = sink->begin_frame(sink, 64, 48, 64 * 4);
    for (int i = 0; i < 64 * 48; ++i) WritePixel(sink, pixels + i * 4, 230, 20, 10);
    sink->end_frame(sink, 1);
  });
  producer.join();
  QColor centre;
  ASSERT_TRUE(waitUntil([&] {
    QImage shot = view->grabWindow();
    centre = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    return centre.red() > 200 && centre.green() < 60 && centre.blue() < 60;
  })) << centre.name().toStdString();
  // Bad sizes are refused rather than written.
  EXPECT_EQ(sink->begin_frame(sink, 0, 10, 40), nullptr);
  EXPECT_EQ(sink->begin_frame(sink, 10, 10, 8), nullptr);
}

// A frame of exactly the item's size is drawn 1:1: a one-pixel line stays one
// pixel wide and in place (nothing scales), with either scene graph.
TEST_F(EngineTest, FrameOfTheItemsSizeIsDrawnOneToOne) {
  vextro::Engine& engine = controller->engine();
  int64_t id = 0, pointer = 0;
  createRgbaTexture(2, id, pointer);
  if (HasFatalFailure()) return;
  QTemporaryDir dir;
  QFile qml(dir.filePath("box.qml"));
  ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
  qml.write(QStringLiteral("import QtQuick\nimport Vextro.Engine\nRectangle { color: \"black\"\n"
                           "TextureView { objectName: \"tv\"; x: 20; y: 10; width: 200; height: 120;"
                           " textureId: %1 } }\n")
                .arg(id)
                .toUtf8());
  qml.close();
  QQuickView* view = engine.view();
  view->setSource(QUrl::fromLocalFile(qml.fileName()));
  view->show();
  ASSERT_EQ(view->effectiveDevicePixelRatio(), 1.0);
  auto* item = view->rootObject()->findChild<QQuickItem*>("tv");
  ASSERT_TRUE(item);

  auto* sink = reinterpret_cast<VextroRgbaFrameSink*>(pointer);
  uint8_t* pixels = sink->begin_frame(sink, 200, 120, 200 * 4);
  ASSERT_TRUE(pixels);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x) {
      bool line = x == 101;
      WritePixel(sink, pixels + (y * 200 + x) * 4, line ? 255 : 0, line ? 255 : 0, line ? 255 : 40);
    }
  sink->end_frame(sink, 1);
  QImage shot;
  ASSERT_TRUE(waitUntil([&] {
    shot = view->grabWindow();
    return shot.pixelColor(20 + 101, 70).red() > 240;
  })) << shot.pixelColor(20 + 101, 70).name().toStdString();
  for (int x : {100, 102}) EXPECT_LT(shot.pixelColor(20 + x, 70).red(), 10) << x;
  EXPECT_EQ(shot.pixelColor(20 + 5, 70).blue(), 40);  // the frame's own colour, unscaled
  EXPECT_EQ(shot.pixelColor(10, 70).blue(), 0);       // outside the item
}

// The texture made for an image goes with the last view: Qt's software scene
// graph alone would keep it (and its pixels) until the process ends, unowned.
TEST_F(EngineTest, ImageTextureGoesWithTheLastView) {
  QTemporaryDir dir;
  QImage pixels(16, 16, QImage::Format_RGB32);
  pixels.fill(Qt::red);
  ASSERT_TRUE(pixels.save(dir.filePath("red.png")));
  QFile qml(dir.filePath("image.qml"));
  ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
  qml.write(
      "import QtQuick\nRectangle { color: \"black\"\n"
      "Image { objectName: \"image\"; source: \"red.png\" } }\n");
  qml.close();
  QQuickView* view = controller->engine().view();
  view->setSource(QUrl::fromLocalFile(qml.fileName()));
  auto* image = view->rootObject()->findChild<QQuickItem*>("image");
  ASSERT_TRUE(image);
  QSGTextureProvider* provider = image->textureProvider();
  ASSERT_TRUE(provider);
  view->show();
  QPointer<QSGTexture> texture;
  ASSERT_TRUE(waitUntil([&] { return (texture = provider->texture()) != nullptr; }));
  // The image goes first; a frame later the scene graph has let go of its provider,
  // while the texture stays cached for the image's file.
  bool swapped = false;
  QObject::connect(view, &QQuickWindow::frameSwapped, view, [&] { swapped = true; });
  view->setSource({});
  view->update();
  ASSERT_TRUE(waitUntil([&] { return swapped; }));
  EXPECT_FALSE(texture.isNull());
  controller->engine().shutdown();
  EXPECT_TRUE(texture.isNull());
}

async::Task<void> failLater() {
  co_await async::delay(std::chrono::milliseconds(5));
  throw async::TracedError("boom");
}

TEST_F(EngineTest, ErrorEscapingUnawaitedTaskIsReportedAndTheAppGoesOn) {
  std::vector<std::string> lines;
  async::setPrintFunction([&](const std::string& line) { lines.push_back(line); });
  async::detach(failLater());
  ASSERT_TRUE(waitUntil([&] { return lines.size() >= 2; }));
  async::setPrintFunction(nullptr);
  EXPECT_EQ(lines[0], "Uncaught zone error: boom");
  EXPECT_FALSE(lines[1].empty());
  // Still responsive: a later timer runs.
  bool ran = false;
  auto timer =
      async::Scheduler::current().startTimer(std::chrono::milliseconds(1), false, [&] { ran = true; });
  EXPECT_TRUE(waitUntil([&] { return ran; }));
}

// Waits for a timer an hour away, then for a frame, keeping `held` all along.
async::Task<void> waitLong(std::shared_ptr<int> held) {
  co_await async::delay(std::chrono::hours(1));
  co_await async::nextFrame();
  ++*held;
}
async::Task<void> waitForAFrame(std::shared_ptr<int> held) {
  co_await async::nextFrame();
  ++*held;
}

// What tasks still wait for when the app shuts down (a timer, a frame) is released
// at once, and so is whatever they hold: by dropPending() while the scheduler
// lives (the app's shut-down calls it while the engine exists), and when the
// scheduler itself goes.
TEST_F(EngineTest, TasksStillWaitingAreReleasedWhenTheSchedulerDropsThem) {
  for (bool destroy : {false, true}) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    async::detach(waitLong(held));
    async::detach(waitForAFrame(held));
    held.reset();
    QCoreApplication::processEvents();
    ASSERT_FALSE(watch.expired()) << destroy;
    if (destroy) {
      async::Scheduler::setCurrent(nullptr);
      scheduler.reset();
    } else {
      scheduler->dropPending();
    }
    EXPECT_TRUE(watch.expired()) << destroy;
  }
}

TEST_F(EngineTest, ErrorRaisedByTheViewIsReportedAsAFrameworkError) {
  std::vector<std::string> lines;
  async::setPrintFunction([&](const std::string& line) { lines.push_back(line); });
  QQuickView* view = controller->engine().view();
  app::installFrameworkErrorHook(view);
  QTemporaryDir dir;
  QFile qml(dir.filePath("broken.qml"));
  ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
  qml.write("import QtQuick\nItem { Component.onCompleted: { undefined.call() } }\n");
  qml.close();
  view->setSource(QUrl::fromLocalFile(qml.fileName()));
  ASSERT_TRUE(waitUntil([&] { return lines.size() >= 2; }));
  async::setPrintFunction(nullptr);
  EXPECT_EQ(lines[0].rfind("VextroError: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("TypeError"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("broken.qml:2"), std::string::npos) << lines[1];
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
