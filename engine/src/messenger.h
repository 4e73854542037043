// SPDX-License-Identifier: GPL-3.0-or-later
// The in-process messenger: two sides (host and app) on the GUI thread.
#pragma once

#include <QObject>
#include <map>
#include <string>

#include "channels/binary_messenger.h"

namespace vextro {

class Messenger : public QObject {
 public:
  enum SideIndex { kHost = 0, kApp = 1 };

  Messenger();
  channels::BinaryMessenger& side(SideIndex index) { return sides_[index]; }
  // Drops every handler; later messages are answered as not implemented.
  void clear();

 private:
  class Side : public channels::BinaryMessenger {
   public:
    Messenger* owner = nullptr;
    SideIndex index = kHost;
    void send(const std::string& channel, channels::Bytes message, channels::BinaryReply reply) override;
    void setMessageHandler(const std::string& channel, channels::BinaryMessageHandler handler) override;
  };

  void deliver(SideIndex to, const std::string& channel, channels::Bytes message,
               channels::BinaryReply reply);

  Side sides_[2];
  std::map<std::string, channels::BinaryMessageHandler> handlers_[2];
};

}  // namespace vextro
