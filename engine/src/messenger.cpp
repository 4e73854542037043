// SPDX-License-Identifier: GPL-3.0-or-later
#include "messenger.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

namespace vextro {

namespace {

// Sends the reply back through the event loop exactly once; a reply that was
// never given (the handler dropped it) goes back empty, i.e. not implemented.
class ReplyOnce {
 public:
  ReplyOnce(QObject* context, channels::BinaryReply reply) : context_(context), reply_(std::move(reply)) {}
  ~ReplyOnce() { send({}); }

  void send(channels::Bytes bytes) {
    if (!reply_ || !context_) return;
    auto reply = std::move(reply_);
    reply_ = nullptr;
    QMetaObject::invokeMethod(
        context_.data(),
        [reply = std::move(reply), bytes = std::move(bytes)]() mutable { reply(std::move(bytes)); },
        Qt::QueuedConnection);
  }

 private:
  QPointer<QObject> context_;
  channels::BinaryReply reply_;
};

}  // namespace

Messenger::Messenger() {
  for (int i = 0; i < 2; ++i) {
    sides_[i].owner = this;
    sides_[i].index = static_cast<SideIndex>(i);
  }
}

void Messenger::clear() {
  handlers_[kHost].clear();
  handlers_[kApp].clear();
}

void Messenger::Side::send(const std::string& channel, channels::Bytes message, channels::BinaryReply reply) {
  owner->deliver(index == kHost ? kApp : kHost, channel, std::move(message), std::move(reply));
}

void Messenger::Side::setMessageHandler(const std::string& channel, channels::BinaryMessageHandler handler) {
  if (handler)
    owner->handlers_[index][channel] = std::move(handler);
  else
    owner->handlers_[index].erase(channel);
}

void Messenger::deliver(SideIndex to, const std::string& channel, channels::Bytes message,
                        channels::BinaryReply reply) {
  QMetaObject::invokeMethod(
      this,
      [this, to, channel, message = std::move(message), reply = std::move(reply)]() mutable {
        auto once = std::make_shared<ReplyOnce>(this, std::move(reply));
        auto it = handlers_[to].find(channel);
        if (it == handlers_[to].end()) return;  // `once` answers empty as it goes
        auto handler = it->second;              // a handler may replace itself while running
        handler(channels::ByteView(message), [once](channels::Bytes bytes) { once->send(std::move(bytes)); });
      },
      Qt::QueuedConnection);
}

}  // namespace vextro
