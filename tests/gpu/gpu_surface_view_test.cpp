// SPDX-License-Identifier: GPL-3.0-or-later
// A real bridge surface on the screen: libmpv plays a lavfi source on a bridge core
// with the GPU path, the host's plug-in registers the bridge's handle, and a
// TextureView in a real QQuickView shows the picture in its colours, follows a new
// surface, draws nothing for a handle that names nothing, and moves no pixels
// through client memory on the way.
//
// The bridge is loaded only in the middle of the test (as the app loads it late),
// so the plug-in's resolution at draw time is seen before and after.
#include <dlfcn.h>

#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <set>
#include <thread>

#include "corvane.h"
#include "gpu_test_support.h"

// ---- GL entry points the scene graph looks up ----------------------------------
// The view's GL functions are looked up through glXGetProcAddress(ARB); this
// program's definitions come first, so every pixel transfer through client memory
// that the engine could make is counted.

namespace {

using GetProcFn = void (*(*)(const unsigned char*))();
std::atomic<int64_t> g_transfers{0};  // calls of the functions below
std::atomic<int64_t> g_lookups{0};
std::mutex g_namesMutex;
std::set<std::string> g_transferNames;

#define COUNTED(name, ret, params, args) \
  using name##Fn = ret(*) params;        \
  name##Fn real_##name = nullptr;        \
  ret counted_##name params {            \
    g_transfers.fetch_add(1);            \
    return real_##name args;             \
  }
COUNTED(glReadPixels, void, (int x, int y, int w, int h, unsigned f, unsigned t, void* p),
        (x, y, w, h, f, t, p))
COUNTED(glTexSubImage2D, void,
        (unsigned target, int level, int x, int y, int w, int h, unsigned f, unsigned t, const void* p),
        (target, level, x, y, w, h, f, t, p))
COUNTED(glTexImage2D, void,
        (unsigned target, int level, int ifmt, int w, int h, int border, unsigned f, unsigned t,
         const void* p),
        (target, level, ifmt, w, h, border, f, t, p))
COUNTED(glGetTexImage, void, (unsigned target, int level, unsigned f, unsigned t, void* p),
        (target, level, f, t, p))
COUNTED(glMapBufferRange, void*, (unsigned target, long off, long len, unsigned access),
        (target, off, len, access))
COUNTED(glMapBuffer, void*, (unsigned target, unsigned access), (target, access))
COUNTED(glBufferSubData, void, (unsigned target, long off, long len, const void* p), (target, off, len, p))
#undef COUNTED

void (*lookUp(GetProcFn real, const unsigned char* name))() {
  g_lookups.fetch_add(1);
  auto fn = real(name);
  std::string n = reinterpret_cast<const char*>(name);
#define HOOK(x)                                        \
  if (fn && n == #x) {                                 \
    real_##x = reinterpret_cast<x##Fn>(fn);            \
    std::lock_guard lock(g_namesMutex);                \
    g_transferNames.insert(n);                         \
    return reinterpret_cast<void (*)()>(&counted_##x); \
  }
  HOOK(glReadPixels)
  HOOK(glTexSubImage2D)
  HOOK(glTexImage2D)
  HOOK(glGetTexImage)
  HOOK(glMapBufferRange)
  HOOK(glMapBuffer)
  HOOK(glBufferSubData)
#undef HOOK
  return fn;
}

GetProcFn realGetProc(const char* name) { return reinterpret_cast<GetProcFn>(dlsym(RTLD_NEXT, name)); }

}  // namespace

extern "C" __attribute__((visibility("default"))) void (*glXGetProcAddressARB(const unsigned char* name))() {
  static GetProcFn real = realGetProc("glXGetProcAddressARB");
  return lookUp(real, name);
}
extern "C" __attribute__((visibility("default"))) void (*glXGetProcAddress(const unsigned char* name))() {
  static GetProcFn real = realGetProc("glXGetProcAddress");
  return lookUp(real, name);
}

