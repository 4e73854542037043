// SPDX-License-Identifier: GPL-3.0-or-later
// Host parts that need no X server: logs, crash report, placement arithmetic, entry
// arguments and the window channel's argument rules.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "command_line.h"
#include "diagnostics.h"
#include "placement.h"
#include "platform_choice.h"
#include "window_channel_handler.h"

namespace fs = std::filesystem;

namespace {

// Checks the host's log, crash report, placement, argument and platform helpers by their visible
// results: files read back, a child's ending and output, or returned values. The file-based tests
// get a fresh folder and point TMPDIR at it before calling the code under test. Tests that must
// crash, or could block, run in a forked child whose ending the parent inspects. One list of
// planted files serves both the log and the crash report tests, and whatever a case planted is
// cleared before the next. The remaining tests call functions with tables or single inputs and
// compare the results.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits at '\n' alone, so a '\r' stays at the end of its line, which the crash report patterns
// rely on. A final newline adds no empty entry: "a\nb\n" gives two lines, and so does "a\nb".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

// Each test gets its own temporary folder through TMPDIR.
class TempFolderTest : public testing::Test {
 protected:
  // mkdtemp replaces the six X's in place, so the pattern is copied into a writable buffer first.
  // The folder is made before TMPDIR names it, and a failure there ends the test before its body
  // runs.
  void SetUp() override {
    std::string pattern = std::string(MORVELO_TEST_TMP) + "/host-unit-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // Copying the string's characters leaves out its terminator, and mkdtemp needs one to find the
    // end of the pattern.
    buffer.push_back('\0');
    ASSERT_NE(mkdtemp(buffer.data()), nullptr);
    folder_ = buffer.data();
    setenv("TMPDIR", folder_.c_str(), 1);
  }
  // The error_code overload keeps a failed cleanup from throwing out of the fixture. TMPDIR is
  // left as it is; the next SetUp that gets that far overwrites it.
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path RunnerLogPath() const { return folder_ / diagnostics::kRunnerLogName; }
  fs::path PluginLogPath() const { return folder_ / diagnostics::kPluginLogName; }
  fs::path CrashReportPath() const { return folder_ / diagnostics::kCrashReportName; }

  fs::path folder_;
};

// ---------------------------------------------------------------- logs

// A real folder nested inside `parent` whose path is longer than `length` bytes,
// made and removed one level at a time (longer than PATH_MAX, so paths to it
// cannot be used whole).
class DeepFolder {
 public:
  // Walks down by folder descriptor, because the whole path soon becomes too long for a system
  // call. Each level adds 201 bytes, a slash and 200 letters. From a parent path of 60 bytes and a
  // length of 5000, 24 levels give 4884 and the 25th gives 5085, which ends the loop.
  DeepFolder(const fs::path& parent, size_t length) : path_(parent.string()) {
    int fd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string level(200, 'd');
    while (fd >= 0 && path_.size() <= length) {
      if (mkdirat(fd, level.c_str(), 0700) != 0) break;
      const int next = openat(fd, level.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      // The outer descriptor stays open, so that fds_[i] is the folder holding fds_[i + 1]. The
      // destructor needs this chain, as it cannot reach the levels by path.
      fds_.push_back(fd);
      fd = next;
      path_ += "/" + level;
    }
    if (fd >= 0) fds_.push_back(fd);
    // Tests must check made() before using the path: a loop that stopped early leaves a shorter
    // path, which would not exercise the length limit.
    made_ = path_.size() > length && fds_.size() > 1;
  }
  ~DeepFolder() {
    // From the innermost folder out: each is emptied, then removed from its parent.
    const std::string level(200, 'd');
    // A log line that did land in the innermost folder would make it non-empty, and removing that
    // folder, and then each one above it, would fail.
    if (!fds_.empty())
      for (const char* name : {diagnostics::kRunnerLogName, diagnostics::kPluginLogName})
        unlinkat(fds_.back(), name, 0);
    // The index is unsigned, so it is tested before it is decremented: the body sees size - 1 down
    // to 0 and the loop ends without wrapping past zero.
    for (size_t i = fds_.size(); i-- > 0;) {
      // The innermost folder has no child to remove. For the others the child was emptied in the
      // previous round, so it can go now. fds_[0] is the caller's parent folder, which is closed
      // but not removed.
      if (i + 1 < fds_.size()) unlinkat(fds_[i], level.c_str(), AT_REMOVEDIR);
      close(fds_[i]);
    }
  }
  bool made() const { return made_; }
  const std::string& path() const { return path_; }
  // Looks the name up relative to the innermost descriptor, because a path built from path_ would
  // be refused for its length and the file would seem absent whether it was there or not.
  bool holds(const char* name) const { return !fds_.empty() && faccessat(fds_.back(), name, F_OK, 0) == 0; }

 private:
  std::string path_;
  std::vector<int> fds_;
  bool made_ = false;
};

using LogTest = TempFolderTest;

// A null text must come out as "(null)" on a line of its own, not be dropped and not crash the
// host. The ids expected are those of the calling process and thread.
TEST_F(LogTest, LineCarriesProcessAndThreadIdAndText) {
  RunnerLog("hello world");
  RunnerLog(nullptr);
  const auto lines = Lines(ReadFile(RunnerLogPath()));
  ASSERT_EQ(lines.size(), 2u);
  const std::string prefix = "[pid=" + std::to_string(getpid()) + " tid=" + std::to_string(gettid()) + "] ";
  EXPECT_EQ(lines[0], prefix + "hello world");
  EXPECT_EQ(lines[1], prefix + "(null)");
  // Lines() gives the same result with or without a final newline, so the last byte is checked
  // separately. Without that newline the next appended line would run on from this one.
  EXPECT_EQ(ReadFile(RunnerLogPath()).back(), '\n');
}

TEST_F(LogTest, FormattedMessageIsCutTo255Bytes) {
  const std::string longText(400, 'x');
  // The formatted text is 405 bytes long, 400 x's and "-tail". Cut to 255 bytes it is x's alone,
  // and the line break must still follow, or the next message would not start a line of its own.
  RunnerLogf("%s-tail", longText.c_str());
  RunnerLogf("value %d", 42);
  const auto lines = Lines(ReadFile(RunnerLogPath()));
  ASSERT_EQ(lines.size(), 2u);
  // The first "] " closes the prefix, so skipping two characters past its start leaves the bare
  // message.
  const std::string text0 = lines[0].substr(lines[0].find("] ") + 2);
  EXPECT_EQ(text0, std::string(255, 'x'));
  EXPECT_EQ(lines[1].substr(lines[1].find("] ") + 2), "value 42");
  // Unformatted lines are written whole.
  RunnerLog(longText.c_str());
  const auto after = Lines(ReadFile(RunnerLogPath()));
  EXPECT_EQ(after.back().substr(after.back().find("] ") + 2), longText);
}

TEST_F(LogTest, AppendsAcrossCallsAndRecreatesADeletedLog) {
  RunnerLog("one");
  RunnerLog("two");
  EXPECT_EQ(Lines(ReadFile(RunnerLogPath())).size(), 2u);
  // Deleting the log between calls shows that the name is opened anew: a descriptor kept from the
  // earlier calls would send "three" into the deleted file and no log would appear here.
  fs::remove(RunnerLogPath());
  RunnerLog("three");
  const auto lines = Lines(ReadFile(RunnerLogPath()));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("] three"), std::string::npos);
  // Private to the user: the temporary folder is shared.
  struct stat info {};
  ASSERT_EQ(stat(RunnerLogPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LogTest, PluginLogWritesItsOwnFileWholeLinesFromManyThreads) {
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) PluginLogf("thread %d line %d", t, i);
    });
  // All writers must have finished before the file is read, or the count of 4 * 200 = 800 lines
  // could come up short.
  for (auto& thread : threads) thread.join();
  EXPECT_FALSE(fs::exists(RunnerLogPath()));
  const auto lines = Lines(ReadFile(PluginLogPath()));
  EXPECT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  // The whole line has to match, so two messages mixed together, or one split by another thread's
  // write, fail here. One digit is enough for the thread number, which runs from 0 to 3.
  const std::regex shape(R"(\[pid=\d+ tid=\d+\] thread \d line \d+)");
  for (const auto& line : lines) ASSERT_TRUE(std::regex_match(line, shape)) << line;
}

