// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagnostics.h"

#include <errno.h>
#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <vector>

namespace diagnostics {
namespace {

constexpr int kLogOpenFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
constexpr int kReportOpenFlags = O_WRONLY | O_TRUNC | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
constexpr mode_t kFileMode = 0600;

void AppendLine(const char* fileName, const char* text) {
  const std::string path = TempFilePath(fileName);
  if (path.empty()) return;
  if (!text) text = "(null)";
  char prefix[64];
  const int prefixLength = snprintf(prefix, sizeof prefix, "[pid=%lu tid=%lu] ",
                                    static_cast<unsigned long>(static_cast<uint32_t>(getpid())),
                                    static_cast<unsigned long>(static_cast<uint32_t>(gettid())));
  if (prefixLength <= 0) return;
  std::string line;
  line.reserve(static_cast<size_t>(prefixLength) + strlen(text) + 1);
  line.append(prefix, static_cast<size_t>(prefixLength)).append(text).push_back('\n');

  const int fd = open(path.c_str(), kLogOpenFlags, kFileMode);
  if (fd < 0) return;
  // One write per line, so concurrent writers append whole lines.
  const char* data = line.data();
  size_t left = line.size();
  while (left > 0) {
    const ssize_t n = write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data += n;
    left -= static_cast<size_t>(n);
  }
  close(fd);
}

void AppendFormatted(const char* fileName, const char* format, va_list args) {
  char message[kMaxFormattedMessage + 1];
  if (vsnprintf(message, sizeof message, format, args) < 0) return;
  AppendLine(fileName, message);
}

// ---- Crash report: everything below runs inside a signal handler. ----

char g_reportPath[PATH_MAX];
bool g_reportPathValid = false;
std::atomic<int> g_crashing{0};
constexpr int kHandledSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

size_t AppendText(char* out, size_t at, size_t capacity, const char* text) {
  while (*text && at + 1 < capacity) out[at++] = *text++;
  return at;
}

// Fixed-width upper- or lower-case hexadecimal.
size_t AppendHex(char* out, size_t at, size_t capacity, uint64_t value, int digits, bool upper) {
  const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  for (int i = digits - 1; i >= 0 && at + 1 < capacity; --i) out[at++] = alphabet[(value >> (i * 4)) & 0xF];
  return at;
}

size_t AppendDecimal(char* out, size_t at, size_t capacity, uint64_t value) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0 && at + 1 < capacity) out[at++] = digits[--n];
  return at;
}

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<size_t>(n);
  }
}

void WriteCrashReport(int signalNumber, const siginfo_t* info) {
  if (!g_reportPathValid) return;
  const int fd = open(g_reportPath, kReportOpenFlags, kFileMode);
  if (fd < 0) return;
  char line[512];
  size_t n = 0;
  // si_addr means something only for faults; a signal sent by a process (abort,
  // kill) carries the sender's ids in that place.
  const void* address = info && info->si_code > 0 ? info->si_addr : nullptr;
  n = AppendText(line, n, sizeof line, "EXCEPTION code=0x");
  n = AppendHex(line, n, sizeof line, static_cast<uint32_t>(signalNumber), 8, false);
  n = AppendText(line, n, sizeof line, " addr=");
  n = AppendHex(line, n, sizeof line, reinterpret_cast<uintptr_t>(address), 16, true);
  n = AppendText(line, n, sizeof line, "\r\n");
  WriteAll(fd, line, n);

  void* frames[kMaxCrashFrames];
  const int count = backtrace(frames, kMaxCrashFrames);
  const int captured = count > 0 ? count : 0;
  n = AppendText(line, 0, sizeof line, "STACK frames=");
  n = AppendDecimal(line, n, sizeof line, static_cast<uint64_t>(captured));
  n = AppendText(line, n, sizeof line, "\r\n");
  WriteAll(fd, line, n);
  for (int i = 0; i < captured; ++i) {
    n = AppendText(line, 0, sizeof line, "  #");
    n = AppendDecimal(line, n, sizeof line, static_cast<uint64_t>(i));
    n = AppendText(line, n, sizeof line, " ");
    n = AppendHex(line, n, sizeof line, reinterpret_cast<uintptr_t>(frames[i]), 16, true);
    n = AppendText(line, n, sizeof line, "\r\n");
    WriteAll(fd, line, n);
  }
  close(fd);
}

void CrashHandler(int signalNumber, siginfo_t* info, void*) {
  const int savedErrno = errno;
  // Only the first crash writes a report; a fault inside the handler, or a crash on
  // another thread meanwhile, goes straight to the default action.
  if (g_crashing.exchange(1) == 0) WriteCrashReport(signalNumber, info);
  struct sigaction fallback;
  memset(&fallback, 0, sizeof fallback);
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signalNumber, &fallback, nullptr);
  errno = savedErrno;
  // Pending until the handler returns; a fault re-raises itself anyway when the
  // faulting instruction runs again, now with the default action.
  raise(signalNumber);
}

}  // namespace

std::string TempFolder() {
  const char* env = getenv("TMPDIR");
  std::string folder = (env && *env) ? env : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string TempFilePath(const char* name) {
  std::string path = TempFolder();
  path.push_back('/');
  path.append(name);
  if (path.size() >= PATH_MAX) return {};
  return path;
}

void InstallCrashFilter() {
  const std::string path = TempFilePath(kCrashReportName);
  g_reportPathValid = !path.empty();
  if (g_reportPathValid) memcpy(g_reportPath, path.c_str(), path.size() + 1);

  // backtrace() loads libgcc on first use, which is not safe inside a handler.
  void* warmUp[2];
  backtrace(warmUp, 2);

  // The handler must run even when the fault is a stack overflow.
  static std::vector<char> alternateStack(static_cast<size_t>(SIGSTKSZ) * 4 + 65536);
  stack_t stack;
  memset(&stack, 0, sizeof stack);
  stack.ss_sp = alternateStack.data();
  stack.ss_size = alternateStack.size();
  sigaltstack(&stack, nullptr);

  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_sigaction = CrashHandler;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int sig : kHandledSignals) sigaction(sig, &action, nullptr);
}

}  // namespace diagnostics

void RunnerLog(const char* text) { diagnostics::AppendLine(diagnostics::kRunnerLogName, text); }

// The UI application's lines for the runner log (what it remembers and the desktop
// session); it finds this with dlsym and does without it when it is absent.
extern "C" __attribute__((visibility("default"))) void morvelo_runner_log(const char* text) {
  if (text) RunnerLog(text);
}

void PluginLog(const char* text) { diagnostics::AppendLine(diagnostics::kPluginLogName, text); }

void RunnerLogf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  diagnostics::AppendFormatted(diagnostics::kRunnerLogName, format, args);
  va_end(args);
}

void PluginLogf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  diagnostics::AppendFormatted(diagnostics::kPluginLogName, format, args);
  va_end(args);
}
