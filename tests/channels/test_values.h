// SPDX-License-Identifier: GPL-3.0-or-later
// Values shared by the channel tests, and a comparison that tells NaNs, signed zeros
// and integer widths apart.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "channels/codec.h"
#include "channels/value.h"

namespace channels::testing {

inline bool identical(const Value& a, const Value& b);

// Compares bit patterns, so a NaN matches a NaN with the same bits, while 0.0 and -0.0 differ. The
// size check comes first because the loop indexes both vectors by the length of the first.
inline bool identicalDoubles(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i])) return false;
  }
  return true;
}

// Same kind and same content, doubles compared bit for bit.
inline bool identical(const Value& a, const Value& b) {
  // Must come first: past this point both values hold the same kind, so each unchecked dereference
  // of b.get below is valid once a.get has succeeded. It also keeps an int32 5 apart from an int64
  // 5.
  if (a.v.index() != b.v.index()) return false;
  if (auto* d = a.get<double>())
    return std::bit_cast<uint64_t>(*d) == std::bit_cast<uint64_t>(*b.get<double>());
  if (auto* d = a.get<std::vector<double>>()) return identicalDoubles(*d, *b.get<std::vector<double>>());
  // Lists and maps recurse instead of using ==, so that doubles nested inside them are compared by
  // their bits as well.
  if (auto* l = a.get<ValueList>()) {
    const auto& m = *b.get<ValueList>();
    if (l->size() != m.size()) return false;
    for (size_t i = 0; i < l->size(); ++i) {
      if (!identical((*l)[i], m[i])) return false;
    }
    return true;
  }
  if (auto* l = a.get<ValueMap>()) {
    const auto& m = *b.get<ValueMap>();
    if (l->size() != m.size()) return false;
    // Walks both maps in step, so entries have to come in the same order. The equal sizes checked
    // above keep j from running past its end.
    for (auto i = l->begin(), j = m.begin(); i != l->end(); ++i, ++j) {
      if (i->first != j->first || !identical(i->second, j->second)) return false;
    }
    return true;
  }
  // What is left holds no doubles: null, bools, integers, strings and integer lists, for which ==
  // is exact.
  return a == b;
}

// A list nested `depth` deep around null (depth 0 is null itself).
inline Value nestedList(int depth) {
  Value v;
  // Each round wraps the value so far in a one-element list: depth 2 gives a list holding a list
  // holding null. A depth of zero or less leaves null.
  for (int i = 0; i < depth; ++i) v = Value(ValueList{std::move(v)});
  return v;
}

struct NamedValue {
  std::string name;
  Value value;
};

// Prints the name alone, which keeps values such as the 70000-character string out of the test
// output.
inline std::ostream& operator<<(std::ostream& os, const NamedValue& v) { return os << v.name; }

// One or more values of every kind, with the edges of each.
inline std::vector<NamedValue> sampleValues() {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
  constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
  constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
  constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
  // Mixes both integer widths, lists three deep and an empty map and list; it is used by itself
  // and again inside a map below.
  const Value nested(ValueList{Value(int32_t{1}), Value("a"),
                               Value(ValueList{Value(int64_t{2}), Value(ValueList{Value(3.25)})}),
                               Value(ValueMap{}), Value(ValueList{})});
  // Several entries sit on a boundary. 1 << 31 is 2147483648, one more than an int32 can hold, and
  // the negative one is one below its minimum; the small int64 must not come back as an int32. The
  // string with a NUL is given its length of 3, since a plain literal would end at the "a". The
  // 70000-character string is longer than 65535, so its length needs more than 16 bits. The last
  // entry is the deepest nesting that still round-trips; one level more is refused.
  return {
      {"null", Value()},
      {"true", Value(true)},
      {"false", Value(false)},
      {"int32_zero", Value(int32_t{0})},
      {"int32_minus_one", Value(int32_t{-1})},
      {"int32_max", Value(kInt32Max)},
      {"int32_min", Value(kInt32Min)},
      {"int64_small_stays_int64", Value(int64_t{5})},
      {"int64_2pow31", Value(int64_t{1} << 31)},
      {"int64_minus_2pow31_minus_1", Value(-(int64_t{1} << 31) - 1)},
      {"int64_max", Value(kInt64Max)},
      {"int64_min", Value(kInt64Min)},
      {"double_zero", Value(0.0)},
      {"double_negative_zero", Value(-0.0)},
      {"double_fraction", Value(-1234.5678)},
      {"double_inf", Value(kInf)},
      {"double_minus_inf", Value(-kInf)},
      {"double_nan", Value(kNaN)},
      {"double_nan_payload", Value(std::bit_cast<double>(uint64_t{0x7ff80000deadbeef}))},
      {"double_denormal", Value(std::numeric_limits<double>::denorm_min())},
      {"string_empty", Value("")},
      {"string_ascii", Value("hello")},
      {"string_chinese", Value("视频播放器：打开文件")},
      {"string_four_byte", Value("🎬 clip")},
      {"string_with_nul", Value(std::string("a\0b", 3))},
      {"string_long", Value(std::string(70000, 'x'))},
      {"uint8list_empty", Value(std::vector<uint8_t>{})},
      {"uint8list", Value(std::vector<uint8_t>{0, 1, 127, 128, 255})},
      {"int32list_empty", Value(std::vector<int32_t>{})},
      {"int32list", Value(std::vector<int32_t>{kInt32Min, -1, 0, kInt32Max})},
      {"int64list_empty", Value(std::vector<int64_t>{})},
      {"int64list", Value(std::vector<int64_t>{kInt64Min, 0, int64_t{1} << 31, kInt64Max})},
      {"float64list_empty", Value(std::vector<double>{})},
      {"float64list", Value(std::vector<double>{1.5, kNaN, -kInf, -0.0})},
      {"list_empty", Value(ValueList{})},
      {"list_nested", nested},
      {"map_empty", Value(ValueMap{})},
      {"map_nested", Value(ValueMap{{"中文键", Value("值")},
                                    {"list", nested},
                                    {"", Value(int64_t{1})},
                                    {"inner", Value(ValueMap{{"x", Value(kInt32Min)},
                                                             {"ids", Value(std::vector<int64_t>{7})}})}})},
      {"list_at_max_depth", nestedList(kMaxDepth)},
  };
}

}  // namespace channels::testing