TEST_F(LogTest, DropsLinesWhenThePathCannotBeUsed) {
  // A symbolic link planted at the log's name is not followed.
  const fs::path victim = folder_ / "victim.txt";
  { std::ofstream(victim) << "untouched"; }
  fs::create_symlink(victim, RunnerLogPath());
  RunnerLog("must not land in the victim");
  EXPECT_EQ(ReadFile(victim), "untouched");

  // A folder that does not exist, and one whose path is too long: nothing, no crash.
  setenv("TMPDIR", (folder_ / "missing").c_str(), 1);
  RunnerLog("dropped");
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
  // The long folder exists, so only the length keeps the lines out of it.
  DeepFolder deep(folder_, 5000);
  // Unless the folder really is there, the checks below would pass merely because it is missing.
  // It is a local object, so its levels are removed before TearDown clears the rest of the test
  // folder.
  ASSERT_TRUE(deep.made());
  setenv("TMPDIR", deep.path().c_str(), 1);
  // An over-long path gives an empty result, not a shortened one, which could name some other
  // file.
  EXPECT_TRUE(diagnostics::TempFilePath(diagnostics::kRunnerLogName).empty());
  RunnerLog("dropped too");
  PluginLog("dropped as well");
  EXPECT_FALSE(deep.holds(diagnostics::kRunnerLogName));
  EXPECT_FALSE(deep.holds(diagnostics::kPluginLogName));

  // Dropped lines are gone for good, and logging works again once the folder can
  // be used: the next lines are the only ones there.
  setenv("TMPDIR", folder_.c_str(), 1);
  // This removes the link and not the file it leads to, so the victim is still there for the last
  // check and the log name is free for a regular file.
  fs::remove(RunnerLogPath());
  RunnerLog("back");
  PluginLog("back too");
  const auto runner = Lines(ReadFile(RunnerLogPath()));
  const auto plugin = Lines(ReadFile(PluginLogPath()));
  ASSERT_EQ(runner.size(), 1u);
  EXPECT_NE(runner[0].find("] back"), std::string::npos);
  ASSERT_EQ(plugin.size(), 1u);
  EXPECT_NE(plugin[0].find("] back too"), std::string::npos);
  EXPECT_EQ(ReadFile(victim), "untouched");
}

// ---------------------------------------------------------------- what others leave in the folder

// Runs `body` in a child process with its standard output in `output`, and gives
// how it ended: the signal that ended it (0 when it exited), or -1 when it had not
// ended after a minute (it is then killed: an open that blocks shows up so).
struct ChildEnd {
  // Keeps the value -1 on the timeout path, so a child that had to be killed is told apart from
  // one that died of a signal of its own.
  int signal = -1;
  std::string output;
};

// The parent polls instead of waiting in one blocking call, so that a child stuck in an open
// cannot hang the test run. The output file is read back after the child has ended and been
// reaped, on both ways out.
ChildEnd RunInChild(const fs::path& output, const std::function<void()>& body) {
  // Text still in the stdio buffer would be copied by fork, and the child would then flush it into
  // its output file as if it had said it.
  fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(111);
    body();
    // _exit does not flush stdio, so the buffer is written by hand. A body that dies of a signal
    // never gets here, and then the output holds just what had already reached the descriptor.
    fflush(stdout);
    // _exit ends the child without running the exit handlers and static destructors inherited from
    // the test program, and keeps it from returning into the parent's test code.
    _exit(0);
  }
  ChildEnd end;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // With WNOHANG the call returns 0 as long as the child runs. Between polls the parent sleeps 20
  // ms, so an ended child is noticed quickly.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Waits again after the kill so that no zombie remains. The status is not used: SIGKILL came
      // from here and says nothing about the child's own ending.
      waitpid(pid, &status, 0);
      end.output = ReadFile(output);
      return end;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  end.output = ReadFile(output);
  return end;
}

constexpr uid_t kNobody = 65534;

// Something found at a diagnostics file's name in the shared temporary folder.
struct Planted {
  const char* name;
  // Puts it at `at`; gives why it cannot be set up here, or "".
  std::function<std::string(const fs::path& at)> plant;
  // The reason said on standard output; null when the file is ours and written.
  const char* refusal;
  // The planted thing (or what it leads to) is as it was.
  std::function<bool(const fs::path& at)> leftAlone;
};

// The stream is a temporary that closes at the end of its statement, so the text is in the file
// before the mode changes. The mode is set by chmod because the umask can narrow the mode a file
// is created with.
void WriteMode(const fs::path& path, const std::string& text, mode_t mode) {
  { std::ofstream(path, std::ios::binary) << text; }
  chmod(path.c_str(), mode);
}

