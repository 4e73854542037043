// SPDX-License-Identifier: GPL-3.0-or-later
// A broadcast stream: any number of listeners, no replay; each event reaches the
// listeners after the publishing code has returned, in publishing order.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "async/scheduler.h"

namespace async {

class Subscription {
 public:
  virtual ~Subscription() = default;
  virtual void cancel() = 0;
};
using SubscriptionHandle = std::shared_ptr<Subscription>;

template <typename T>
class Broadcast {
 public:
  using Listener = std::function<void(const T&)>;

  Broadcast() : core_(std::make_shared<Core>()) {}

  SubscriptionHandle listen(Listener listener) {
    if (core_->closed) return std::make_shared<Handle>(nullptr, 0);
    int id = ++core_->nextId;
    core_->listeners[id] = std::move(listener);
    return std::make_shared<Handle>(core_, id);
  }

  void add(const T& event) {
    if (core_->closed) return;
    std::weak_ptr<Core> weak = core_;
    Scheduler::current().post([weak, event] {
      auto core = weak.lock();
      if (!core) return;
      auto listeners = core->listeners;  // a listener may cancel itself or others
      for (auto& [id, listener] : listeners)
        if (core->listeners.count(id)) listener(event);
    });
  }

  void close() {
    core_->closed = true;
    core_->listeners.clear();
  }
  bool isClosed() const { return core_->closed; }
  size_t listenerCount() const { return core_->listeners.size(); }

 private:
  struct Core {
    std::map<int, Listener> listeners;
    int nextId = 0;
    bool closed = false;
  };
  class Handle : public Subscription {
   public:
    Handle(std::shared_ptr<Core> core, int id) : core_(core), id_(id) {}
    void cancel() override {
      if (auto core = core_.lock()) core->listeners.erase(id_);
    }

   private:
    std::weak_ptr<Core> core_;
    int id_;
  };
  std::shared_ptr<Core> core_;
};

}  // namespace async
