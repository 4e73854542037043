// SPDX-License-Identifier: GPL-3.0-or-later
// Per-frame cost of the bridge's software and GPU render paths at 720p and
// 1080p, next to the mpv program (same libmpv) drawing the same source with
// its software (x11) and OpenGL (gpu) outputs, and with no output at all.
//
// Each run plays a lavfi test source of the target's size "untimed" (frames as
// fast as they can be drawn) and divides the process CPU time and wall time by
// the frames drawn. For the mpv program the difference between a long and a
// short run is used, so its start-up is not counted. Median of several runs,
// with the spread. Run under an X server numbered below 10, e.g.
//   xvfb-run -n 7 -s "-screen 0 1920x1080x24" build/bin/corvane_bench
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "corvane.h"
#include "vextro_rgba_frame.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds(const rusage& r) {
  return r.ru_utime.tv_sec + r.ru_utime.tv_usec / 1e6 + r.ru_stime.tv_sec + r.ru_stime.tv_usec / 1e6;
}

double selfCpu() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return cpuSeconds(r);
}

struct Cost {
  double cpuMs = 0;   // CPU milliseconds per frame
  double wallMs = 0;  // wall milliseconds per frame
  uint64_t frames = 0;
};

std::string source(int w, int h, int frames) {
  double seconds = frames / 30.0;
  return "av://lavfi:testsrc2=size=" + std::to_string(w) + "x" + std::to_string(h) +
         ":rate=30:duration=" + std::to_string(seconds);
}

// A sink with two 64-byte aligned buffers; frames are kept, not copied.
struct BenchSink {
  VextroRgbaFrameSink sink{};
  std::vector<uint8_t> storage[2];
  int back = 0;
  std::atomic<uint64_t> published{0};

  BenchSink() {
    sink.magic = VEXTRO_RGBA_FRAME_SINK_MAGIC;
    sink.version = VEXTRO_RGBA_FRAME_SINK_VERSION;
    sink.begin_frame = [](VextroRgbaFrameSink* s, int32_t, int32_t h, int32_t stride) -> uint8_t* {
      auto* self = reinterpret_cast<BenchSink*>(s);
      auto& buf = self->storage[self->back];
      buf.resize(static_cast<size_t>(stride) * h + 64);
      auto addr = reinterpret_cast<uintptr_t>(buf.data());
      return buf.data() + ((64 - addr % 64) % 64);
    };
    sink.end_frame = [](VextroRgbaFrameSink* s, int32_t publish) {
      auto* self = reinterpret_cast<BenchSink*>(s);
      if (publish) {
        self->back = 1 - self->back;
        self->published++;
      }
    };
  }
};