// The bridge's GL table (its own context and libmpv's): names of pixel transfers
// the bridge itself looks up, and libmpv's readbacks.
namespace {
std::mutex g_bridgeMutex;
std::set<std::string> g_bridgeTransfers;
const std::set<std::string> kTransferNames = {
    "glReadPixels",         "glReadnPixels",      "glGetTexImage",   "glGetnTexImage", "glGetTextureImage",
    "glGetTextureSubImage", "glGetBufferSubData", "glTexSubImage2D", "glTexImage2D",   "glTextureSubImage2D",
    "glMapBuffer",          "glMapBufferRange",   "glBufferSubData"};

using ReadPixelsFn = void (*)(int, int, int, int, unsigned, unsigned, void*);
ReadPixelsFn g_mpvReadPixels = nullptr;
std::atomic<int64_t> g_mpvReadbacks{0};
void countedMpvReadPixels(int x, int y, int w, int h, unsigned f, unsigned t, void* p) {
  g_mpvReadbacks.fetch_add(1);
  g_mpvReadPixels(x, y, w, h, f, t, p);
}
}  // namespace

extern "C" __attribute__((visibility("default"))) void* corvane_gl_proc_hook(const char* name, void* fn,
                                                                             int32_t from_mpv) {
  std::string n = name;
  if (!from_mpv && kTransferNames.count(n)) {
    std::lock_guard lock(g_bridgeMutex);
    g_bridgeTransfers.insert(n);
  }
  // libmpv uploads decoded video into its renderer (that is its input, not a copy
  // of the finished picture); its readbacks are counted.
  if (from_mpv && fn && n == "glReadPixels") {
    g_mpvReadPixels = reinterpret_cast<ReadPixelsFn>(fn);
    return reinterpret_cast<void*>(&countedMpvReadPixels);
  }
  return fn;
}

namespace {

using namespace gpu_test;
namespace gt = channels::gpu_texture;

// The bridge's exports, looked up after it was loaded.
struct Bridge {
  void* library = nullptr;
  void* (*create)() = nullptr;
  void (*destroy)(void*) = nullptr;
  int32_t (*command)(void*, const char*) = nullptr;
  int32_t (*setProperty)(void*, const char*, const char*) = nullptr;
  int32_t (*waitEvent)(void*, double) = nullptr;
  int64_t (*initRender)(void*, int32_t, int32_t) = nullptr;
  int32_t (*setTextureId)(void*, int64_t) = nullptr;

  bool load() {
    library = dlopen("libcorvane.so", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return false;
#define GET(field, name) field = reinterpret_cast<decltype(field)>(dlsym(library, name))
    GET(create, "corvane_create");
    GET(destroy, "corvane_destroy");
    GET(command, "corvane_command_string");
    GET(setProperty, "corvane_set_property_string");
    GET(waitEvent, "corvane_wait_event");
    GET(initRender, "corvane_init_render");
    GET(setTextureId, "corvane_set_gpu_texture_id");
#undef GET
    return create && destroy && command && setProperty && waitEvent && initRender && setTextureId;
  }
};

bool near(QColor c, int r, int g, int b, int tolerance = 40) {
  return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
         std::abs(c.blue() - b) <= tolerance;
}
std::string describe(QColor c) {
  return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
}

// Blue over red, each half of the picture, for as long as the test runs.
constexpr const char* kBlueOverRed =
    "av://lavfi:color=c=red:size=320x240:rate=30,drawbox=x=0:y=0:w=320:h=120:color=blue:t=fill";

class GpuSurfaceViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller = vextro::ViewController::create(320, 240, vextro::EngineProject::fromDataFolder("data"));
    ASSERT_TRUE(controller);
    vextro::Engine& engine = controller->engine();
    GpuTexturePlugin::RegisterWithRegistrar(engine.registrarForPlugin("GpuTexturePlugin"));
    app = std::make_unique<AppChannel>(engine);
    ASSERT_TRUE(qmlDir.isValid());
    QFile qml(qmlDir.filePath("view.qml"));
    ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
    qml.write(
        "import QtQuick\nimport Vextro.Engine\n"
        "Rectangle { color: \"black\"; property real tid: 0\n"
        "  TextureView { objectName: \"tv\"; anchors.fill: parent; textureId: parent.tid } }\n");
    qml.close();
    view = engine.view();
    view->setSource(QUrl::fromLocalFile(qml.fileName()));
    ASSERT_TRUE(view->rootObject());
    textureView = view->rootObject()->findChild<QQuickItem*>("tv");
    ASSERT_TRUE(textureView);
    view->show();
  }
  void TearDown() override {
    if (core) bridge.destroy(core);  // joins the render thread: no frame calls after this
    controller->engine().shutdown();
  }

