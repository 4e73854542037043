// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/codec.h"

#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace channels {

// Turns channel values, method calls and replies into bytes and back. The encode functions push
// values through a Writer, which puts a tag byte before each value and recurses into lists and
// maps. The decode functions run a Reader over the input, which checks counts, nesting and text as
// it goes. They may ignore the result of their last read, because the Reader keeps the first error
// and finish() turns that, or leftover bytes, into an empty optional. Numbers are copied without
// byte swapping, hence the assertion.
static_assert(std::endian::native == std::endian::little,
              "the codec copies fixed-width numbers as they lie in memory");

namespace {

// These numbers are written into the messages, so Writer and Reader must agree on them, and
// renumbering changes the format for both ends of a channel.
enum Tag : uint8_t {
  kNull = 0,
  kTrue = 1,
  kFalse = 2,
  kInt32 = 3,
  kInt64 = 4,
  kFloat64 = 5,
  kString = 6,
  kUint8List = 7,
  kInt32List = 8,
  kInt64List = 9,
  kFloat64List = 10,
  kList = 11,
  kMap = 12,
};

// First byte of a non-empty reply. Not-implemented has no number here: it is sent as a reply of
// zero bytes.
constexpr uint8_t kReplySuccess = 0;
constexpr uint8_t kReplyError = 1;

// ---- Encoding --------------------------------------------------------------------------------

class Writer {
 public:
  // Moves the buffer out, so it comes last, once everything has been written.
  Bytes take() { return std::move(out_); }

  void byte(uint8_t b) { out_.push_back(b); }

  // Writes seven bits per byte, lowest first, with the top bit set on all but the last byte. 300
  // becomes ac 02: the low seven bits 2c with 80 added, then 300 >> 7 = 2.
  void size(uint64_t n) {
    while (n >= 0x80) {
      out_.push_back(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(n));
  }

  void raw(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), p, p + n);
  }

  template <typename T>
  void fixed(T x) {
    raw(&x, sizeof x);
  }

  void text(const std::string& s) {
    size(s.size());
    raw(s.data(), s.size());
  }

  template <typename T>
  void array(const std::vector<T>& a) {
    size(a.size());
    raw(a.data(), a.size() * sizeof(T));
  }

  // The overload of write() is picked by the type the variant holds, so each alternative needs its
  // own. Without write(bool), for example, a bool would be promoted and go out as an int32.
  void value(const Value& value) {
    std::visit([this](const auto& x) { write(x); }, value.v);
  }

 private:
  void write(std::monostate) { byte(kNull); }
  // The tag alone carries the bool; no payload byte follows.
  void write(bool b) { byte(b ? kTrue : kFalse); }
  void write(int32_t i) {
    byte(kInt32);
    fixed(i);
  }
  void write(int64_t i) {
    byte(kInt64);
    fixed(i);
  }
  void write(double d) {
    byte(kFloat64);
    fixed(d);
  }
  void write(const std::string& s) {
    byte(kString);
    text(s);
  }
  void write(const std::vector<uint8_t>& a) {
    byte(kUint8List);
    array(a);
  }
  void write(const std::vector<int32_t>& a) {
    byte(kInt32List);
    array(a);
  }
  void write(const std::vector<int64_t>& a) {
    byte(kInt64List);
    array(a);
  }
  void write(const std::vector<double>& a) {
    byte(kFloat64List);
    array(a);
  }
  void write(const ValueList& list) {
    byte(kList);
    size(list.size());
    for (const auto& item : list) value(item);
  }
  void write(const ValueMap& map) {
    byte(kMap);
    size(map.size());
    // Keys are written without a tag, since they can only be strings. std::map iterates in key
    // order, so equal maps give the same order of entries.
    for (const auto& [key, item] : map) {
      text(key);
      value(item);
    }
  }

  Bytes out_;
};

// ---- Decoding --------------------------------------------------------------------------------

// Reads from a byte view; the first failure is kept and every later read fails too.
class Reader {
 public:
  explicit Reader(ByteView in) : in_(in) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Cannot wrap below zero: pos_ moves forward only after a check that enough bytes are left.
  size_t remaining() const { return in_.size() - pos_; }
  bool atEnd() const { return pos_ == in_.size(); }

  // Gives false so that readers can end with "return fail(...)". The position is taken at the
  // moment of the call, which is why several readers first set pos_ back to the start of the
  // faulty item.
  bool fail(std::string what) {
    if (error_.empty()) error_ = std::move(what) + " at byte " + std::to_string(pos_);
    return false;
  }

  bool byte(uint8_t& b) {
    if (remaining() < 1) return fail("truncated data: expected 1 more byte");
    b = in_[pos_++];
    return true;
  }