// Each entry plants one thing at the diagnostics name and says which refusal, if any, must follow.
// The caller runs plant, then the code under test, then leftAlone for refused cases. The lambdas
// outlive this function, so they capture the victim path by value.
std::vector<Planted> PlantedCases(const fs::path& folder) {
  const fs::path victim = folder / "victim.txt";
  const auto victimUntouched = [victim](const fs::path&) { return ReadFile(victim) == "untouched\n"; };
  const auto atUntouched = [](const fs::path& at) { return ReadFile(at) == "untouched\n"; };
  // The descriptor opened by one lambda of the last case is read and closed by another. They share
  // it through this pointer because a captured int would be a separate copy in each.
  auto reader = std::make_shared<int>(-1);
  return {
      {"nothing there: created", [](const fs::path&) { return std::string(); }, nullptr, nullptr},
      {"our own file of mode 0666: written and made 0600",
       [](const fs::path& at) {
         // The old text is there on purpose: the log must keep it and append, while the crash
         // report must replace it.
         WriteMode(at, "before\n", 0666);
         return std::string();
       },
       nullptr, nullptr},
      {"another user's file of mode 0666",
       [](const fs::path& at) {
         // Giving a file to another user takes root. Without root the case reports why and is
         // skipped, since our own file would not be refused for its owner.
         if (geteuid() != 0) return std::string("not root: cannot make a file owned by another user");
         WriteMode(at, "untouched\n", 0666);
         if (chown(at.c_str(), kNobody, kNobody) != 0) return std::string("chown to nobody failed");
         return std::string();
       },
       "it is not this user's own file", atUntouched},
      {"a symbolic link to our file",
       [victim](const fs::path& at) {
         // The victim is our own regular file of mode 0600, so the link is the one thing left to
         // refuse. If it were followed, the text would change.
         WriteMode(victim, "untouched\n", 0600);
         fs::create_symlink(victim, at);
         return std::string();
       },
       "it is a symbolic link", victimUntouched},
      {"a second hard link to our file",
       [victim](const fs::path& at) {
         WriteMode(victim, "untouched\n", 0600);
         fs::create_hard_link(victim, at);
         return std::string();
       },
       "it has other hard links", victimUntouched},
      {"a folder",
       [](const fs::path& at) {
         fs::create_directory(at);
         return std::string();
       },
       "it is not a regular file",
       [](const fs::path& at) { return fs::is_directory(at) && fs::is_empty(at); }},
      {"a FIFO nobody reads",
       [](const fs::path& at) { return mkfifo(at.c_str(), 0666) == 0 ? std::string() : "mkfifo failed"; },
       "it is not a regular file", [](const fs::path& at) { return fs::is_fifo(at); }},
      {"a FIFO someone reads",
       [reader](const fs::path& at) {
         // A non-blocking open for reading succeeds at once even without a writer. With a reader
         // present, a writer's open would succeed too, so this case shows that the refusal comes
         // from the file's type and not from a failed open.
         if (mkfifo(at.c_str(), 0666) != 0) return std::string("mkfifo failed");
         *reader = open(at.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
         return *reader >= 0 ? std::string() : "cannot open the FIFO for reading";
       },
       "it is not a regular file",
       [reader](const fs::path&) {
         char byte;
         // With nothing written, read gives 0 when no writer has the FIFO open, or -1 when one
         // does. A single stray byte would give 1 and fail the case.
         const bool empty = read(*reader, &byte, 1) <= 0;
         close(*reader);
         return empty;
       }},
  };
}

// Where a planted thing was, nothing of it is left for the next case.
void ClearPlanted(const fs::path& folder, const fs::path& at) {
  std::error_code ignored;
  // Handles whatever kind of thing was planted: a file, a FIFO, a folder, or a link, which is
  // removed without touching its target.
  fs::remove_all(at, ignored);
  fs::remove(folder / "victim.txt", ignored);
}

// Builds the exact sentence, newline included, so that a comparison also catches a repeated or
// extra message. For a folder at the log's name it ends in "runner.log: it is not a regular file"
// or whatever that name is.
std::string NotWritingLine(const char* what, const fs::path& at, const char* reason) {
  return std::string("diagnostics: not writing the ") + what + " to " + at.string() + ": " + reason + "\n";
}

// Uses lstat so that a link is judged as itself and not by its target. The file type stays in the
// result, so comparing with S_IFREG | 0600 checks type and permissions at once. A path that cannot
// be examined gives 0.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_mode & (S_IFMT | 07777) : 0;
}

TEST_F(LogTest, WritesOnlyToItsOwnRegularFileAndSaysWhyNotOnce) {
  for (const Planted& c : PlantedCases(folder_)) {
    SCOPED_TRACE(c.name);
    const fs::path at = RunnerLogPath();
    ClearPlanted(folder_, at);
    if (const std::string skip = c.plant(at); !skip.empty()) {
      std::printf("[  SKIPPED ] case \"%s\": %s\n", c.name, skip.c_str());
      continue;
    }
    // The child keeps a blocking open from hanging the whole run, and its memory of having already
    // said a refusal ends with it, so each case starts from the parent's state.
    const ChildEnd end = RunInChild(folder_ / "child-output.txt", [] {
      RunnerLog("first line");
      RunnerLogf("second %s", "line");
    });
    ASSERT_EQ(end.signal, 0) << "the child did not end by itself";
    if (!c.refusal) {
      EXPECT_EQ(end.output, "");
      const auto lines = Lines(ReadFile(at));
      // The case with our own earlier file has three lines, because "before" is kept, and the case
      // with nothing there has two. The checks therefore count from the end.
      ASSERT_GE(lines.size(), 2u);
      EXPECT_NE(lines[lines.size() - 2].find("] first line"), std::string::npos);
      EXPECT_NE(lines.back().find("] second line"), std::string::npos);
      EXPECT_EQ(ModeOf(at), S_IFREG | 0600);
    } else {
      // Said once for both lines.
      EXPECT_EQ(end.output, NotWritingLine("runner log", at, c.refusal));
      EXPECT_TRUE(c.leftAlone(at));
    }
  }
}

// The first two refusals give one message. The successful write in between resets that, so the
// third refusal is said anew, and the output is the same line exactly twice.
TEST_F(LogTest, ARefusalIsSaidAgainAfterALineWasWritten) {
  testing::internal::CaptureStdout();
  fs::create_directory(PluginLogPath());
  PluginLog("refused");
  PluginLog("refused again");
  fs::remove(PluginLogPath());
  PluginLog("written");
  fs::remove(PluginLogPath());
  fs::create_directory(PluginLogPath());
  PluginLog("refused once more");
  // Empties the stdio buffer while standard output is still captured, so the messages are in the
  // text read next.
  fflush(stdout);
  const std::string said = testing::internal::GetCapturedStdout();
  const std::string line = NotWritingLine("plug-in log", PluginLogPath(), "it is not a regular file");
  EXPECT_EQ(said, line + line);
}

// ---------------------------------------------------------------- crash report

// The sanitizers install their own fatal-signal handlers and stop at the faults
// these tests cause on purpose, so the crash filter is only tested in plain builds.
class CrashTest : public TempFolderTest {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // GTEST_SKIP returns from SetUp, so neither the temporary folder nor the test body follows in
    // a build with the address sanitizer.
    GTEST_SKIP() << "sanitizer build: its own handlers catch the deliberate crashes";
#endif
    TempFolderTest::SetUp();
  }
};