bool waitIdle(void* core, double seconds) {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  bool started = false;
  while (Clock::now() < deadline) {
    while (corvane_wait_event(core, 0.0) > 0) {
    }
    char* idle = nullptr;
    corvane_get_property_string(core, "idle-active", &idle);
    bool isIdle = idle && std::strcmp(idle, "yes") == 0;
    corvane_free_string(idle);
    if (!isIdle) started = true;
    if (started && isIdle) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

uint64_t surfaceSerial(int64_t handle) {
  corvane_shared_surface_info info{};
  info.struct_size = sizeof(info);
  return corvane_get_shared_surface_info(handle, 0, &info) == 0 ? info.frame_serial : 0;
}

// One run of the bridge; gpu selects the path.
Cost runBridge(bool gpu, int w, int h, int frames) {
  Cost cost;
  void* core = corvane_create();
  corvane_set_property_string(core, "ao", "null");
  corvane_set_property_string(core, "untimed", "yes");
  BenchSink sink;
  int64_t handle = 0;
  if (gpu) {
    handle = corvane_init_render(core, w, h);
    if (!handle) {
      corvane_destroy(core);
      return cost;
    }
  } else {
    corvane_set_sw_render_target(core, reinterpret_cast<int64_t>(&sink.sink), w, h, w * 4);
    corvane_init_sw_render(core);
  }
  double cpu0 = selfCpu();
  auto t0 = Clock::now();
  std::string cmd = "loadfile \"" + source(w, h, frames) + "\"";
  corvane_command_string(core, cmd.c_str());
  waitIdle(core, 120);
  double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  double cpu = selfCpu() - cpu0;
  cost.frames = gpu ? surfaceSerial(handle) : sink.published.load();
  corvane_render_cleanup(core);
  corvane_destroy(core);
  if (cost.frames) {
    cost.cpuMs = cpu * 1000 / cost.frames;
    cost.wallMs = wall * 1000 / cost.frames;
  }
  return cost;
}

// The mpv program with the given video output; gives CPU and wall seconds.
bool runMpv(const std::string& vo, int w, int h, int frames, double* cpu, double* wall) {
  std::vector<std::string> args = {"mpv",
                                   "--no-config",
                                   "--really-quiet",
                                   "--ao=null",
                                   "--untimed",
                                   "--osc=no",
                                   "--load-scripts=no",
                                   "--vo=" + vo,
                                   "--gpu-context=x11egl",
                                   "--geometry=" + std::to_string(w) + "x" + std::to_string(h),
                                   source(w, h, frames)};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto t0 = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "mpv", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  rusage r{};
  if (wait4(pid, &status, 0, &r) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  *wall = std::chrono::duration<double>(Clock::now() - t0).count();
  *cpu = cpuSeconds(r);
  return true;
}

Cost runMpvMarginal(const std::string& vo, int w, int h, int frames) {
  Cost cost;
  int shortRun = 15;
  double cpuL, wallL, cpuS, wallS;
  if (!runMpv(vo, w, h, frames, &cpuL, &wallL) || !runMpv(vo, w, h, shortRun, &cpuS, &wallS)) return cost;
  cost.frames = frames - shortRun;
  cost.cpuMs = (cpuL - cpuS) * 1000 / cost.frames;
  cost.wallMs = (wallL - wallS) * 1000 / cost.frames;
  return cost;
}

struct Stat {
  double median, lo, hi;
};

Stat stat(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return {0, 0, 0};
  return {v[v.size() / 2], v.front(), v.back()};
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  int frames = argc > 2 ? std::atoi(argv[2]) : 120;
  bool haveX = std::getenv("DISPLAY") != nullptr;
  struct Config {
    const char* name;
    int kind;  // 0 bridge sw, 1 bridge gpu, 2 mpv program
    const char* vo;
  };
  const Config configs[] = {
      {"mpv vo=null (decode only)", 2, "null"}, {"mpv vo=x11 (software)", 2, "x11"},
      {"mpv vo=gpu (OpenGL)", 2, "gpu"},        {"corvane software path", 0, nullptr},
      {"corvane GPU path", 1, nullptr},
  };
  std::printf("%d runs of %d frames each; CPU ms per frame (median [min..max]), wall ms per frame\n", runs,
              frames);
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
    std::printf("\n%dx%d\n", w, h);
    double baseline = 0;
    for (const Config& c : configs) {
      if (c.kind == 2 && std::strcmp(c.vo, "null") != 0 && !haveX) {
        std::printf("  %-28s skipped (no DISPLAY)\n", c.name);
        continue;
      }
      std::vector<double> cpu, wall;
      uint64_t drawn = 0;
      for (int i = 0; i < runs; ++i) {
        Cost k = c.kind == 2 ? runMpvMarginal(c.vo, w, h, frames) : runBridge(c.kind == 1, w, h, frames);
        if (!k.frames) continue;
        cpu.push_back(k.cpuMs);
        wall.push_back(k.wallMs);
        drawn = k.frames;
      }
      if (cpu.empty()) {
        std::printf("  %-28s failed\n", c.name);
        continue;
      }
      Stat s = stat(cpu), t = stat(wall);
      if (c.kind == 2 && std::strcmp(c.vo, "null") == 0) baseline = s.median;
      std::printf("  %-28s cpu %6.2f [%6.2f..%6.2f]  wall %6.2f  frames %llu  render cost ~%.2f\n", c.name,
                  s.median, s.lo, s.hi, t.median, static_cast<unsigned long long>(drawn),
                  s.median - baseline);
    }
  }
  return 0;
}
