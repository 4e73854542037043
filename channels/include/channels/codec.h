// SPDX-License-Identifier: GPL-3.0-or-later
// The standard method codec: values, method calls and the three reply kinds as bytes.
//
// Decoding never trusts its input: truncated data, unknown tags, lengths beyond the
// buffer, trailing bytes or nesting deeper than kMaxDepth give an error, never a
// crash or an allocation larger than the input can justify.
//
// Wire format
//   size    unsigned LEB128 (7 bits a byte, low bits first), shortest form, at most 64 bits.
//   number  fixed width, little-endian, no alignment padding anywhere.
//   text    size, then that many bytes of UTF-8.
//   value   one tag byte, then:
//             0 null        -
//             1 true        -
//             2 false       -
//             3 int32       4 bytes
//             4 int64       8 bytes
//             5 double      8 bytes (IEEE 754 binary64; NaN payloads kept)
//             6 string      text
//             7 uint8list   size n, n bytes
//             8 int32list   size n, n x 4 bytes
//             9 int64list   size n, n x 8 bytes
//            10 float64list size n, n x 8 bytes
//            11 list        size n, n values
//            12 map         size n, n x (text key, value); keys unique, written in sorted order
//   method call     value (a string: the method name), value (the argument)
//   reply           empty                        not implemented
//                   0, value                     success
//                   1, value, value, value       error: code (string), message (string),
//                                                details (null when absent)
//
// A message decodes only when it is consumed exactly: trailing bytes are an error.
// Strings and map keys must be valid UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF); the decoder refuses anything else. The encoder writes strings as
// they are, so a string that is not UTF-8 reaches the other side as a decode error
// ("bad_call" or "bad_reply" on a method channel): send raw bytes as a uint8list.
// Lists and maps nest at most kMaxDepth deep (a top-level list is depth 1); deeper
// values encode but do not decode. Decoding is canonical: a decoded value encodes
// back to the same bytes, except that a map's keys come out sorted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "channels/value.h"

namespace channels {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline constexpr int kMaxDepth = 64;

// Whether `s` is well-formed UTF-8, as the decoder requires of strings and map keys.
bool isValidUtf8(std::string_view s);

struct MethodCall {
  std::string method;
  Value arguments;
};

struct MethodResult {
  enum class Kind { success, error, notImplemented };
  Kind kind = Kind::notImplemented;
  Value value;          // success
  std::string code;     // error
  std::string message;  // error
  Value details;        // error, optional (null when absent)

  static MethodResult success(Value v = {});
  static MethodResult error(std::string code, std::string message, Value details = {});
  static MethodResult notImplemented();
};

Bytes encodeValue(const Value& value);
std::optional<Value> decodeValue(ByteView bytes, std::string* error = nullptr);

Bytes encodeMethodCall(const MethodCall& call);
std::optional<MethodCall> decodeMethodCall(ByteView bytes, std::string* error = nullptr);

// A not-implemented reply is the empty message.
Bytes encodeResult(const MethodResult& result);
std::optional<MethodResult> decodeResult(ByteView bytes, std::string* error = nullptr);

}  // namespace channels