  // Unsigned LEB128, at most 64 bits, shortest form only.
  bool size(uint64_t& n) {
    n = 0;
    const size_t start = pos_;
    for (int shift = 0;; shift += 7) {
      uint8_t b;
      if (!byte(b)) return false;
      // The tenth byte has room for bit 63 only, so it may be 0 or 1. The test also refuses a set
      // continuation bit there, which ends the loop and keeps the shift below 64.
      if (shift == 63 && b > 1) {
        pos_ = start;
        return fail("size does not fit in 64 bits");
      }
      n |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) {
        // A final zero byte after others adds nothing to the number: 80 00 would be a second
        // spelling of 0.
        if (b == 0 && shift > 0) {
          pos_ = start;
          return fail("size not in its shortest form");
        }
        return true;
      }
    }
  }

  // A count of items that each take at least `itemBytes` bytes of the remaining input.
  bool count(uint64_t& n, size_t itemBytes, const char* what) {
    const size_t start = pos_;
    if (!size(n)) return false;
    // Dividing avoids the overflow that n * itemBytes could have with a huge count. With 20 bytes
    // left and 8-byte items the limit is 20 / 8 = 2, so a count of 3 is refused before memory is
    // set aside for it.
    if (n > remaining() / itemBytes) {
      const std::string declared = std::to_string(n);
      pos_ = start;
      return fail(std::string(what) + " of " + declared + " declared, more than the " +
                  std::to_string(remaining()) + " bytes left can hold");
    }
    return true;
  }

  template <typename T>
  bool fixed(T& x) {
    if (remaining() < sizeof x) {
      return fail("truncated data: expected " + std::to_string(sizeof x) + " bytes, " +
                  std::to_string(remaining()) + " left");
    }
    // memcpy, because the number may start at any offset and need not be aligned for its type.
    std::memcpy(&x, in_.data() + pos_, sizeof x);
    pos_ += sizeof x;
    return true;
  }

  bool text(std::string& s) {
    uint64_t n;
    if (!count(n, 1, "string")) return false;
    const auto* p = reinterpret_cast<const char*>(in_.data() + pos_);
    if (!isValidUtf8(std::string_view(p, n))) return fail("string is not valid UTF-8");
    s.assign(p, n);
    pos_ += n;
    return true;
  }

  template <typename T>
  bool array(std::vector<T>& a, const char* what) {
    uint64_t n;
    if (!count(n, sizeof(T), what)) return false;
    a.resize(n);
    // An empty vector may give a null data(), which memcpy must not get even for zero bytes.
    if (n > 0) std::memcpy(a.data(), in_.data() + pos_, n * sizeof(T));
    pos_ += n * sizeof(T);
    return true;
  }

  // `depth` counts the containers around the value being read.
  bool value(Value& out, int depth) {
    const size_t start = pos_;
    uint8_t tag;
    if (!byte(tag)) return false;
    switch (tag) {
      case kNull:
        out = Value();
        return true;
      case kTrue:
        out = Value(true);
        return true;
      case kFalse:
        out = Value(false);
        return true;
      case kInt32:
        return read<int32_t>(out);
      case kInt64:
        return read<int64_t>(out);
      case kFloat64:
        return read<double>(out);
      case kString: {
        std::string s;
        if (!text(s)) return false;
        out = Value(std::move(s));
        return true;
      }
      case kUint8List:
        return readArray<uint8_t>(out, "byte list");
      case kInt32List:
        return readArray<int32_t>(out, "int32 list");
      case kInt64List:
        return readArray<int64_t>(out, "int64 list");
      case kFloat64List:
        return readArray<double>(out, "float64 list");
      case kList:
      case kMap:
        // The outermost value is read at depth 0, so kMaxDepth nested containers are accepted and
        // one more is refused. This bounds the recursion through list() and map(), whatever the
        // input holds.
        if (depth >= kMaxDepth) {
          pos_ = start;
          return fail("containers nested deeper than " + std::to_string(kMaxDepth));
        }
        return tag == kList ? list(out, depth + 1) : map(out, depth + 1);
      default:
        pos_ = start;
        return fail("unknown value tag " + std::to_string(tag));
    }
  }

 private:
  template <typename T>
  bool read(Value& out) {
    T x;
    if (!fixed(x)) return false;
    out = Value(x);
    return true;
  }

  template <typename T>
  bool readArray(Value& out, const char* what) {
    std::vector<T> a;
    if (!array(a, what)) return false;
    out = Value(std::move(a));
    return true;
  }

  bool list(Value& out, int depth) {
    uint64_t n;
    if (!count(n, 1, "list")) return false;  // every item takes at least its tag byte
    ValueList items;
    // count() has already limited n to the number of bytes left, so a short message cannot ask for
    // an arbitrarily large reservation.
    items.reserve(n);
    for (uint64_t i = 0; i < n; ++i) {
      items.emplace_back();
      if (!value(items.back(), depth)) return false;
    }
    out = Value(std::move(items));
    return true;
  }

  bool map(Value& out, int depth) {
    uint64_t n;
    if (!count(n, 2, "map")) return false;  // a key takes at least its size byte, a value its tag
    ValueMap entries;
    for (uint64_t i = 0; i < n; ++i) {
      const size_t keyStart = pos_;
      std::string key;
      if (!text(key)) return false;
      Value item;
      if (!value(item, depth)) return false;
      // emplace() leaves an existing entry alone and reports it, so a repeated key fails the
      // decoding instead of silently losing one of the two values.
      if (!entries.emplace(std::move(key), std::move(item)).second) {
        pos_ = keyStart;
        return fail("duplicate map key");
      }
    }
    out = Value(std::move(entries));
    return true;
  }

  // A view, not a copy: the bytes must outlive the Reader. Decoded values copy what they need and
  // do not point into it.
  ByteView in_;
  size_t pos_ = 0;
  // Empty means no failure so far; fail() always adds a position, so a recorded error is never
  // empty.
  std::string error_;
};