// Runs `crash` in a child process with the crash filter installed; gives the signal
// that ended the child (0 when it exited normally).
int CrashInChild(const fs::path& tmp, void (*crash)()) {
  const pid_t pid = fork();
  if (pid == 0) {
    // TMPDIR is in place before the filter is installed, so the report path is right whether the
    // filter reads the variable when installed or at the crash.
    setenv("TMPDIR", tmp.c_str(), 1);
    diagnostics::InstallCrashFilter();
    crash();
    // Reached only if the crash function returns. The caller then gets 0, which does not match the
    // signal it expects.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

void NullWrite() {
  // Volatile keeps the compiler from dropping the store. Writing through address 0 is also what
  // makes the expected address field all zeros.
  volatile int* p = nullptr;
  *p = 1;
}
void Abort() { abort(); }
void DivideByZero() {
  // Volatile operands keep the division from being worked out or removed at compile time, so it is
  // carried out when the child runs.
  volatile int numerator = 7;
  volatile int zero = 0;
  volatile int result = numerator / zero;
  (void)result;
}
// Each call takes more than 4096 bytes of stack, so 8 MiB would be gone after about 2000 calls.
// Reading pad after the inner call keeps the frame in use and stops the recursion from being
// turned into a loop.
int Recurse(int depth) {
  volatile char pad[4096];
  pad[0] = static_cast<char>(depth);
  return Recurse(depth + 1) + pad[0];
}
// The fault comes when no stack is left, so a report for this case requires the signal handler to
// run on a stack of its own.
void StackOverflow() { Recurse(0); }

struct CrashCase {
  const char* name;
  void (*crash)();
  int signal;
  const char* address;  // expected addr field, or nullptr for "any"
};

TEST_F(CrashTest, ReportHasTheThreeKindsOfLineAndTheChildDiesOfTheSignal) {
  const CrashCase cases[] = {
      {"null write", NullWrite, SIGSEGV, "0000000000000000"},
      {"abort", Abort, SIGABRT, "0000000000000000"},
      {"divide by zero", DivideByZero, SIGFPE, nullptr},
      {"stack overflow", StackOverflow, SIGSEGV, nullptr},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CrashInChild(folder_, c.crash), c.signal);
    const std::string report = ReadFile(CrashReportPath());
    const auto lines = Lines(report);
    ASSERT_GE(lines.size(), 2u);
    char code[32];
    // The signal number is written as eight lowercase hex digits: SIGSEGV is 11 and gives
    // 0000000b, SIGABRT is 6 and gives 00000006. Addresses, by contrast, are in uppercase hex.
    snprintf(code, sizeof code, "%08x", c.signal);
    const std::regex first(std::string("EXCEPTION code=0x") + code + " addr=([0-9A-F]{16})\r");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match, first)) << lines[0];
    if (c.address) EXPECT_EQ(match[1].str(), c.address);
    std::smatch frames;
    ASSERT_TRUE(std::regex_match(lines[1], frames, std::regex(R"(STACK frames=(\d+)\r)"))) << lines[1];
    const int n = std::stoi(frames[1].str());
    EXPECT_GT(n, 0);
    EXPECT_LE(n, diagnostics::kMaxCrashFrames);
    // The count in the STACK line must agree with the lines that follow: 12 frames mean 14 lines
    // in all. A report cut off halfway, or one with older text left behind it, fails here.
    ASSERT_EQ(lines.size(), static_cast<size_t>(2 + n));
    for (int i = 0; i < n; ++i)
      EXPECT_TRUE(std::regex_match(lines[2 + i], std::regex("  #" + std::to_string(i) + " [0-9A-F]{16}\r")))
          << lines[2 + i];
  }
  // Only the last report remains: the final crash was the overflow.
  EXPECT_NE(ReadFile(CrashReportPath()).find("code=0x0000000b"), std::string::npos);
}

TEST_F(CrashTest, NoReportWithoutATemporaryFolderOrThroughALink) {
  const fs::path missing = folder_ / "missing";
  // With nowhere to write, the filter must still let the child die of its own signal, and it must
  // not create the folder.
  EXPECT_EQ(CrashInChild(missing, NullWrite), SIGSEGV);
  EXPECT_FALSE(fs::exists(missing));

  const fs::path victim = folder_ / "victim.txt";
  { std::ofstream(victim) << "untouched"; }
  // A report that followed the link would empty the victim or overwrite it, so its text is
  // compared after the crash.
  fs::create_symlink(victim, CrashReportPath());
  EXPECT_EQ(CrashInChild(folder_, Abort), SIGABRT);
  EXPECT_EQ(ReadFile(victim), "untouched");
}

TEST_F(CrashTest, TheReportGoesOnlyToItsOwnRegularFileAndOthersAreNotEmptied) {
  for (const Planted& c : PlantedCases(folder_)) {
    SCOPED_TRACE(c.name);
    const fs::path at = CrashReportPath();
    ClearPlanted(folder_, at);
    if (const std::string skip = c.plant(at); !skip.empty()) {
      std::printf("[  SKIPPED ] case \"%s\": %s\n", c.name, skip.c_str());
      continue;
    }
    const fs::path tmp = folder_;
    const ChildEnd end = RunInChild(folder_ / "child-output.txt", [tmp] {
      setenv("TMPDIR", tmp.c_str(), 1);
      diagnostics::InstallCrashFilter();
      NullWrite();
    });
    // The refused cases must die of the fault as well: a refusal gives up the report, not the
    // signal. A filter that blocked on opening the FIFO would show up as -1.
    ASSERT_EQ(end.signal, SIGSEGV) << "the child did not die of its fault (-1: it hung)";
    if (!c.refusal) {
      EXPECT_EQ(end.output, "");
      // Searching backwards from position 0 can match only at the start, so this is a prefix test:
      // "before" must be gone, unlike in the log, where it stays.
      EXPECT_EQ(ReadFile(at).rfind("EXCEPTION code=0x0000000b", 0), 0u) << "the old text is replaced";
      EXPECT_EQ(ModeOf(at), S_IFREG | 0600);
    } else {
      EXPECT_EQ(end.output, NotWritingLine("crash report", at, c.refusal));
      EXPECT_TRUE(c.leftAlone(at));
    }
  }
}

// ---------------------------------------------------------------- placement

struct PlacementCase {
  const char* name;
  double dpi;
  // Left, top, right and bottom borders in device pixels, as is the work area. They are not
  // multiplied by the scale.
  placement::FrameMargins frame;
  std::optional<placement::DeviceRect> workArea;
  // In logical pixels: the frame's top left corner, then the size of the client area without the
  // frame.
  placement::InitialPlacement expected;
  placement::StartOptions options = {};
};

