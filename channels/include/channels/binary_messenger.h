// SPDX-License-Identifier: GPL-3.0-or-later
// Byte messages on named channels between the UI and the host.
#pragma once

#include <functional>
#include <string>

#include "channels/codec.h"

namespace channels {

// Called exactly once with the reply bytes (empty = not implemented).
using BinaryReply = std::function<void(Bytes reply)>;
// Handles one incoming message; must call `reply` exactly once, now or later.
using BinaryMessageHandler = std::function<void(ByteView message, BinaryReply reply)>;

// One side of a messenger. Messages sent on a channel reach the handler that the
// other side installed for that channel name; replies come back asynchronously on
// the sending thread's event loop. Without a handler the reply is empty.
class BinaryMessenger {
 public:
  virtual ~BinaryMessenger() = default;
  virtual void send(const std::string& channel, Bytes message, BinaryReply reply) = 0;
  // An empty handler removes the channel's handler.
  virtual void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) = 0;
};

}  // namespace channels
