// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/value.h"

#include <limits>

namespace channels {

// Answers questions about a value by asking which alternative its variant holds; a kind that does
// not fit gives the fallback or nullptr, and a double is not converted to an integer.
int64_t Value::asInt64(int64_t fallback) const {
  if (const auto* i = get<int32_t>()) return *i;
  if (const auto* i = get<int64_t>()) return *i;
  return fallback;
}

const Value* Value::find(const std::string& key) const {
  const auto* map = get<ValueMap>();
  if (!map) return nullptr;
  auto it = map->find(key);
  return it == map->end() ? nullptr : &it->second;
}

const char* Value::typeName() const {
  // Same order as the alternatives of Value::Storage.
  static constexpr const char* kNames[] = {"null",      "bool",        "int32",     "int64",
                                           "double",    "string",      "uint8list", "int32list",
                                           "int64list", "float64list", "list",      "map"};
  // Checks the number of names only; their order has to be kept by hand.
  static_assert(std::size(kNames) == std::variant_size_v<Storage>);
  return kNames[v.index()];
}

Value makeInteger(int64_t n) {
  // Both limits are included: 2147483647 stays an int32, 2147483648 becomes an int64.
  if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
    return Value(static_cast<int32_t>(n));
  }
  return Value(n);
}

}  // namespace channels
