// SPDX-License-Identifier: GPL-3.0-or-later
// The values that travel on the method channels.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace channels {

struct Value;
using ValueList = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;  // maps carry string keys only

// One channel value. int32 and int64 are distinct kinds and stay so on the wire.
struct Value {
  using Storage = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string,
                               std::vector<uint8_t>, std::vector<int32_t>, std::vector<int64_t>,
                               std::vector<double>, ValueList, ValueMap>;
  Storage v;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v(b) {}
  Value(int32_t i) : v(i) {}
  Value(int64_t i) : v(i) {}
  Value(double d) : v(d) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(std::vector<uint8_t> b) : v(std::move(b)) {}
  Value(std::vector<int32_t> a) : v(std::move(a)) {}
  Value(std::vector<int64_t> a) : v(std::move(a)) {}
  Value(std::vector<double> a) : v(std::move(a)) {}
  Value(ValueList l) : v(std::move(l)) {}
  Value(ValueMap m) : v(std::move(m)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(v); }
  template <typename T>
  bool is() const { return std::holds_alternative<T>(v); }
  template <typename T>
  const T* get() const { return std::get_if<T>(&v); }
  template <typename T>
  T* get() { return std::get_if<T>(&v); }

  // Integer of either width, or nothing.
  bool isInteger() const { return is<int32_t>() || is<int64_t>(); }
  int64_t asInt64(int64_t fallback = 0) const;
  // Looks up `key` when this value is a map; nullptr otherwise or when absent.
  const Value* find(const std::string& key) const;

  // A short name of the kind ("null", "bool", "int32", "int64", "double", "string",
  // "uint8list", "int32list", "int64list", "float64list", "list", "map").
  const char* typeName() const;

  friend bool operator==(const Value&, const Value&) = default;
};

// Integer value that uses 32 bits when the number fits, 64 bits otherwise.
Value makeInteger(int64_t n);

}  // namespace channels
