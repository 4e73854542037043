// SPDX-License-Identifier: GPL-3.0-or-later
// Commands, properties and events of a core without a window, and what every
// export does with a NULL, unknown or destroyed core.
#include <mpv/client.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "corvane_test_support.h"

using namespace corvane_test;

TEST(CoreApi, NewCoreIsIdleQuietAndWithoutOwnKeyHandling) {
  TestCore core;
  ASSERT_NE(core.get(), nullptr);
  EXPECT_EQ(property(core.get(), "idle-active"), "yes");
  EXPECT_EQ(property(core.get(), "vo"), "libmpv");
  EXPECT_EQ(property(core.get(), "input-default-bindings"), "no");
  EXPECT_EQ(property(core.get(), "input-vo-keyboard"), "no");
  EXPECT_EQ(property(core.get(), "terminal"), "no");
  EXPECT_EQ(property(core.get(), "config"), "no");
  EXPECT_EQ(property(core.get(), "ao"), "null");  // set after initialisation by TestCore
}

// Setting "ao" after creation is enough to keep tests off audio devices.
TEST(CoreApi, AudioOutputChosenAfterCreationIsUsed) {
  TestCore core;
  ASSERT_GE(core.load("av://lavfi:sine=frequency=440:duration=5"), 0);
  ASSERT_TRUE(waitUntil([&] { return !property(core.get(), "current-ao").empty(); }, 10, core.get()));
  EXPECT_EQ(property(core.get(), "current-ao"), "null");
}

TEST(CoreApi, CommandsAndPropertiesReportSuccessAndFailure) {
  TestCore core;
  void* c = core.get();
  EXPECT_GE(corvane_command_string(c, "set volume 42"), 0);
  EXPECT_EQ(property(c, "volume"), "42.000000");
  EXPECT_GE(corvane_set_property_string(c, "volume", "17"), 0);
  EXPECT_EQ(property(c, "volume"), "17.000000");

  EXPECT_LT(corvane_command_string(c, "no-such-command 1 2"), 0);
  EXPECT_LT(corvane_command_string(c, ""), 0);
  EXPECT_LT(corvane_set_property_string(c, "no-such-property", "1"), 0);
  EXPECT_LT(corvane_set_property_string(c, "volume", "loud"), 0);
  EXPECT_EQ(property(c, "volume"), "17.000000");  // a refused value changes nothing

  char* value = reinterpret_cast<char*>(0x1);
  EXPECT_LT(corvane_get_property_string(c, "no-such-property", &value), 0);
  EXPECT_EQ(value, nullptr);
  value = reinterpret_cast<char*>(0x1);
  EXPECT_LT(corvane_get_property_string(c, "time-pos", &value), 0);  // no media: unavailable
  EXPECT_EQ(value, nullptr);
  EXPECT_LT(corvane_get_property_string(c, "volume", nullptr), 0);
  corvane_free_string(nullptr);
}

// corvane_load_file hands the URL and the option values to libmpv as data: file
// names that would break a command line (quotes, backslashes, a command
// separator), be split (commas, as in a list of options) or expanded ("${...}"),
// spaces and bytes that are not UTF-8 play as given, and "path" reads back the
// same bytes. The per-file options apply to the file.
TEST(CoreApi, LoadFileTakesTheUrlAsGivenAndAppliesItsOptions) {
  namespace fs = std::filesystem;
  fs::path clip =
      makeClip("testsrc-5s.mp4", "-f lavfi -i testsrc=size=320x240:rate=30 -t 5 -pix_fmt yuv420p");
  fs::path dir = clip.parent_path() / ("names-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string names[] = {
      "quote\"d ' and \\\" back\\slash.mp4",
      "comma,start=4,pause=no.mp4",
      "${path} ${volume} $$.mp4",
      "semi;quit;\nline.mp4",
      "not-utf8-\xff\xfe \xc3(.mp4",
  };
  TestCore core;
  void* c = core.get();
  for (const std::string& name : names) {
    fs::create_symlink(clip, dir / name);
    std::string path = (dir / name).string();
    SCOPED_TRACE(path);
    ASSERT_GE(corvane_load_file(c, path.c_str(), nullptr, nullptr, 0), 0);
    EXPECT_TRUE(waitUntil([&] { return property(c, "path") == path; }, 10, c))
        << "libmpv plays " << property(c, "path");
    EXPECT_TRUE(waitUntil([&] { return !property(c, "video-params/w").empty(); }, 10, c))
        << "it did not open";
  }
  EXPECT_EQ(property(c, "playlist-count"), "1");

  // Start two seconds in, paused; the next file without options starts at the
  // beginning and plays. Each load follows a stop, so what is read is the new
  // file's.
  auto loadAfterStop = [&](const std::string& url, const char* const* keys, const char* const* values,
                           int32_t count) {
    EXPECT_GE(corvane_command_string(c, "stop"), 0);
    EXPECT_TRUE(waitUntil([&] { return property(c, "idle-active") == "yes"; }, 10, c));
    EXPECT_GE(corvane_load_file(c, url.c_str(), keys, values, count), 0);
    return waitUntil([&] { return property(c, "path") == url && !property(c, "time-pos").empty(); }, 10, c);
  };
  const char* optionNames[] = {"start", "pause"};
  const char* optionValues[] = {"2.0", "yes"};
  ASSERT_TRUE(loadAfterStop((dir / names[1]).string(), optionNames, optionValues, 2));
  EXPECT_NEAR(std::atof(property(c, "time-pos").c_str()), 2.0, 0.05);
  EXPECT_EQ(property(c, "pause"), "yes");
  ASSERT_TRUE(loadAfterStop(clip.string(), nullptr, nullptr, 0));
  EXPECT_LT(std::atof(property(c, "time-pos").c_str()), 1.0);
  EXPECT_EQ(property(c, "pause"), "no");
  fs::remove_all(dir);
}