// The client size is limited to the work area less the frame, and the spare room is halved. For
// 2560x1440 with borders 8, 31, 8, 8, x is (2560 - 1920 - 16) / 2 = 312, and y is (1440 - 1188 -
// 39) / 2 = 106.5, cut to 106. Without a work area the place is 10,10 unless one was requested.
TEST(PlacementTest, ClampsCentresAndScales) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // At 144 dpi the scale is 1.5, so 1920x1188 becomes 2880x1782 on a 3840x2160 area. The margins
  // of 480 and 189 device pixels are divided by 1.5 again and give 320 and 126. At 120 dpi with
  // borders of 10 each side, the width is (1920 - 20) / 1.25 = 1520.
  const PlacementCase cases[] = {
      {"96 dpi, room to spare", 96, {}, placement::DeviceRect{0, 0, 1920, 1200}, {0, 6, 1920, 1188}},
      {"96 dpi with a frame",
       96,
       {8, 31, 8, 8},
       placement::DeviceRect{0, 0, 2560, 1440},
       {312, 106, 1920, 1188}},
      {"work area smaller than the window",
       96,
       {8, 31, 8, 8},
       placement::DeviceRect{0, 0, 1280, 720},
       {0, 0, 1264, 681}},
      {"smaller work area with an offset",
       96,
       {},
       placement::DeviceRect{100, 50, 1024, 600},
       {100, 50, 1024, 600}},
      // The start size is in logical pixels: times the scale, then fitted.
      {"144 dpi", 144, {}, placement::DeviceRect{0, 0, 3840, 2160}, {320, 126, 1920, 1188}},
      {"192 dpi fills a 4K work area", 192, {}, placement::DeviceRect{0, 0, 3840, 2160}, {0, 0, 1920, 1080}},
      {"192 dpi with a title bar",
       192,
       {1, 22, 1, 5},
       placement::DeviceRect{0, 0, 3840, 2160},
       {0, 0, 1919, 1066}},
      {"120 dpi, clamped", 120, {10, 40, 10, 10}, placement::DeviceRect{0, 0, 1920, 1040}, {0, 0, 1520, 792}},
      // Small screens under a window manager: the frame, title bar included, fits too.
      {"1024x768 with a title bar",
       96,
       {1, 22, 1, 5},
       placement::DeviceRect{0, 0, 1024, 768},
       {0, 0, 1022, 741}},
      {"1366x768 under a bottom panel",
       96,
       {1, 22, 1, 5},
       placement::DeviceRect{0, 0, 1366, 728},
       {0, 0, 1364, 701}},
      {"1600x1000", 96, {1, 22, 1, 5}, placement::DeviceRect{0, 0, 1600, 1000}, {0, 0, 1598, 973}},
      {"1920x1080", 96, {1, 22, 1, 5}, placement::DeviceRect{0, 0, 1920, 1080}, {0, 0, 1918, 1053}},
      {"odd spare pixel halves toward zero",
       96,
       {},
       placement::DeviceRect{0, 0, 1921, 1189},
       {0, 0, 1920, 1188}},
      {"monitor left of the primary",
       96,
       {},
       placement::DeviceRect{-1920, 0, 1920, 1080},
       {-1920, 0, 1920, 1080}},
      {"offset work area at 144 dpi",
       144,
       {},
       placement::DeviceRect{3000, 33, 2000, 1300},
       {2000, 22, 1333, 866}},
      {"no work area", 96, {8, 31, 8, 8}, std::nullopt, {10, 10, 1920, 1188}},
      {"no work area at 192 dpi", 192, {}, std::nullopt, {10, 10, 1920, 1188}},
      {"bad dpi counts as 96", nan, {}, placement::DeviceRect{0, 0, 1920, 1200}, {0, 6, 1920, 1188}},
      {"zero dpi counts as 96", 0, {}, std::nullopt, {10, 10, 1920, 1188}},
      // No work area or frame extents from the window manager: at most 90 % each way.
      {"no hints on 1920x1080",
       96,
       {},
       placement::DeviceRect{0, 0, 1920, 1080},
       {96, 54, 1728, 972},
       {false, std::nullopt}},
      {"no hints on a roomy screen",
       96,
       {},
       placement::DeviceRect{0, 0, 2560, 1440},
       {320, 126, 1920, 1188},
       {false, std::nullopt}},
      {"no hints at 192 dpi",
       192,
       {},
       placement::DeviceRect{0, 0, 3840, 2160},
       {96, 54, 1728, 972},
       {false, std::nullopt}},
      // -geometry: client size and the frame's corner, logical, fitted to the work area.
      {"requested rectangle",
       96,
       {},
       placement::DeviceRect{0, 0, 1920, 1200},
       {10, 10, 800, 500},
       {true, placement::GeometryRequest{800, 500, 10, 10}}},
      {"requested rectangle at 192 dpi",
       192,
       {},
       placement::DeviceRect{0, 0, 3840, 2160},
       {10, 10, 800, 500},
       {true, placement::GeometryRequest{800, 500, 10, 10}}},
      {"requested size only is centred",
       96,
       {},
       placement::DeviceRect{0, 0, 1920, 1200},
       {320, 240, 1280, 720},
       {true, placement::GeometryRequest{1280, 720}}},
      {"requested place moved into the work area",
       96,
       {},
       placement::DeviceRect{0, 0, 1920, 1080},
       {1120, 580, 800, 500},
       {true, placement::GeometryRequest{800, 500, 1500, 900}}},
      {"requested from the bottom right corner",
       96,
       {},
       placement::DeviceRect{0, 0, 1920, 1080},
       {1120, 580, 800, 500},
       {true, placement::GeometryRequest{800, 500, 0, 0, true, true}}},
      {"requested size larger than the work area",
       96,
       {1, 22, 1, 5},
       placement::DeviceRect{0, 0, 1920, 1080},
       {0, 0, 1918, 1053},
       {true, placement::GeometryRequest{3000, 2000, 100, 100}}},
      {"requested place without a work area",
       96,
       {},
       std::nullopt,
       {30, 40, 1920, 1188},
       {true, placement::GeometryRequest{std::nullopt, std::nullopt, 30, 40}}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Options change the start size and place but not the fitting. Without hints 1920x1080 allows
    // 90 %, 1728x972, centred at 96,54. A requested 800x500 at 1500,900 would pass the right and
    // bottom edges, so it moves to 1920 - 800 = 1120 and 1080 - 500 = 580.
    const placement::InitialPlacement got =
        placement::ComputeInitialPlacement(c.dpi, c.frame, c.workArea, c.options);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
  }
}

