// SPDX-License-Identifier: GPL-3.0-or-later
#include "stream_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {

namespace {

// Serves HTTP on a loopback port from inside the test process, either holding connections in
// silence or sending a file at a limited rate. A factory fills in the settings and then calls
// listen(), which starts an accept thread; that thread gives each connection a worker running
// hold() or serve(). Every loop that waits does so in steps of about 100 ms and checks stopping(),
// so the destructor's flag or the deadline on this monotonic clock ends them.
long long NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Whether the peer closed `fd` (or it failed); waits at most `ms`. Data it sends is read and dropped.
bool PeerGone(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return false;
  char buffer[4096];
  const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
  // Zero bytes is an orderly close, which also covers a client that only shut down its sending
  // side. EAGAIN means there was nothing to read after all, so the peer still counts as present.
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

bool SendAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // could end the whole test process. A send may take only part of the data, hence the loop.
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::unique_ptr<StreamTestServer> StreamTestServer::Hanging(int lifetimeMs) {
  std::unique_ptr<StreamTestServer> server(new StreamTestServer);
  server->deadlineMs_ = NowMs() + lifetimeMs;
  if (!server->listen()) return nullptr;
  return server;
}

std::unique_ptr<StreamTestServer> StreamTestServer::Throttled(const std::string& file, int bytesPerSecond,
                                                              int lifetimeMs) {
  std::unique_ptr<StreamTestServer> server(new StreamTestServer);
  std::ifstream in(file, std::ios::binary);
  std::ostringstream body;
  body << in.rdbuf();
  server->body_ = body.str();
  // An unreadable file and an empty one both end here, before any socket is opened.
  if (server->body_.empty()) return nullptr;
  // These fields must be set before listen(), because the threads it starts read them without a
  // lock.
  server->hanging_ = false;
  server->bytesPerSecond_ = std::max(bytesPerSecond, 10);
  server->deadlineMs_ = NowMs() + lifetimeMs;
  if (!server->listen()) return nullptr;
  return server;
}

bool StreamTestServer::listen() {
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; getsockname below reads back which one it was.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, 16) != 0 ||
      getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return false;
  port_ = ntohs(address.sin_port);
  // Started last, once the socket listens and the port is known. After an earlier failure there is
  // no thread to join, and the destructor just closes the socket.
  acceptor_ = std::thread([this] { acceptLoop(); });
  return true;
}

StreamTestServer::~StreamTestServer() {
  stop_ = true;
  // The acceptor goes first: once it has ended, no new worker can be added behind the swap below.
  // The socket is closed last, when no thread can still poll it.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    workers.swap(workers_);
  }
  for (std::thread& t : workers) t.join();
  if (listenFd_ >= 0) close(listenFd_);
}

std::string StreamTestServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Past the deadline the threads wind down by themselves, but the listening socket stays open until
// destruction.
bool StreamTestServer::stopping() const { return stop_ || NowMs() >= deadlineMs_; }

void StreamTestServer::acceptLoop() {
  while (!stopping()) {
    pollfd p{listenFd_, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++accepted_;
    ++open_;
    std::lock_guard<std::mutex> lock(mutex_);
    // The worker takes fd by value and is the one to close it. Finished workers stay in the list
    // until the destructor joins them.
    workers_.emplace_back([this, fd] {
      if (hanging_)
        hold(fd);
      else
        serve(fd);
      close(fd);
      --open_;
    });
  }
}

// Holds the connection without a word until the client lets go or the server stops.
void StreamTestServer::hold(int fd) {
  while (!stopping())
    if (PeerGone(fd, 100)) return;
}

// One request: its headers, then the file from the range's start, a tenth of the
// rate every 100 ms.
void StreamTestServer::serve(int fd) {
  std::string request;
  // The headers may arrive in several pieces, so reading goes on until the blank line; the size
  // limit ends a request that never gets there.
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (stopping() || request.size() > 65536) return;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  // strtoull stops at the dash, so only the range's start counts. With a 1000-byte body,
  // "bytes=100-" gives start 100, a Content-Range of 100-999/1000 and a Content-Length of 900.
  size_t start = 0;
  for (const char* name : {"\r\nRange: bytes=", "\r\nrange: bytes="})
    if (size_t at = request.find(name); at != std::string::npos)
      start = std::strtoull(request.c_str() + at + std::string(name).size(), nullptr, 10);
  start = std::min(start, body_.size());
  const size_t size = body_.size();
  char header[512];
  if (start > 0)
    std::snprintf(header, sizeof header,
                  "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes %zu-%zu/%zu\r\n", start, size - 1,
                  size);
  else
    std::snprintf(header, sizeof header, "HTTP/1.1 200 OK\r\n");
  std::string head = header;
  head +=
      "Content-Type: video/mp4\r\nAccept-Ranges: bytes\r\nContent-Length: " + std::to_string(size - start) +
      "\r\nConnection: close\r\n\r\n";
  if (!SendAll(fd, head.data(), head.size())) return;
  // A rate of 250000 gives slices of 25000 bytes; the lower bound of 1 keeps the loop moving.
  const size_t slice = static_cast<size_t>(std::max(1, bytesPerSecond_ / 10));
  for (size_t at = start; at < size && !stopping();) {
    const size_t n = std::min(slice, size - at);
    if (!SendAll(fd, body_.data() + at, n)) return;
    at += n;
    // This wait is also what sets the pace: while the client stays quiet, it takes the full 100 ms
    // between slices.
    if (PeerGone(fd, 100)) return;
  }
}

}  // namespace e2e
