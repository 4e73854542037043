// SPDX-License-Identifier: GPL-3.0-or-later
// The property every decoder input must satisfy, shared by the fuzz test in the suite
// and the libFuzzer target.
#pragma once

#include <string>

#include "channels/codec.h"

namespace channels::testing {

namespace detail {

template <typename T, typename Decode, typename Encode>
std::string check(const char* what, ByteView data, Decode decode, Encode encode) {
  std::string error;
  std::optional<T> decoded = decode(data, &error);
  if (!decoded) return error.empty() ? std::string(what) + ": refused without an error text" : "";
  // Accepted input is canonical up to the order of map keys: it encodes back to as many
  // bytes, and those bytes are a fixed point of decoding and encoding.
  const Bytes once = encode(*decoded);
  if (once.size() != data.size()) return std::string(what) + ": re-encoding changed the size";
  std::optional<T> again = decode(once, &error);
  if (!again) return std::string(what) + ": re-encoded bytes do not decode: " + error;
  if (encode(*again) != once) return std::string(what) + ": re-encoded bytes are not stable";
  return "";
}

}  // namespace detail

// Runs every decoder on `data`; gives a description of the first fault, or "".
inline std::string decoderFault(ByteView data) {
  std::string fault = detail::check<Value>(
      "value", data, [](ByteView b, std::string* e) { return decodeValue(b, e); }, &encodeValue);
  if (fault.empty()) {
    fault = detail::check<MethodCall>(
        "method call", data, [](ByteView b, std::string* e) { return decodeMethodCall(b, e); },
        &encodeMethodCall);
  }
  if (fault.empty()) {
    fault = detail::check<MethodResult>(
        "reply", data, [](ByteView b, std::string* e) { return decodeResult(b, e); }, &encodeResult);
  }
  return fault;
}

}  // namespace channels::testing
