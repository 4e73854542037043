// SPDX-License-Identifier: GPL-3.0-or-later
// The run-time binding of the bridge library: loading by file name with the
// system's reason on failure and a retry at the next use, a missing export named
// in the error, and the text helpers over a real core.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "async/error_scope.h"
#include "service_test_support.h"
#include "services/corvane.h"

namespace {

using app::Corvane;

class CorvaneBindingTest : public ::testing::Test {
 protected:
  void TearDown() override { Corvane::setLibraryNameForTesting("libcorvane.so"); }
};

std::string raisedText(const std::function<void()>& body) {
  try {
    body();
  } catch (const async::TracedError& error) {
    return error.what();
  } catch (const std::exception& error) {
    return std::string("not a traced error: ") + error.what();
  }
  return "";
}

TEST_F(CorvaneBindingTest, LoadFailureGivesTheReasonAndIsRetriedAtTheNextUse) {
  // A file name that does not exist yet: the load fails, nothing is cached, and once
  // the library appears under that name the next use opens it.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("corvane-binding-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::path name = dir / "libcorvane-later.so";
  Corvane::setLibraryNameForTesting(name.string());

  std::string text = raisedText([] { Corvane::create(); });
  EXPECT_EQ(text.rfind("Failed to load " + name.string() + ": ", 0), 0u) << text;
  EXPECT_NE(text.find("No such file"), std::string::npos) << text;  // dlerror()'s reason
  EXPECT_FALSE(Corvane::isLoadedForTesting());
  EXPECT_NE(raisedText([] { Corvane::waitEvent(nullptr, 0.0); }), "");

  Dl_info info{};
  void* loaded = dlopen("libcorvane.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(loaded, nullptr) << dlerror();
  ASSERT_NE(dladdr(dlsym(loaded, "corvane_create"), &info), 0);
  std::filesystem::create_symlink(info.dli_fname, name);
  void* core = Corvane::create();
  EXPECT_NE(core, nullptr);
  EXPECT_TRUE(Corvane::isLoadedForTesting());
  Corvane::destroy(core);
  dlclose(loaded);
  std::filesystem::remove_all(dir);
}

TEST_F(CorvaneBindingTest, TheDefaultNameIsFoundThroughTheRunPath) {
  Corvane::setLibraryNameForTesting("");
  void* core = Corvane::create();
  ASSERT_NE(core, nullptr);
  EXPECT_TRUE(Corvane::isLoadedForTesting());
  Corvane::destroy(core);
}

TEST_F(CorvaneBindingTest, AMissingExportIsNamedInTheError) {
  // A real library that lacks every export of the bridge.
  Corvane::setLibraryNameForTesting("libm.so.6");
  std::string text = raisedText([] { Corvane::create(); });
  EXPECT_NE(text.find("corvane_create"), std::string::npos) << text;
  EXPECT_TRUE(Corvane::isLoadedForTesting());  // the library itself did load
  text = raisedText([] { Corvane::renderCleanup(nullptr); });
  EXPECT_NE(text.find("corvane_render_cleanup"), std::string::npos) << text;
}

TEST_F(CorvaneBindingTest, TextHelpersOverARealCore) {
  void* core = Corvane::create();
  ASSERT_NE(core, nullptr);
  ASSERT_GE(service_test::setBridgeProperty(core, "ao", "null"), 0);

  // setPropertyString always sets "volume".
  EXPECT_GE(Corvane::setPropertyString(core, "37"), 0);
  EXPECT_EQ(Corvane::getPropertyString(core, "volume"), "37.000000");
  EXPECT_LT(Corvane::setPropertyString(core, "loud"), 0);
  EXPECT_EQ(Corvane::getPropertyString(core, "volume"), "37.000000");

  // A property the core does not know, and one without a value while idle.
  EXPECT_EQ(Corvane::getPropertyString(core, "no-such-property"), std::nullopt);
  EXPECT_EQ(Corvane::getPropertyString(core, "time-pos"), std::nullopt);

  // Commands: the text is passed as a copy; junk is refused with a negative result.
  EXPECT_GE(Corvane::commandString(core, "set volume 12"), 0);
  EXPECT_EQ(Corvane::getPropertyString(core, "volume"), "12.000000");
  EXPECT_LT(Corvane::commandString(core, "no-such-command 1"), 0);

  // The event queue drains to 0, and a zero timeout then returns at once. The
  // core posts its start-up events (idle among them) from its own thread, when it
  // gets there: the drain waits for half a second without one, so none arrives
  // after it.
  while (Corvane::waitEvent(core, 0.5) > 0) {
  }
  EXPECT_EQ(Corvane::waitEvent(core, 0.0), 0);

  // Render-path calls pass their arguments through: no target is refused.
  EXPECT_LT(Corvane::initSwRender(core), 0);
  EXPECT_LT(Corvane::setSwRenderTarget(core, 0, 320, 240, 1280), 0);
  EXPECT_EQ(Corvane::initRender(core, 0, 0), 0);
  Corvane::renderCleanup(core);
  Corvane::destroy(core);

  // A core the bridge does not know fails cleanly.
  EXPECT_LT(Corvane::commandString(nullptr, "stop"), 0);
  EXPECT_EQ(Corvane::getPropertyString(nullptr, "volume"), std::nullopt);
  EXPECT_EQ(Corvane::createWindowed(0), nullptr);
}

}  // namespace

TEST_F(CorvaneBindingTest, LoadingInTheBackgroundOpensTheLibraryBeforeItsFirstUse) {
  Corvane::setLibraryNameForTesting("");
  ASSERT_EQ(dlopen("libcorvane.so", RTLD_NOW | RTLD_NOLOAD), nullptr) << "loaded before the test";
  Corvane::loadInBackground();
  void* loaded = nullptr;
  for (int i = 0; i < 1000 && !loaded; ++i) {
    loaded = dlopen("libcorvane.so", RTLD_NOW | RTLD_NOLOAD);
    if (!loaded) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(loaded, nullptr) << "not loaded in the background";
  dlclose(loaded);
  EXPECT_FALSE(Corvane::isLoadedForTesting());  // the first use binds it, as before
  void* core = Corvane::create();
  ASSERT_NE(core, nullptr);
  Corvane::destroy(core);
}