TEST(CoreApi, LoadFileRefusesBadArguments) {
  TestCore core;
  void* c = core.get();
  const char* name[] = {"start"};
  const char* value[] = {"1"};
  const char* missing[] = {nullptr};
  const char* url = "av://lavfi:testsrc";
  EXPECT_EQ(corvane_load_file(nullptr, url, nullptr, nullptr, 0), CORVANE_EINVAL);
  EXPECT_EQ(corvane_load_file(reinterpret_cast<void*>(0x7777), url, nullptr, nullptr, 0), CORVANE_EINVAL);
  EXPECT_EQ(corvane_load_file(c, nullptr, nullptr, nullptr, 0), CORVANE_EINVAL);
  EXPECT_EQ(corvane_load_file(c, url, name, value, -1), CORVANE_EINVAL);
  EXPECT_EQ(corvane_load_file(c, url, nullptr, value, 1), CORVANE_EINVAL);
  EXPECT_EQ(corvane_load_file(c, url, name, nullptr, 1), CORVANE_EINVAL);
  EXPECT_EQ(corvane_load_file(c, url, missing, value, 1), CORVANE_EINVAL);
  EXPECT_EQ(corvane_load_file(c, url, name, missing, 1), CORVANE_EINVAL);
  EXPECT_EQ(property(c, "playlist-count"), "0");  // nothing was loaded
}

