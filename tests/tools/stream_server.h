// SPDX-License-Identifier: GPL-3.0-or-later
// A test's own HTTP server on 127.0.0.1 (stream_server.py, see its help for the
// modes): started on a free port, gone with the handle, and gone by itself after
// its lifetime or when the test process is.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace test_server {

class StreamServer {
 public:
  // `mode` and `extra` as stream_server.py takes them; `port` 0 picks a free one.
  StreamServer(const std::string& script, const std::string& mode, const std::vector<std::string>& extra = {},
               int port = 0) {
    char pattern[] = "/tmp/stream-server-XXXXXX";
    if (!mkdtemp(pattern)) return;
    dir_ = pattern;
    const std::string portFile = dir_ + "/port";
    std::vector<std::string> argv{"python3", script, portFile, mode};
    argv.insert(argv.end(), extra.begin(), extra.end());
    if (port > 0) argv.insert(argv.end(), {"--port", std::to_string(port)});
    pid_ = fork();
    if (pid_ == 0) {
      int quiet = open("/dev/null", O_WRONLY);
      if (quiet >= 0) {
        dup2(quiet, 1);
        dup2(quiet, 2);
      }
      std::vector<char*> args;
      for (std::string& a : argv) args.push_back(a.data());
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    // Listening once the port file is there (written whole, then renamed).
    for (int i = 0; i < 200 && port_ == 0; ++i) {
      std::ifstream in(portFile);
      if (!(in >> port_)) port_ = 0;
      if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  }
  ~StreamServer() {
    kill();
    if (!dir_.empty()) {
      std::remove((dir_ + "/port").c_str());
      rmdir(dir_.c_str());
    }
  }
  StreamServer(const StreamServer&) = delete;
  StreamServer& operator=(const StreamServer&) = delete;

  bool running() const { return pid_ > 0 && port_ > 0; }
  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Ends it at once, as a server that crashed: its open connections go.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  std::string dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace test_server