// At every scale the whole start window, frame included, lies in the work area:
// the logical place and size, times the scale, plus the frame (device pixels).
TEST(PlacementTest, TheWholeFrameLiesInTheWorkAreaAtEveryScale) {
  struct Area {
    const char* name;
    placement::DeviceRect rect;
  };
  const Area areas[] = {
      {"4K", {0, 0, 3840, 2160}},
      {"4K under a top panel of 31", {0, 31, 3840, 2129}},
      {"beside a left panel of 45", {45, 0, 2515, 1440}},
      {"second screen with an odd offset", {1921, 27, 1917, 1053}},
      {"1366x768", {0, 0, 1366, 768}},
  };
  const placement::FrameMargins frames[] = {{1, 20, 1, 5}, {4, 31, 4, 4}, {0, 0, 0, 0}};
  // Fractional scales matter most here, as logical sizes are whole numbers. On a 1366 wide area at
  // 1.5 with side borders of 1, the room is 1364 / 1.5 = 909.3, so 909 is the widest that fits:
  // 1363.5 + 2 = 1365.5. Rounding up to 910 would cross the edge.
  for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
    for (const Area& area : areas) {
      for (const placement::FrameMargins& frame : frames) {
        SCOPED_TRACE(testing::Message() << area.name << " at " << scale << " frame " << frame.left << ","
                                        << frame.top << "," << frame.right << "," << frame.bottom);
        const placement::InitialPlacement got =
            placement::ComputeInitialPlacement(scale * placement::kReferenceDpi, frame, area.rect);
        // The place and the client size go back to device pixels, while the borders are added as
        // they are, since they already are device pixels.
        const double left = got.x * scale, top = got.y * scale;
        const double right = left + frame.left + got.width * scale + frame.right;
        const double bottom = top + frame.top + got.height * scale + frame.bottom;
        EXPECT_GE(left, area.rect.left);
        EXPECT_GE(top, area.rect.top);
        EXPECT_LE(right, area.rect.left + area.rect.width);
        EXPECT_LE(bottom, area.rect.top + area.rect.height);
        // And it is not needlessly small: within a logical pixel and the rounding of
        // the place of the full work area, or the start size.
        EXPECT_GE(got.width * scale + frame.left + frame.right + 2 * scale,
                  std::min<double>(area.rect.width, placement::kInitialClientWidth * scale))
            << got.width;
      }
    }
  }
}

TEST(PlacementTest, ParsesX11GeometrySpecifications) {
  using placement::GeometryRequest;
  // The expected fields are width, height, x, y, then whether x counts from the right and y from
  // the bottom. A minus sign sets that flag and does not make the number negative: "+5-7" gives 5
  // and 7 with the second flag set. A width may stand alone, but offsets come in pairs, so
  // "800x500+1" is rejected.
  const std::vector<std::pair<std::string, std::optional<GeometryRequest>>> cases = {
      {"800x500+10+10", GeometryRequest{800, 500, 10, 10}},
      {"=640X480", GeometryRequest{640, 480}},
      {"1280x720", GeometryRequest{1280, 720}},
      {"1280", GeometryRequest{1280}},
      {"+5-7", GeometryRequest{std::nullopt, std::nullopt, 5, 7, false, true}},
      {"800x500-0+0", GeometryRequest{800, 500, 0, 0, true, false}},
      {"", std::nullopt},
      {"x", std::nullopt},
      {"800x", std::nullopt},
      {"800x500+1", std::nullopt},
      {"800x500+10+10junk", std::nullopt},
      {"0x0", std::nullopt},
      {"abc", std::nullopt},
      {"99999999x1", std::nullopt},
  };
  for (const auto& [spec, expected] : cases) {
    SCOPED_TRACE(spec);
    // A bad specification gives no request at all, not the part that could be read:
    // "800x500+10+10junk" does not yield its valid beginning.
    EXPECT_EQ(placement::ParseGeometry(spec), expected);
  }
}

