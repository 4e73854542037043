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
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <vector>

namespace diagnostics {
namespace {

// O_NOFOLLOW refuses a link planted at the name; O_NONBLOCK keeps a FIFO there from
// blocking the open; O_NOCTTY keeps a terminal device from becoming ours. The
// crash report is emptied only after the opened file has been checked, so a file
// that is not ours is never truncated.
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
constexpr mode_t kFileMode = 0600;

// Why a file in the shared temporary folder is not written to. Fixed texts, so the
// crash handler can say them too.
const char* RefusalReason(int openErrno) {
  switch (openErrno) {
    case ELOOP:
      return "it is a symbolic link";
    case EISDIR:
    case ENXIO:  // a FIFO without a reader, or a socket
      return "it is not a regular file";
    case EACCES:
    case EPERM:
      return "permission denied";
    case ENOENT:  // the folder itself is missing: nothing to say about a file
    case ENAMETOOLONG:
      return nullptr;
    default:
      return "it cannot be opened";
  }
}

const char* RefusalReason(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  if (info.st_uid != geteuid()) return "it is not this user's own file";
  if (info.st_nlink != 1) return "it has other hard links";
  return nullptr;
}

// One line on standard output, written with write(2) so the crash handler can use it.
void SayNotWriting(const char* what, const char* path, const char* reason) {
  char line[PATH_MAX + 160];
  size_t n = 0;
  for (const char* part : {"diagnostics: not writing the ", what, " to ", path, ": ", reason})
    while (*part && n + 2 < sizeof line) line[n++] = *part++;
  line[n++] = '\n';
  const char* data = line;
  while (n > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, n);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    n -= static_cast<size_t>(written);
  }
}

}  // namespace

// Async-signal-safe: open, fstat, fchmod and close only.
int OpenOwnFile(const char* path, int extraFlags, const char** refusal) {
  *refusal = nullptr;
  const int fd = open(path, kOpenFlags | extraFlags, kFileMode);
  if (fd < 0) {
    *refusal = RefusalReason(errno);
    return -1;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    *refusal = "it cannot be opened";
  } else if (const char* reason = RefusalReason(info)) {
    *refusal = reason;
  } else if ((info.st_mode & 07177) != 0 && fchmod(fd, kFileMode) != 0) {
    // Ours but readable or writable by others (or with odd bits): made 0600 first.
    *refusal = "its mode cannot be made 0600";
  } else {
    return fd;
  }
  close(fd);
  return -1;
}

namespace {

// A log named once per run of refusals: the flag is cleared by the next line that
// is written, so a problem that comes back is said again.
struct LogFile {
  const char* name;
  const char* what;
  std::atomic<bool> refusalSaid{false};
};

LogFile g_runnerLog{kRunnerLogName, "runner log"};
LogFile g_pluginLog{kPluginLogName, "plug-in log"};

void AppendLine(LogFile& log, const char* text) {
  const std::string path = TempFilePath(log.name);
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

  const char* refusal = nullptr;
  const int fd = OpenOwnFile(path.c_str(), O_APPEND, &refusal);
  if (fd < 0) {
    if (refusal && !log.refusalSaid.exchange(true)) {
      fflush(stdout);
      SayNotWriting(log.what, path.c_str(), refusal);
    }
    return;
  }
  log.refusalSaid.store(false);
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

void AppendFormatted(LogFile& log, const char* format, va_list args) {
  char message[kMaxFormattedMessage + 1];
  if (vsnprintf(message, sizeof message, format, args) < 0) return;
  AppendLine(log, message);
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
  const char* refusal = nullptr;
  const int fd = OpenOwnFile(g_reportPath, 0, &refusal);
  if (fd < 0) {
    if (refusal) SayNotWriting("crash report", g_reportPath, refusal);
    return;
  }
  // Only now that the file is known to be ours is the previous report dropped.
  if (ftruncate(fd, 0) != 0) {
    close(fd);
    return;
  }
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

void RunnerLog(const char* text) { diagnostics::AppendLine(diagnostics::g_runnerLog, text); }

// The UI application's lines for the runner log (what it remembers and the desktop
// session); it finds this with dlsym and does without it when it is absent.
extern "C" __attribute__((visibility("default"))) void morvelo_runner_log(const char* text) {
  if (text) RunnerLog(text);
}

void PluginLog(const char* text) { diagnostics::AppendLine(diagnostics::g_pluginLog, text); }

void RunnerLogf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  diagnostics::AppendFormatted(diagnostics::g_runnerLog, format, args);
  va_end(args);
}

void PluginLogf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  diagnostics::AppendFormatted(diagnostics::g_pluginLog, format, args);
  va_end(args);
}