  void show(int64_t id) { view->rootObject()->setProperty("tid", static_cast<double>(id)); }
  qint64 framesShown() const { return textureView->property("framesShown").toLongLong(); }
  // Runs the event loop (and drains the core's events) until `done` or 15 s.
  template <typename F>
  bool waitFor(F done) {
    return waitUntil(
        [&] {
          if (core)
            while (bridge.waitEvent(core, 0.0) > 0) {
            }
          return done();
        },
        15000);
  }
  // The view shows blue in the upper half and red in the lower half.
  bool showsBlueOverRed(std::string* seen) {
    QImage shot = view->grabWindow();
    QColor top = shot.pixelColor(shot.width() / 2, shot.height() / 4);
    QColor bottom = shot.pixelColor(shot.width() / 2, shot.height() * 3 / 4);
    *seen = describe(top) + " over " + describe(bottom);
    return near(top, 0, 0, 255) && near(bottom, 255, 0, 0);
  }
  bool showsBlack(std::string* seen) {
    QImage shot = view->grabWindow();
    QColor centre = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    *seen = describe(centre);
    return near(centre, 0, 0, 0, 8);
  }

  std::unique_ptr<vextro::ViewController> controller;
  std::unique_ptr<AppChannel> app;
  QTemporaryDir qmlDir;
  QQuickView* view = nullptr;
  QQuickItem* textureView = nullptr;
  Bridge bridge;
  void* core = nullptr;
};

