// SPDX-License-Identifier: GPL-3.0-or-later
// The host's GPU texture plug-in as the app meets it on its channel: both names of
// every method, the argument rules, every error reply, 64-bit ids, the host's own
// fallback surface, its log lines, and the frame export called from other threads.
#include <stdlib.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <thread>

#include "gpu_shared_surface.h"
#include "gpu_test_support.h"

namespace {

using namespace gpu_test;
namespace gt = channels::gpu_texture;
using Kind = MethodResult::Kind;

constexpr int64_t kBigBase = int64_t{1} << 40;  // ids that need 64 bits

class GpuTexturePluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A temporary folder of its own, so the plug-in log holds this test's lines only.
    ASSERT_TRUE(logDir.isValid());
    setenv("TMPDIR", logDir.path().toLocal8Bit().constData(), 1);
    controller = vextro::ViewController::create(160, 120, vextro::EngineProject::fromDataFolder("data"));
    ASSERT_TRUE(controller);
    app = std::make_unique<AppChannel>(controller->engine());
  }
  void TearDown() override {
    registrar.reset();
    controller->engine().shutdown();
  }
  // The plug-in on a registrar with `textures` (null: no texture registrar).
  void Register(vextro::TextureRegistrar* textures) {
    registrar = std::make_unique<TestPluginRegistrar>(controller->engine().hostMessenger(), textures);
    GpuTexturePlugin::RegisterWithRegistrar(*registrar);
  }
  static int64_t textureId(const MethodResult& r) {
    const Value* id = r.value.find(gt::kTextureId);
    EXPECT_TRUE(id && id->is<int64_t>()) << "textureId must travel as int64";
    return id ? id->asInt64() : 0;
  }
  static std::string handleText(const MethodResult& r) {
    const Value* h = r.value.find(gt::kSharedHandle);
    EXPECT_TRUE(h && h->is<std::string>());
    return h && h->is<std::string>() ? *h->get<std::string>() : "";
  }
  // What the engine would read for texture `id` now.
  vextro::GpuSurfaceDescriptor descriptorOf(int64_t id) {
    auto source = textures.source(id);
    EXPECT_TRUE(source);
    return source ? source->descriptor(0, 0) : vextro::GpuSurfaceDescriptor{};
  }

  QTemporaryDir logDir;
  std::unique_ptr<vextro::ViewController> controller;
  std::unique_ptr<AppChannel> app;
  CountingRegistrar textures{kBigBase};
  std::unique_ptr<TestPluginRegistrar> registrar;
};

// Defined first: the export's call count is process-wide (CTest runs each test in a
// process of its own).
TEST_F(GpuTexturePluginTest, ExportLogsCallsOneToTenThenEvery120thAndNothingWithoutThePlugin) {
  gpu_texture_mark_frame_available(7);  // before registration: nothing at all
  EXPECT_TRUE(pluginLogLines("MarkFrameAvailable").empty());
  Register(&textures);
  for (int i = 0; i < 250; ++i) gpu_texture_mark_frame_available(7);
  std::vector<std::string> lines = pluginLogLines("MarkFrameAvailable");
  EXPECT_EQ(lines.size(), 12u);  // calls 1..10, 120, 240
  for (const std::string& line : lines) EXPECT_EQ(line, "MarkFrameAvailable tid=7");
  EXPECT_EQ(textures.marks(), 250);  // every call reaches the registrar, logged or not

  registrar.reset();  // the plug-in is destroyed
  for (int i = 0; i < 240; ++i) gpu_texture_mark_frame_available(7);
  EXPECT_EQ(textures.marks(), 250);
  EXPECT_EQ(pluginLogLines("MarkFrameAvailable").size(), 12u);
}