// A wider window stays in the work area: in place, moved left, or narrowed.
TEST(PlacementTest, WiderWindowMovesLeftAndNarrowsOnlyWhenItMust) {
  // The window keeps its place if it fits, then moves left, and is narrowed once the left edge is
  // reached. With 1264 wide and borders of 2 on a 1366 wide area, the frame is 1268 and its left
  // goes from 400 to 98. On a 1024 area with borders of 1, a client of 1262 is cut to 1022.
  struct Case {
    const char* name;
    // The place is that of the frame and the width that of the client, so both side borders have
    // to be added to find the right edge: 916 + 1000 + 4 = 1920 still fits exactly.
    int frameLeft, clientWidth;
    placement::FrameMargins frame;
    placement::DeviceRect workArea;
    placement::HorizontalFit expected;
  } cases[] = {
      {"room to the right", 100, 1000, {2, 20, 2, 2}, {0, 0, 1920, 1200}, {100, 1000}},
      {"ends exactly at the right edge", 916, 1000, {2, 20, 2, 2}, {0, 0, 1920, 1200}, {916, 1000}},
      {"moves left as far as needed", 400, 1264, {2, 20, 2, 2}, {0, 0, 1366, 768}, {98, 1264}},
      {"no room at all: the client narrows", 0, 1262, {1, 22, 1, 5}, {0, 0, 1024, 768}, {0, 1022}},
      {"some room: moved to the left edge and narrowed",
       150,
       1500,
       {1, 22, 1, 5},
       {0, 0, 1366, 768},
       {0, 1364}},
      {"work area beside a left panel", 200, 1240, {2, 20, 2, 2}, {60, 0, 1306, 768}, {122, 1240}},
      {"work area on a second screen", 2100, 1800, {2, 20, 2, 2}, {1920, 0, 1920, 1080}, {2036, 1800}},
      {"shrinking keeps the place", 300, 700, {2, 20, 2, 2}, {0, 0, 1024, 768}, {300, 700}},
      {"never below one pixel", 10, 0, {2, 20, 2, 2}, {0, 0, 1024, 768}, {10, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const placement::HorizontalFit got =
        placement::FitClientWidth(c.frameLeft, c.clientWidth, c.frame, c.workArea);
    EXPECT_EQ(got.frameLeft, c.expected.frameLeft);
    EXPECT_EQ(got.clientWidth, c.expected.clientWidth);
    // The whole frame lies in the work area whenever the work area is wide enough.
    EXPECT_GE(got.frameLeft, c.workArea.left);
    EXPECT_LE(got.frameLeft + got.clientWidth + c.frame.left + c.frame.right,
              c.workArea.left + c.workArea.width);
  }
}

// ---------------------------------------------------------------- command line

struct CommandLineCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program name
  commandline::Action action;
  // Compared for normal runs alone; cases that end in help, a version text or an error leave this
  // and the Qt arguments empty.
  std::vector<std::string> items;
  std::vector<std::string> qtArguments;  // after the program name
};

TEST(CommandLineTest, OptionsQtOptionsAndItemsAsBytes) {
  using commandline::Action;
  // Options work with one or two dashes for Qt, and a value that follows one is taken with it, so
  // "x.mp4" after -qwindowtitle is not played. Everything after "--" is an item, even if it looks
  // like an option. "--version" before an unknown option still gives the version.
  const std::vector<CommandLineCase> cases = {
      {"nothing", {}, Action::kRun, {}, {}},
      {"items in order",
       {"a.mp4", "https://h/v.mkv", "b c.avi"},
       Action::kRun,
       {"a.mp4", "https://h/v.mkv", "b c.avi"},
       {}},
      {"non-UTF-8 bytes arrive intact",
       {"\xff\xfe.mp4", "caf\xe9.mkv"},
       Action::kRun,
       {"\xff\xfe.mp4", "caf\xe9.mkv"},
       {}},
      {"help", {"a.mp4", "--help"}, Action::kHelp, {}, {}},
      {"short help", {"-h"}, Action::kHelp, {}, {}},
      {"version", {"--version", "--bogus"}, Action::kVersion, {}, {}},
      {"unknown long option", {"--bogus", "a.mp4"}, Action::kBadUsage, {}, {}},
      {"unknown short option", {"-x"}, Action::kBadUsage, {}, {}},
      {"Qt value option without its value", {"-platform"}, Action::kBadUsage, {}, {}},
      {"-- ends the options",
       {"--", "--version", "-platform", "-x.mp4"},
       Action::kRun,
       {"--version", "-platform", "-x.mp4"},
       {}},
      {"a lone dash is an item", {"-"}, Action::kRun, {"-"}, {}},
      {"Qt options go to Qt with their values",
       {"-platform", "xcb", "a.mp4", "--display", ":3", "-reverse"},
       Action::kRun,
       {"a.mp4"},
       {"-platform", "xcb", "--display", ":3", "-reverse"}},
      {"a Qt option's value is not an item",
       {"-qwindowtitle", "x.mp4", "-qmljsdebugger=port:1"},
       Action::kRun,
       {},
       {"-qwindowtitle", "x.mp4", "-qmljsdebugger=port:1"}},
      {"Qt options after -- are items",
       {"--", "-platform", "offscreen"},
       Action::kRun,
       {"-platform", "offscreen"},
       {}},
      {"file URIs become paths",
       {"file:///v/caf%C3%A9.mp4", "file://localhost/a%20b.mkv", "file:/c.avi"},
       Action::kRun,
       {"/v/caf\xc3\xa9.mp4", "/a b.mkv", "/c.avi"},
       {}},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const char*> argv = {"/opt/x/tavix_player"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const commandline::CommandLine got =
        commandline::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(got.action, c.action);
    if (c.action == Action::kBadUsage) {
      // The program is started by a full path, yet the message must carry its bare name, followed
      // by a colon.
      EXPECT_NE(got.error.find("tavix_player: "), std::string::npos) << got.error;
      EXPECT_EQ(got.error.find('\n'), std::string::npos) << "one line";
      continue;
    }
    if (c.action != Action::kRun) continue;
    EXPECT_EQ(got.items, c.items);
    // Qt expects its arguments in the form of argv, so the list begins with the program name
    // exactly as it was given.
    std::vector<std::string> qt = {"/opt/x/tavix_player"};
    qt.insert(qt.end(), c.qtArguments.begin(), c.qtArguments.end());
    EXPECT_EQ(got.qtArguments, qt);
  }
}

// The host places its window by -geometry itself; -platform and -display also reach Qt.
TEST(CommandLineTest, GeometryStaysWithTheHostPlatformAndDisplayAreNoted) {
  const char* argv[] = {"tavix_player", "-geometry", "800x500+10+10",     "a.mp4",  "--platform", "xcb",
                        "-display",     ":7",        "--qwindowgeometry", "640x480"};
  // The count covers all ten strings, program name included. Geometry appears twice under its two
  // spellings, and the later value, 640x480, wins. Both pairs are kept from Qt, while platform and
  // display are recorded and also passed on with their dashes as typed.
  const commandline::CommandLine got = commandline::ParseCommandLine(10, argv);
  EXPECT_EQ(got.action, commandline::Action::kRun);
  EXPECT_EQ(got.items, std::vector<std::string>{"a.mp4"});
  EXPECT_EQ(got.geometry, "640x480");
  EXPECT_EQ(got.platform, "xcb");
  EXPECT_EQ(got.display, ":7");
  EXPECT_EQ(got.qtArguments,
            (std::vector<std::string>{"tavix_player", "--platform", "xcb", "-display", ":7"}));
}

// ---------------------------------------------------------------- platform

TEST(PlatformChoiceTest, XcbUnlessTheUserChoseAPlatform) {
  struct Case {
    const char* name;
    // Null stands for an unset variable. An empty one must give the same decision.
    const char* environment;
    const char* argument;
    // The first flag says that the host itself has to pick xcb, which it does when neither source
    // names a platform. The second says whether an X display is needed, so both are true by
    // default, but only the second when the user asked for xcb.
    bool chooseXcb, needsXDisplay;
  } cases[] = {
      {"no choice: xcb", nullptr, "", true, true},
      {"empty variable counts as none", "", "", true, true},
      {"variable names wayland", "wayland", "", false, false},
      {"variable names xcb", "xcb", "", false, true},
      {"variable lists wayland first", "wayland;xcb", "", false, false},
      {"variable lists xcb first", "xcb;wayland", "", false, true},
      {"xcb with plug-in arguments", "xcb:nomitshm", "", false, true},
      {"argument offscreen", nullptr, "offscreen", false, false},
      {"argument wins over the variable", "wayland", "xcb", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The argument outweighs the variable. In a list such as "wayland;xcb" the first entry
    // decides, and in "xcb:nomitshm" the part before the colon does.
    const platformchoice::Decision got = platformchoice::Decide(c.environment, c.argument);
    EXPECT_EQ(got.chooseXcb, c.chooseXcb);
    EXPECT_EQ(got.needsXDisplay, c.needsXDisplay);
  }
}

// The portal theme is chosen when two things hold together: the portal can be started, and neither
// the variable nor the argument names a theme. A named theme wins even when the portal is there.
TEST(PlatformChoiceTest, PortalThemeUnlessTheUserChoseATheme) {
  struct Case {
    const char* name;
    const char* environment;
    const char* argument;
    bool activatable, choose;
  } cases[] = {
      {"no choice, portal can start", nullptr, "", true, true},
      {"empty variable counts as none", "", "", true, true},
      {"no choice, no portal", nullptr, "", false, false},
      {"variable names a theme", "gtk3", "", true, false},
      {"argument names a theme", nullptr, "kde", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platformchoice::ChoosePortalTheme(c.environment, c.argument, c.activatable), c.choose);
  }
}

TEST_F(TempFolderTest, PortalIsActivatableWhenItsServiceFileLiesInADataFolder) {
  const fs::path home = folder_ / "home", data = folder_ / "data", other = folder_ / "other";
  fs::create_directories(home);
  fs::create_directories(other);
  fs::create_directories(data / "dbus-1/services");
  // The folder without the service file comes first, so finding it shows that the search goes on
  // through the whole colon-separated list.
  const std::string dirs = other.string() + ":" + data.string();
  EXPECT_FALSE(platformchoice::PortalActivatable(nullptr, dirs.c_str(), home.c_str()));
  std::ofstream(data / "dbus-1/services/org.freedesktop.portal.Desktop.service") << "[D-BUS Service]\n";
  EXPECT_TRUE(platformchoice::PortalActivatable(nullptr, dirs.c_str(), home.c_str()));
  // Leaving the data folder out of the list must turn the answer back to false, so the result
  // follows the folders passed in and is not remembered from the call before.
  EXPECT_FALSE(platformchoice::PortalActivatable(nullptr, other.c_str(), home.c_str()));
  // The user's own data folder counts too (~/.local/share when XDG_DATA_HOME is unset).
  fs::create_directories(home / ".local/share/dbus-1/services");
  // The file holds nothing but a line break here and still counts, so it is the presence of the
  // name that decides and not the content.
  std::ofstream(home / ".local/share/dbus-1/services/org.freedesktop.portal.Desktop.service") << "\n";
  EXPECT_TRUE(platformchoice::PortalActivatable(nullptr, other.c_str(), home.c_str()));
}

TEST(PlatformChoiceTest, NoXDisplayIsOneLine) {
  EXPECT_FALSE(platformchoice::XDisplayReachable(":987"));
  const std::string message = platformchoice::NoXDisplayMessage(":987");
  // The message must stay on one line while naming both X11 and the display that was tried.
  EXPECT_EQ(message.find('\n'), std::string::npos);
  EXPECT_NE(message.find("X11"), std::string::npos);
  EXPECT_NE(message.find(":987"), std::string::npos);
}

TEST(CommandLineTest, FileUrisDecodeToLocalPathBytesOrStayAsGiven) {
  // Escapes become raw bytes, so %FF need not be valid UTF-8, and the scheme and "localhost" match
  // in either case. If any part does not give a usable local path, the text comes back whole:
  // another host, a query or fragment, a broken escape such as %zz or a cut %4, or %00, which
  // would end a C string early.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"file:///home/u/caf%C3%A9.mp4", "/home/u/caf\xc3\xa9.mp4"},
      {"FILE:///a%2fb%25.mp4", "/a/b%.mp4"},
      {"file://LocalHost/x.mkv", "/x.mkv"},
      {"file:///raw%FF%fe.ts", "/raw\xff\xfe.ts"},
      {"file:///already plain é.mp4", "/already plain \xc3\xa9.mp4"},
      // Not a local path: left for the UI's checks as given.
      {"file://server/share/a.mp4", "file://server/share/a.mp4"},
      {"file://localhostx/a.mp4", "file://localhostx/a.mp4"},
      {"file:///a.mp4#t=3", "file:///a.mp4#t=3"},
      {"file:///a.mp4?x", "file:///a.mp4?x"},
      {"file:///bad%zz.mp4", "file:///bad%zz.mp4"},
      {"file:///cut%4", "file:///cut%4"},
      {"file:///nul%00.mp4", "file:///nul%00.mp4"},
      {"file://", "file://"},
      {"file:relative.mp4", "file:relative.mp4"},
      {"https://h/caf%C3%A9.mp4", "https://h/caf%C3%A9.mp4"},
      {"/plain/100%.mp4", "/plain/100%.mp4"},
  };
  for (const auto& [given, expected] : cases) {
    SCOPED_TRACE(given);
    EXPECT_EQ(commandline::DecodeFileUri(given), expected);
  }
}

TEST(CommandLineTest, UsageAndVersionTexts) {
  const std::string usage = commandline::UsageText("tavix_player");
  // Searching backwards from position 0 makes this a check that the text starts with the usage
  // line.
  EXPECT_EQ(usage.rfind("Usage: tavix_player [OPTION]... [FILE|URL]...\n", 0), 0u);
  for (const char* option : {"--help", "--version", "--", "-platform"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  EXPECT_EQ(commandline::VersionText(), std::string("tavix_player (Morvelo) ") + MORVELO_VERSION + "\n");
}

// ---------------------------------------------------------------- window channel arguments

TEST(WindowChannelArgumentsTest, IntegersBoolsStringsAndNumbersByKey) {
  using channels::Value;
  using channels::ValueMap;
  // One map holds a value of each kind under its own key, so every reader can be tried on the
  // kinds it must accept and those it must turn down.
  const Value args(ValueMap{
      {"i32", Value(int32_t{-7})},
      {"i64small", Value(int64_t{5})},
      {"i64wide", Value(int64_t{0x100000005LL})},
      {"i64sign", Value(int64_t{0x80000000LL})},
      {"dbl", Value(800.6)},
      {"nan", Value(std::nan(""))},
      {"inf", Value(-std::numeric_limits<double>::infinity())},
      {"flag", Value(true)},
      {"text", Value("t")},
      {"list", Value(channels::ValueList{Value(int32_t{1})})},
  });
  using window_channel::BoolArgument;
  using window_channel::IntegerArgument;
  using window_channel::NumberArgument;
  using window_channel::StringArgument;
  EXPECT_EQ(IntegerArgument(args, "i32"), -7);
  EXPECT_EQ(IntegerArgument(args, "i64small"), 5);
  EXPECT_EQ(IntegerArgument(args, "i64wide"), 5);  // low 32 bits
  // The low 32 bits are 0x80000000, which read as a signed number is -2147483648, so a positive
  // 64-bit value arrives as a negative one.
  EXPECT_EQ(IntegerArgument(args, "i64sign"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(IntegerArgument(args, "dbl"), std::nullopt);  // doubles are not integers
  EXPECT_EQ(IntegerArgument(args, "flag"), std::nullopt);
  EXPECT_EQ(IntegerArgument(args, "missing"), std::nullopt);
  // Arguments that are not a map have no keys, so the answer is the same as for a missing key and
  // not an error.
  EXPECT_EQ(IntegerArgument(Value(channels::ValueList{}), "x"), std::nullopt);
  EXPECT_EQ(BoolArgument(args, "flag"), true);
  // Kinds are not converted into one another: an integer is no bool, just as the flag above is no
  // integer.
  EXPECT_EQ(BoolArgument(args, "i32"), std::nullopt);
  EXPECT_EQ(StringArgument(args, "text"), "t");
  EXPECT_EQ(StringArgument(args, "list"), std::nullopt);
  EXPECT_EQ(NumberArgument(args, "dbl"), 800.6);
  EXPECT_EQ(NumberArgument(args, "i32"), -7.0);
  // Unlike the integer reader, this one takes the full 64-bit value, 4294967301, and not its low
  // 32 bits, which would be 5.
  EXPECT_EQ(NumberArgument(args, "i64wide"), static_cast<double>(0x100000005LL));
  // NaN and the infinities are doubles, but they count as absent, so callers that get a number can
  // use it in size arithmetic.
  EXPECT_EQ(NumberArgument(args, "nan"), std::nullopt);
  EXPECT_EQ(NumberArgument(args, "inf"), std::nullopt);
  EXPECT_EQ(NumberArgument(args, "text"), std::nullopt);
  EXPECT_EQ(NumberArgument(Value(), "width"), std::nullopt);
}

}  // namespace