// Ends a decoding: input must be used up exactly. Leftover bytes count as an error only if nothing
// failed earlier, and `error` may be null when the text is not wanted.
bool finish(Reader& r, std::string* error) {
  if (!r.failed() && !r.atEnd()) r.fail(std::to_string(r.remaining()) + " trailing bytes");
  if (r.failed()) {
    if (error) *error = r.error();
    return false;
  }
  return true;
}

bool readString(Reader& r, std::string& s, const char* what) {
  Value v;
  if (!r.value(v, 0)) return false;
  auto* str = v.get<std::string>();
  // The whole value has been read by now, so the reported position is the byte after it.
  if (!str) return r.fail(std::string(what) + " is a " + v.typeName() + ", not a string");
  s = std::move(*str);
  return true;
}

}  // namespace

bool isValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra;
    uint32_t cp;
    if (c >= 0xc2 && c <= 0xdf) {
      extra = 1;
      cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
      extra = 2;
      cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;  // continuation byte, overlong lead (c0, c1) or beyond U+10FFFF (f5..ff)
    }
    // The lead byte and all its continuation bytes must lie before the end: e2 82 has 2 bytes left
    // with extra = 2 and is refused.
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xc0) != 0x80) return false;
      // Each continuation byte adds six bits. For e2 82 ac, cp goes 2, 2 * 64 + 2 = 130, then 130
      // * 64 + 44 = 8364, which is U+20AC.
      cp = (cp << 6) | (p[i] & 0x3f);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return false;  // overlong
    // The lead byte f4 still allows values past the last code point: f4 90 80 80 gives 0x110000.
    // The second range holds the surrogates, which UTF-8 may not encode.
    if (cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    p += extra + 1;
  }
  return true;
}

MethodResult MethodResult::success(Value v) {
  MethodResult r;
  r.kind = Kind::success;
  r.value = std::move(v);
  return r;
}

MethodResult MethodResult::error(std::string code, std::string message, Value details) {
  MethodResult r;
  r.kind = Kind::error;
  r.code = std::move(code);
  r.message = std::move(message);
  r.details = std::move(details);
  return r;
}

// Relies on the kind a default-constructed MethodResult has; changing that default changes this
// result.
MethodResult MethodResult::notImplemented() { return MethodResult(); }

Bytes encodeValue(const Value& value) {
  Writer w;
  w.value(value);
  return w.take();
}

std::optional<Value> decodeValue(ByteView bytes, std::string* error) {
  Reader r(bytes);
  Value v;
  r.value(v, 0);
  if (!finish(r, error)) return std::nullopt;
  return v;
}

// Two values back to back, with no count around them. Method "a" with null arguments gives 06 01
// 61 00.
Bytes encodeMethodCall(const MethodCall& call) {
  Writer w;
  w.value(Value(call.method));
  w.value(call.arguments);
  return w.take();
}

std::optional<MethodCall> decodeMethodCall(ByteView bytes, std::string* error) {
  Reader r(bytes);
  MethodCall call;
  if (readString(r, call.method, "method name")) r.value(call.arguments, 0);
  if (!finish(r, error)) return std::nullopt;
  return call;
}

Bytes encodeResult(const MethodResult& result) {
  Writer w;
  switch (result.kind) {
    case MethodResult::Kind::success:
      w.byte(kReplySuccess);
      w.value(result.value);
      break;
    case MethodResult::Kind::error:
      w.byte(kReplyError);
      w.value(Value(result.code));
      w.value(Value(result.message));
      w.value(result.details);
      break;
    case MethodResult::Kind::notImplemented:
      break;
  }
  return w.take();
}

std::optional<MethodResult> decodeResult(ByteView bytes, std::string* error) {
  // Must come before the Reader, which would report an empty reply as truncated data. It also
  // means that reading the kind byte below cannot fail.
  if (bytes.empty()) return MethodResult::notImplemented();
  Reader r(bytes);
  MethodResult result;
  uint8_t kind;
  r.byte(kind);
  if (kind == kReplySuccess) {
    result.kind = MethodResult::Kind::success;
    r.value(result.value, 0);
  } else if (kind == kReplyError) {
    result.kind = MethodResult::Kind::error;
    if (readString(r, result.code, "error code") && readString(r, result.message, "error message")) {
      r.value(result.details, 0);
    }
  } else {
    r.fail("unknown reply kind " + std::to_string(kind));
  }
  if (!finish(r, error)) return std::nullopt;
  return result;
}

}  // namespace channels