TEST(CoreApi, WaitEventWithZeroTimeoutNeverBlocksAndDrains) {
  TestCore core;
  void* c = core.get();
  // Half a second of video: start-file, then end-file.
  ASSERT_GE(core.load("av://lavfi:color=c=red:size=64x48:rate=10:d=0.5"), 0);
  std::vector<int32_t> events;
  ASSERT_TRUE(waitUntil(
      [&] {
        int32_t e;
        while ((e = corvane_wait_event(c, 0.0)) > 0) events.push_back(e);
        return std::find(events.begin(), events.end(), MPV_EVENT_END_FILE) != events.end();
      },
      10.0));
  EXPECT_NE(std::find(events.begin(), events.end(), MPV_EVENT_START_FILE), events.end());
  // Draining ends with 0; odd timeouts never wait forever. The core goes idle
  // after the end of the file and says so from its own thread: the drain waits
  // for half a second without an event, so none arrives after it.
  while (corvane_wait_event(c, 0.5) > 0) {
  }
  auto start = Clock::now();
  EXPECT_EQ(corvane_wait_event(c, 0.0), 0);
  EXPECT_EQ(corvane_wait_event(c, -1.0), 0);
  EXPECT_EQ(corvane_wait_event(c, std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

// A failed load's end carries libmpv's error code, and the log messages asked
// for come as events with their module and line (cut to fit, without the line
// break); a short info block is refused before any event is taken.
TEST(CoreApi, EventInfoTellsTheEndsErrorAndTheLogLines) {
  TestCore core;
  void* c = core.get();
  ASSERT_GE(corvane_request_log_messages(c, "warn"), 0);
  EXPECT_LT(corvane_request_log_messages(c, "loudest"), 0);
  const std::string missing = "/nonexistent/folder/" + std::string(3000, 'x') + ".mp4";
  ASSERT_GE(core.load(missing.c_str()), 0);
  std::vector<std::string> lines;
  std::optional<corvane_event_info> end;
  ASSERT_TRUE(waitUntil(
      [&] {
        corvane_event_info info{};
        info.struct_size = sizeof(info);
        for (int32_t e; (e = corvane_wait_event_info(c, 0.0, &info)) > 0;) {
          if (e == MPV_EVENT_LOG_MESSAGE) {
            EXPECT_GE(info.log_level, 0);
            EXPECT_LT(std::strlen(info.log_text), sizeof(info.log_text));
            lines.push_back(std::string(info.log_prefix) + ": " + info.log_text);
          } else {
            EXPECT_EQ(info.log_level, -1);
            EXPECT_EQ(info.log_text[0], '\0');
          }
          if (e == MPV_EVENT_END_FILE) end = info;
        }
        // The lines come after the events queued with them.
        return end && !lines.empty();
      },
      10.0));
  EXPECT_EQ(end->end_reason, MPV_END_FILE_REASON_ERROR);
  EXPECT_LT(end->end_error, 0);
  bool named = false;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    if (line.find("/nonexistent/folder/xxx") != std::string::npos) named = true;
  }
  EXPECT_TRUE(named) << "no line names the file";

  corvane_event_info small{};
  small.struct_size = sizeof(small) - 1;
  EXPECT_EQ(corvane_wait_event_info(c, 0.0, &small), CORVANE_EINVAL);
  EXPECT_EQ(corvane_wait_event_info(c, 0.0, nullptr), CORVANE_EINVAL);
}

TEST(CoreApi, NullUnknownAndDestroyedCoresFailWithoutCrashing) {
  void* destroyed = corvane_create();
  ASSERT_NE(destroyed, nullptr);
  corvane_destroy(destroyed);
  int made_up = 0;
  for (void* c : {static_cast<void*>(nullptr), destroyed, static_cast<void*>(&made_up)}) {
    SCOPED_TRACE(c);
    char* value = reinterpret_cast<char*>(0x1);
    EXPECT_LT(corvane_command_string(c, "set volume 1"), 0);
    EXPECT_LT(corvane_get_property_string(c, "volume", &value), 0);
    EXPECT_EQ(value, nullptr);
    EXPECT_LT(corvane_set_property_string(c, "volume", "1"), 0);
    EXPECT_LT(corvane_wait_event(c, 0.0), 0);
    corvane_event_info info{};
    info.struct_size = sizeof(info);
    EXPECT_LT(corvane_wait_event_info(c, 0.0, &info), 0);
    EXPECT_LT(corvane_request_log_messages(c, "warn"), 0);
    EXPECT_LT(corvane_set_sw_render_target(c, 0, 16, 16, 64), 0);
    EXPECT_LT(corvane_init_sw_render(c), 0);
    EXPECT_EQ(corvane_init_render(c, 64, 64), 0);
    EXPECT_LT(corvane_set_gpu_texture_id(c, 5), 0);
    corvane_render_cleanup(c);
    corvane_destroy(c);
  }
  // Commands with NULL texts on a live core fail too.
  TestCore core;
  EXPECT_LT(corvane_command_string(core.get(), nullptr), 0);
  EXPECT_LT(corvane_set_property_string(core.get(), nullptr, "1"), 0);
  EXPECT_LT(corvane_set_property_string(core.get(), "volume", nullptr), 0);
}

TEST(CoreApi, WindowedCoreNeedsAWindow) {
  EXPECT_EQ(corvane_create_windowed(0), nullptr);
  EXPECT_EQ(corvane_create_windowed(-5), nullptr);
}

TEST(CoreApi, SharedSurfaceQueryRefusesHandlesThatNameNothing) {
  corvane_shared_surface_info info{};
  info.struct_size = sizeof(info);
  for (int64_t handle : {int64_t{0}, int64_t{-1}, int64_t{123456789}, std::numeric_limits<int64_t>::max()}) {
    EXPECT_EQ(corvane_get_shared_surface_info(handle, CORVANE_SURFACE_QUERY_FDS, &info), CORVANE_ENOSURFACE);
  }
  EXPECT_EQ(corvane_get_shared_surface_info(1, 0, nullptr), CORVANE_EINVAL);
  info.struct_size = 4;  // an older, smaller struct is refused, never overrun
  EXPECT_EQ(corvane_get_shared_surface_info(1, 0, &info), CORVANE_EINVAL);
}

// libmpv needs numbers the C way and nothing else of the locale: with the user's
// LC_CTYPE (UTF-8 names) a core comes; with a decimal comma none does, and the
// bridge says why, once, instead of leaving the caller with a bare NULL.
TEST(CoreApi, ACoreNeedsTheCNumericLocaleOnly) {
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "no de_DE.UTF-8 locale (scripts/install-deps.sh)";
  for (const char* numeric : {"C", "C.UTF-8"}) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, numeric), nullptr);
    TestCore core;
    EXPECT_NE(core.get(), nullptr) << "LC_NUMERIC " << numeric << ", LC_CTYPE "
                                   << std::setlocale(LC_CTYPE, nullptr);
  }
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  testing::internal::CaptureStderr();
  void* first = corvane_create();
  void* second = corvane_create_windowed_ex(1, CORVANE_WINDOWED_SOFTWARE);
  const std::string said = testing::internal::GetCapturedStderr();
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  const std::string line =
      "corvane: no core: LC_NUMERIC is \"de_DE.UTF-8\", libmpv needs \"C\" (call setlocale(LC_NUMERIC, "
      "\"C\") at start-up, before other threads start)\n";
  EXPECT_EQ(said, line);
  TestCore again;
  EXPECT_NE(again.get(), nullptr);
}
