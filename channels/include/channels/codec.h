// The standard method codec: values, method calls and the three reply kinds as bytes.
//
// Decoding never trusts its input: truncated data, unknown tags, lengths beyond the
// buffer, trailing bytes or nesting deeper than kMaxDepth give an error, never a
// crash or an allocation larger than the input can justify.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "channels/value.h"

namespace channels {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline constexpr int kMaxDepth = 64;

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