TEST_F(GpuTexturePluginTest, ExportFromManyThreadsWhileThePluginIsDestroyed) {
  Register(&textures);
  std::atomic<bool> stop{false};
  std::vector<std::thread> bridges;
  for (int t = 0; t < 4; ++t)
    bridges.emplace_back([&, t] {
      while (!stop.load()) gpu_texture_mark_frame_available(kBigBase + t);
    });
  ASSERT_TRUE(waitUntil([&] { return textures.marks() > 1000; }));
  registrar.reset();  // returns only when no export call is inside any more
  int64_t atDestruction = textures.marks();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(textures.marks(), atDestruction);
  stop = true;
  for (auto& b : bridges) b.join();
}

TEST_F(GpuTexturePluginTest, BothNamesOfEveryMethodWithA64BitId) {
  Register(&textures);
  for (auto [create, update, dispose] : {std::tuple{gt::kCreate, gt::kUpdate, gt::kDispose},
                                         std::tuple{gt::kCreateLong, gt::kUpdateLong, gt::kDisposeLong}}) {
    SCOPED_TRACE(create);
    MethodResult created = app->call(create, ValueMap{{gt::kWidth, Value(int32_t{1280})},
                                                      {gt::kHeight, Value(int32_t{720})},
                                                      {gt::kSharedHandle, Value(int32_t{77})}});
    ASSERT_EQ(created.kind, Kind::success) << created.message;
    int64_t id = textureId(created);
    EXPECT_GE(id, kBigBase);
    EXPECT_EQ(handleText(created), "77");
    vextro::GpuSurfaceDescriptor d = descriptorOf(id);
    EXPECT_EQ(d.surfaceHandle, 77);
    EXPECT_EQ(d.width, 1280);
    EXPECT_EQ(d.visibleHeight, 720);

    int64_t marksBefore = textures.marks();
    MethodResult updated = app->call(update, ValueMap{{gt::kTextureId, Value(int64_t{id})},
                                                      {gt::kWidth, Value(int32_t{640})},
                                                      {gt::kSharedHandle, Value(int64_t{88})}});
    ASSERT_EQ(updated.kind, Kind::success) << updated.message;
    EXPECT_EQ(handleText(updated), "88");
    EXPECT_EQ(textures.marks(), marksBefore + 1);  // redrawn at once
    d = descriptorOf(id);
    EXPECT_EQ(d.surfaceHandle, 88);
    EXPECT_EQ(d.width, 640);
    EXPECT_EQ(d.height, 720);  // kept when not sent

    MethodResult disposed = app->call(dispose, ValueMap{{gt::kTextureId, Value(int64_t{id})}});
    ASSERT_EQ(disposed.kind, Kind::success);
    EXPECT_EQ(disposed.value, Value(true));
    EXPECT_FALSE(textures.source(id));
    EXPECT_EQ(app->call(update, ValueMap{{gt::kTextureId, Value(int64_t{id})}}).code, "not_found");
  }
  EXPECT_EQ(app->call("createTexture", Value()).kind, Kind::notImplemented);
  EXPECT_EQ(app->call("CREATE", Value()).kind, Kind::notImplemented);
}

