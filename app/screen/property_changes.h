// SPDX-License-Identifier: GPL-3.0-or-later
// How the screen's QML-facing objects follow the screen state: after each
// rebuild every object reads its values into its fields, noting the change
// signal of each field whose value differs; once all objects have read, the
// noted signals go out. A binding that reads several values (of one object or
// of several) is then never re-run on a mix of old and new ones, and a value
// that stayed the same re-runs nothing.
#pragma once

#include <utility>
#include <vector>

namespace app {

template <typename Owner>
class PropertyChanges {
 public:
  using Signal = void (Owner::*)();

  // Stores `value` in `field`; notes `signal` when that changed the field.
  template <typename T, typename V>
  bool set(T& field, V&& value, Signal signal) {
    if (field == value) return false;
    field = std::forward<V>(value);
    pending_.push_back(signal);
    return true;
  }

  // Notes `signal` for a value that is not a single field (a list that was replaced).
  void note(Signal signal) { pending_.push_back(signal); }

  // Emits the noted signals, each once per change. A handler that makes the
  // screen rebuild again notes (and emits) that rebuild's changes itself.
  void emitAll(Owner* owner) {
    std::vector<Signal> noted = std::move(pending_);
    pending_.clear();
    for (Signal s : noted) (owner->*s)();
  }

 private:
  std::vector<Signal> pending_;
};

}  // namespace app