TEST_F(GpuSurfaceViewTest, BridgeSurfaceShowsWithItsColoursFollowsANewSurfaceAndCopiesNoPixels) {
  // Before the bridge is loaded a handle names nothing: the view draws nothing.
  ASSERT_EQ(dlopen("libcorvane.so", RTLD_NOLOAD | RTLD_NOW), nullptr);
  MethodResult created = app->call(gt::kCreate, ValueMap{{gt::kWidth, Value(int32_t{320})},
                                                         {gt::kHeight, Value(int32_t{240})},
                                                         {gt::kSharedHandle, Value(int32_t{1})}});
  ASSERT_EQ(created.kind, MethodResult::Kind::success) << created.message;
  int64_t id = created.value.find(gt::kTextureId)->asInt64();
  show(id);
  pump(300);
  std::string seen;
  EXPECT_TRUE(showsBlack(&seen)) << seen;
  EXPECT_EQ(framesShown(), 0);

  // The bridge comes; the same texture is pointed at its surface.
  ASSERT_TRUE(bridge.load()) << dlerror();
  core = bridge.create();
  ASSERT_TRUE(core);
  ASSERT_GE(bridge.setProperty(core, "ao", "null"), 0);
  int64_t handle = bridge.initRender(core, 320, 240);
  ASSERT_NE(handle, 0) << "no GPU path on this machine";
  MethodResult updated = app->call(gt::kUpdate, ValueMap{{gt::kTextureId, Value(int64_t{id})},
                                                         {gt::kWidth, Value(int32_t{320})},
                                                         {gt::kHeight, Value(int32_t{240})},
                                                         {gt::kSharedHandle, Value(int64_t{handle})}});
  ASSERT_EQ(updated.kind, MethodResult::Kind::success) << updated.message;
  ASSERT_EQ(bridge.setTextureId(core, id), 0);
  ASSERT_GE(bridge.command(core, (std::string("loadfile \"") + kBlueOverRed + "\"").c_str()), 0);
  ASSERT_TRUE(waitFor([&] { return framesShown() >= 3 && showsBlueOverRed(&seen); })) << seen;

  // From here to the next grab the view is fed by frame calls alone: no pixel
  // moves through client memory in the engine or the host.
  ASSERT_GT(g_lookups.load(), 0) << "the view's GL lookups were not seen";
  {
    // The grabs above read back through the counted glReadPixels: the counting works.
    std::lock_guard lock(g_namesMutex);
    ASSERT_TRUE(g_transferNames.count("glReadPixels"));
  }
  int64_t transfersBefore = g_transfers.load();
  qint64 shownBefore = framesShown();
  ASSERT_TRUE(waitFor([&] { return framesShown() >= shownBefore + 20; }));
  EXPECT_EQ(g_transfers.load(), transfersBefore) << "pixel transfers while showing 20 frames";
  {
    std::lock_guard lock(g_bridgeMutex);
    EXPECT_TRUE(g_bridgeTransfers.empty()) << *g_bridgeTransfers.begin();
  }
  EXPECT_EQ(g_mpvReadbacks.load(), 0);

  // A new, larger surface (as after a resize): imported anew, picture still right
  // (pillar-boxed by the bridge, so look at the middle).
  int64_t second = bridge.initRender(core, 640, 360);
  ASSERT_NE(second, 0);
  ASSERT_NE(second, handle);
  updated = app->call(gt::kUpdate, ValueMap{{gt::kTextureId, Value(int64_t{id})},
                                            {gt::kWidth, Value(int32_t{640})},
                                            {gt::kHeight, Value(int32_t{360})},
                                            {gt::kSharedHandle, Value(int64_t{second})}});
  ASSERT_EQ(updated.kind, MethodResult::Kind::success);
  shownBefore = framesShown();
  ASSERT_TRUE(waitFor([&] { return framesShown() > shownBefore + 3 && showsBlueOverRed(&seen); })) << seen;

  // A handle that names nothing (the first one, freed with its surface): nothing drawn.
  updated = app->call(gt::kUpdate, ValueMap{{gt::kTextureId, Value(int64_t{id})},
                                            {gt::kSharedHandle, Value(int64_t{handle})}});
  ASSERT_EQ(updated.kind, MethodResult::Kind::success);
  EXPECT_TRUE(waitFor([&] { return showsBlack(&seen); })) << seen;
}

TEST_F(GpuSurfaceViewTest, OwnSurfaceAndDisposeWhileShown) {
  // A texture on the host's own surface imports and shows nothing (no frame yet);
  // disposing a texture while the view shows it leaves the view empty, no crash.
  MethodResult own =
      app->call(gt::kCreate, ValueMap{{gt::kWidth, Value(int32_t{64})}, {gt::kHeight, Value(int32_t{64})}});
  ASSERT_EQ(own.kind, MethodResult::Kind::success) << own.message;
  int64_t id = own.value.find(gt::kTextureId)->asInt64();
  show(id);
  pump(300);
  std::string seen;
  EXPECT_TRUE(showsBlack(&seen)) << seen;
  MethodResult gone = app->call(gt::kDispose, ValueMap{{gt::kTextureId, Value(int64_t{id})}});
  EXPECT_EQ(gone.value, Value(true));
  pump(200);
  EXPECT_TRUE(showsBlack(&seen)) << seen;
  EXPECT_EQ(framesShown(), 0);
}

}  // namespace