TEST_F(GpuTexturePluginTest, HandleForms) {
  Register(&textures);
  struct Case {
    const char* name;
    Value handle;
    std::optional<std::string> text;  // nullopt: counts as absent (own surface)
  };
  const Case cases[] = {
      {"int32", Value(int32_t{5}), "5"},
      {"int64", Value(int64_t{1} << 40), "1099511627776"},
      {"negative int is its unsigned value", Value(int32_t{-1}), "18446744073709551615"},
      {"zero", Value(int32_t{0}), "0"},
      {"digits then letters", Value("123abc"), "123"},
      {"leading zeros", Value("0042"), "42"},
      {"largest 64-bit", Value("18446744073709551615"), "18446744073709551615"},
      {"beyond 64 bits", Value("18446744073709551616"), std::nullopt},
      {"letters first", Value("abc"), std::nullopt},
      {"sign first", Value("-5"), std::nullopt},
      {"space first", Value(" 5"), std::nullopt},
      {"empty text", Value(""), std::nullopt},
      {"double", Value(5.0), std::nullopt},
      {"null", Value(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MethodResult r = app->call(gt::kCreate, ValueMap{{gt::kWidth, Value(int32_t{64})},
                                                     {gt::kHeight, Value(int32_t{32})},
                                                     {gt::kSharedHandle, c.handle}});
    ASSERT_EQ(r.kind, Kind::success) << r.message;
    int64_t id = textureId(r);
    if (c.text) {
      EXPECT_EQ(handleText(r), *c.text);
      EXPECT_EQ(FormatHandle(descriptorOf(id).surfaceHandle), *c.text);
    } else {
      // Absent: the host made its own surface, which resolves to the asked size.
      int64_t own = descriptorOf(id).surfaceHandle;
      EXPECT_EQ(handleText(r), FormatHandle(own));
      EXPECT_GE(own, gpu_surface::kOwnHandleBase);
      vextro::GpuSurfaceInfo info;
      ASSERT_TRUE(gpu_surface::Resolve(own, false, &info));
      EXPECT_EQ(info.width, 64);
      EXPECT_EQ(info.height, 32);
    }
    // The same rules on update.
    MethodResult u =
        app->call(gt::kUpdate, ValueMap{{gt::kTextureId, Value(int64_t{id})}, {gt::kSharedHandle, c.handle}});
    ASSERT_EQ(u.kind, Kind::success) << u.message;
    if (c.text) EXPECT_EQ(handleText(u), *c.text);
  }
}

TEST_F(GpuTexturePluginTest, SizesAreInt32OnlyAndSizeOnlyTheOwnSurface) {
  Register(&textures);
  // Without a map: an own 1920 x 1080 surface.
  MethodResult plain = app->call(gt::kCreate, Value("not a map"));
  ASSERT_EQ(plain.kind, Kind::success) << plain.message;
  vextro::GpuSurfaceDescriptor d = descriptorOf(textureId(plain));
  vextro::GpuSurfaceInfo info;
  ASSERT_TRUE(gpu_surface::Resolve(d.surfaceHandle, false, &info));
  EXPECT_EQ(info.width, 1920);
  EXPECT_EQ(info.height, 1080);

  // Sizes of another kind count as absent.
  MethodResult odd =
      app->call(gt::kCreate, ValueMap{{gt::kWidth, Value(int64_t{300})}, {gt::kHeight, Value(200.0)}});
  ASSERT_EQ(odd.kind, Kind::success) << odd.message;
  d = descriptorOf(textureId(odd));
  EXPECT_EQ(d.width, 1920);
  EXPECT_EQ(d.height, 1080);

  // With a handle the request's size is only noted, never checked or used for reads.
  MethodResult outside = app->call(gt::kCreate, ValueMap{{gt::kWidth, Value(int32_t{0})},
                                                         {gt::kHeight, Value(int32_t{-5})},
                                                         {gt::kSharedHandle, Value(int32_t{9})}});
  EXPECT_EQ(outside.kind, Kind::success) << outside.message;

  // The own surface has fds an importer can take, on a device it can check.
  MethodResult own =
      app->call(gt::kCreate, ValueMap{{gt::kWidth, Value(int32_t{320})}, {gt::kHeight, Value(int32_t{240})}});
  ASSERT_EQ(own.kind, Kind::success);
  int64_t ownHandle = descriptorOf(textureId(own)).surfaceHandle;
  ASSERT_TRUE(gpu_surface::Resolve(ownHandle, true, &info));
  EXPECT_EQ(info.bufferCount, 1);
  EXPECT_EQ(info.frontIndex, -1);  // nothing drawn into it yet: the view shows nothing
  EXPECT_EQ(info.glInternalFormat, 0x8058u);
  EXPECT_GE(info.allocationSize[0], 320u * 240u * 4u);
  ASSERT_GE(info.memoryFd[0], 0);
  EXPECT_EQ(info.memoryFd[1], -1);
  close(info.memoryFd[0]);
  bool anyUuid = false;
  for (uint8_t b : info.deviceUuid) anyUuid = anyUuid || b != 0;
  EXPECT_TRUE(anyUuid);
}

TEST_F(GpuTexturePluginTest, UpdateRepointsResizesAndRecreatesTheOwnSurface) {
  Register(&textures);
  MethodResult created =
      app->call(gt::kCreate, ValueMap{{gt::kWidth, Value(int32_t{320})}, {gt::kHeight, Value(int32_t{240})}});
  ASSERT_EQ(created.kind, Kind::success);
  int64_t id = textureId(created);
  int64_t first = descriptorOf(id).surfaceHandle;

  // Without a handle an own surface is made anew at the new size; the old one goes.
  MethodResult resized = app->call(gt::kUpdate, ValueMap{{gt::kTextureId, Value(int32_t(id - kBigBase))}});
  EXPECT_EQ(resized.code, "not_found");  // an int32 id is read as what it says
  resized = app->call(gt::kUpdate, ValueMap{{gt::kTextureId, Value(int64_t{id})},
                                            {gt::kWidth, Value(int32_t{640})},
                                            {gt::kHeight, Value(int32_t{360})}});
  ASSERT_EQ(resized.kind, Kind::success) << resized.message;
  int64_t second = descriptorOf(id).surfaceHandle;
  EXPECT_NE(second, first);
  EXPECT_EQ(handleText(resized), FormatHandle(second));
  vextro::GpuSurfaceInfo info;
  EXPECT_FALSE(gpu_surface::Resolve(first, false, &info));
  ASSERT_TRUE(gpu_surface::Resolve(second, false, &info));
  EXPECT_EQ(info.width, 640);

  // A failed recreation answers the error and leaves the texture naming nothing.
  MethodResult failed = app->call(
      gt::kUpdateLong, ValueMap{{gt::kTextureId, Value(int64_t{id})}, {gt::kWidth, Value(int32_t{16385})}});
  EXPECT_EQ(failed.code, "texture_error");
  EXPECT_EQ(failed.message, "Failed to recreate shared texture");
  EXPECT_EQ(descriptorOf(id).surfaceHandle, 0);
  EXPECT_FALSE(gpu_surface::Resolve(second, false, &info));

  // A handle turns it into an outside surface for good: updates without one keep it.
  MethodResult outside = app->call(
      gt::kUpdate, ValueMap{{gt::kTextureId, Value(int64_t{id})}, {gt::kSharedHandle, Value("31 frames")}});
  EXPECT_EQ(handleText(outside), "31");
  MethodResult sized = app->call(
      gt::kUpdate, ValueMap{{gt::kTextureId, Value(int64_t{id})}, {gt::kWidth, Value(int32_t{100000})}});
  ASSERT_EQ(sized.kind, Kind::success) << sized.message;
  EXPECT_EQ(handleText(sized), "31");
  EXPECT_EQ(descriptorOf(id).width, 100000);

  // An update with a handle releases an own surface.
  MethodResult other =
      app->call(gt::kCreate, ValueMap{{gt::kWidth, Value(int32_t{32})}, {gt::kHeight, Value(int32_t{32})}});
  int64_t otherId = textureId(other);
  int64_t otherOwn = descriptorOf(otherId).surfaceHandle;
  ASSERT_TRUE(gpu_surface::Resolve(otherOwn, false, &info));
  app->call(gt::kUpdate,
            ValueMap{{gt::kTextureId, Value(int64_t{otherId})}, {gt::kSharedHandle, Value(int32_t{4})}});
  EXPECT_FALSE(gpu_surface::Resolve(otherOwn, false, &info));
}

TEST_F(GpuTexturePluginTest, EveryErrorReply) {
  Register(&textures);
  struct Case {
    const char* method;
    Value arguments;
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {gt::kUpdate, Value(int32_t{5}), "bad_args", "Expected map"},
      {gt::kUpdateLong, Value(), "bad_args", "Expected map"},
      {gt::kDispose, Value("x"), "bad_args", "Expected map"},
      {gt::kDisposeLong, Value(channels::ValueList{}), "bad_args", "Expected map"},
      {gt::kUpdate, ValueMap{}, "bad_args", "Missing textureId"},
      {gt::kUpdate, ValueMap{{gt::kTextureId, Value("1099511627776")}}, "bad_args", "Missing textureId"},
      {gt::kDispose, ValueMap{{gt::kTextureId, Value(3.0)}}, "bad_args", "Missing textureId"},
      {gt::kDisposeLong, ValueMap{}, "bad_args", "Missing textureId"},
      {gt::kUpdate, ValueMap{{gt::kTextureId, Value(int64_t{kBigBase + 999})}}, "not_found",
       "Texture not found"},
      {gt::kCreate, ValueMap{{gt::kWidth, Value(int32_t{0})}}, "texture_error",
       "Failed to create shared texture"},
      {gt::kCreateLong, ValueMap{{gt::kHeight, Value(int32_t{16385})}}, "texture_error",
       "Failed to create shared texture"},
      {gt::kCreate, ValueMap{{gt::kWidth, Value(int32_t{-1})}, {gt::kSharedHandle, Value("abc")}},
       "texture_error", "Failed to create shared texture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.message);
    MethodResult r = app->call(c.method, c.arguments);
    EXPECT_EQ(r.kind, Kind::error);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.message, c.message);
  }
  EXPECT_EQ(textures.live(), 0u);  // refused creates register nothing
  // Dispose of an id the host does not hold is not an error.
  MethodResult unknown = app->call(gt::kDispose, ValueMap{{gt::kTextureId, Value(int64_t{kBigBase + 999})}});
  EXPECT_EQ(unknown.kind, Kind::success);
  EXPECT_EQ(unknown.value, Value(true));
}

TEST_F(GpuTexturePluginTest, NoRegistrarAndRegistrarGivingZero) {
  Register(nullptr);
  MethodResult r = app->call(gt::kCreate, ValueMap{{gt::kSharedHandle, Value(int32_t{3})}});
  EXPECT_EQ(r.code, "registrar_unavailable");
  EXPECT_EQ(r.message, "Texture registrar is null");
  gpu_texture_mark_frame_available(1);  // no registrar: nothing, no crash

  CountingRegistrar refusing(0);
  Register(&refusing);
  r = app->call(gt::kCreateLong, ValueMap{{gt::kSharedHandle, Value(int32_t{3})}});
  EXPECT_EQ(r.code, "register_failed");
  EXPECT_EQ(r.message, "RegisterTexture returned 0");
  registrar.reset();
}

TEST_F(GpuTexturePluginTest, LogLines) {
  Register(&textures);
  MethodResult created = app->call(gt::kCreate, ValueMap{{gt::kWidth, Value(int32_t{1280})},
                                                         {gt::kHeight, Value(int32_t{720})},
                                                         {gt::kSharedHandle, Value("12345")}});
  int64_t id = textureId(created);
  app->call(gt::kUpdate, ValueMap{{gt::kTextureId, Value(int64_t{id})}, {gt::kWidth, Value(int32_t{640})}});
  app->call(gt::kUpdate, ValueMap{});
  std::string idText = std::to_string(id);
  EXPECT_EQ(pluginLogLines("HandleCreate"),
            (std::vector<std::string>{"HandleCreate begin", "HandleCreate done textureId=" + idText +
                                                                " handle=12345 w=1280 h=720"}));
  EXPECT_EQ(pluginLogLines("HandleUpdate"),
            (std::vector<std::string>{"HandleUpdate begin",
                                      "HandleUpdate done textureId=" + idText + " handle=12345 w=640 h=720",
                                      "HandleUpdate begin"}));
}

}  // namespace
