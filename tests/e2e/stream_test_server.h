// SPDX-License-Identifier: GPL-3.0-or-later
// A small HTTP server on 127.0.0.1 for the network journeys: one that accepts
// connections and never answers, and one that serves a file slowly (with range
// requests, as a media server does). It runs on threads of its own and stops by
// itself at the end of its lifetime, or when it is destroyed.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

class StreamTestServer {
 public:
  // Accepts every connection, reads nothing, answers nothing.
  static std::unique_ptr<StreamTestServer> Hanging(int lifetimeMs = 240000);
  // Serves `file` for any path at about `bytesPerSecond` per connection.
  static std::unique_ptr<StreamTestServer> Throttled(const std::string& file, int bytesPerSecond,
                                                     int lifetimeMs = 240000);
  ~StreamTestServer();
  StreamTestServer(const StreamTestServer&) = delete;
  StreamTestServer& operator=(const StreamTestServer&) = delete;

  std::string url(const std::string& path) const;
  // Connections accepted so far, and those the client still holds open.
  int accepted() const { return accepted_; }
  int open() const { return open_; }

 private:
  StreamTestServer() = default;
  bool listen();
  void acceptLoop();
  void hold(int fd);
  void serve(int fd);
  bool stopping() const;

  int listenFd_ = -1;
  int port_ = 0;
  bool hanging_ = true;
  std::string body_;
  int bytesPerSecond_ = 0;
  long long deadlineMs_ = 0;  // CLOCK_MONOTONIC
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::atomic<int> open_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> workers_;
};

}  // namespace e2e
