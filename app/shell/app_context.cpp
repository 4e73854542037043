// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/app_context.h"

namespace app {

namespace {
AppContext g_context;
}

// g_context itself always exists; it counts as set once it has an engine or a messenger. A context
// with only a window is still reported as null.
AppContext* appContext() { return g_context.engine || g_context.messenger ? &g_context : nullptr; }
// Stores a copy, so the caller's object may be a local. Null resets every field, which also drops
// this reference to the history and settings services.
void setAppContext(AppContext* context) { g_context = context ? *context : AppContext{}; }

}  // namespace app

#include "shell/app_channel.h"

namespace app {

channels::MethodChannel* AppChannel::get() {
  if (!channel_) {
    channels::BinaryMessenger* messenger = messenger_;
    // Looked up on each call until a channel is made: a null result is not remembered, so a later
    // call can succeed.
    if (!messenger && appContext()) messenger = appContext()->messenger;
    if (!messenger) return nullptr;
    channel_ = std::make_unique<channels::MethodChannel>(*messenger, name_);
  }
  return channel_.get();
}

}  // namespace app
