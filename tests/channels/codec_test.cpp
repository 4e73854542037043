// SPDX-License-Identifier: GPL-3.0-or-later
// The standard method codec: round trips of every value kind and envelope, the exact
// wire bytes, and refusal of malformed input without crashes or outsized allocations.
#include "channels/codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "decoder_check.h"
#include "test_values.h"

// Records the largest single allocation, so tests can bound what decoding asks for.
namespace {
// Checks the codec from both directions: values and envelopes are encoded and decoded back, and
// hand-made, cut and mutated bytes are fed to the three decoders, which must refuse them with an
// error text. A replaced global operator new keeps the largest single request in this variable.
// Tests set it to 0 just before decoding, read it straight afterwards and compare it with a budget
// that grows with the input size, so a decoder that trusts a declared count is caught. The counter
// is shared by the whole program, so anything allocated between the reset and the reading counts
// too.
std::atomic<size_t> gLargestAllocation{0};
}

// Replaces the allocator for the whole test program; the default array form calls this one, so
// arrays are recorded as well. It must not allocate itself, or it would recurse.
void* operator new(std::size_t n) {
  size_t largest = gLargestAllocation.load(std::memory_order_relaxed);
  // Raises the maximum without a lock. A failed exchange reloads largest, so the loop ends either
  // when n is stored or when another thread has stored something at least as large.
  while (n > largest && !gLargestAllocation.compare_exchange_weak(largest, n)) {
  }
  // malloc(0) may return null, which would look like exhausted memory, so a request for 0 bytes
  // asks for 1.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the malloc above has to go back through free, so both the plain and the sized delete
// are replaced together with new.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace channels {
namespace {

using testing::identical;
using testing::NamedValue;

// The most any one allocation may take while decoding `size` input bytes: a list
// reserves one Value per declared item, and every item takes at least one byte.
size_t allocationBudget(size_t size) { return sizeof(Value) * size + 4096; }

// ---- Values ----------------------------------------------------------------------------------

TEST(ValueTest, MakeIntegerUsesThirtyTwoBitsOnlyWhenTheNumberFits) {
  // Shifted as a 64-bit number, since 2^31 does not fit an int. The limits are uneven: -2147483648
  // still fits 32 bits, while +2147483648 already needs 64.
  const int64_t k2pow31 = int64_t{1} << 31;
  EXPECT_TRUE(makeInteger(k2pow31 - 1).is<int32_t>());
  EXPECT_TRUE(makeInteger(-k2pow31).is<int32_t>());
  EXPECT_TRUE(makeInteger(k2pow31).is<int64_t>());
  EXPECT_TRUE(makeInteger(-k2pow31 - 1).is<int64_t>());
  EXPECT_EQ(makeInteger(-k2pow31 - 1).asInt64(), -k2pow31 - 1);
  EXPECT_EQ(makeInteger(std::numeric_limits<int64_t>::max()).asInt64(), std::numeric_limits<int64_t>::max());
}

// The argument is the fallback for values that are not integers, 0 if left out. Neither 3.0 nor
// the text "3" is converted, so both give the 42.
TEST(ValueTest, AsInt64ReadsEitherWidthAndFallsBackForOtherKinds) {
  EXPECT_EQ(Value(int32_t{-7}).asInt64(), -7);
  EXPECT_EQ(Value(int64_t{1} << 40).asInt64(), int64_t{1} << 40);
  EXPECT_EQ(Value(3.0).asInt64(42), 42);
  EXPECT_EQ(Value("3").asInt64(42), 42);
  EXPECT_EQ(Value().asInt64(), 0);
}

TEST(ValueTest, FindLooksUpMapKeysOnly) {
  const Value map(ValueMap{{"width", Value(int32_t{1280})}, {"title", Value()}});
  ASSERT_NE(map.find("width"), nullptr);
  EXPECT_EQ(*map.find("width"), Value(int32_t{1280}));
  ASSERT_NE(map.find("title"), nullptr);  // present with null is not absent
  EXPECT_TRUE(map.find("title")->isNull());
  EXPECT_EQ(map.find("height"), nullptr);
  // A list that contains the text is not a map with that key, so lookup on any other kind gives
  // null rather than failing.
  EXPECT_EQ(Value(ValueList{Value("width")}).find("width"), nullptr);
  EXPECT_EQ(Value().find("width"), nullptr);
}

TEST(ValueTest, TypeNameNamesEveryKind) {
  const std::vector<std::pair<Value, std::string>> cases = {
      {Value(), "null"},
      {Value(false), "bool"},
      {Value(int32_t{1}), "int32"},
      {Value(int64_t{1}), "int64"},
      {Value(1.0), "double"},
      {Value("s"), "string"},
      {Value(std::vector<uint8_t>{}), "uint8list"},
      {Value(std::vector<int32_t>{}), "int32list"},
      {Value(std::vector<int64_t>{}), "int64list"},
      {Value(std::vector<double>{}), "float64list"},
      {Value(ValueList{}), "list"},
      {Value(ValueMap{}), "map"},
  };
  // The same names appear in the decoder's error texts, such as "method name is a int32" in the
  // table of malformed input.
  for (const auto& [value, name] : cases) EXPECT_EQ(value.typeName(), name);
}

// ---- Round trips -----------------------------------------------------------------------------

class RoundTrip : public ::testing::TestWithParam<NamedValue> {};

TEST_P(RoundTrip, ValueKeepsItsKindAndContent) {
  const Value& value = GetParam().value;
  const Bytes bytes = encodeValue(value);
  std::string error;
  const auto decoded = decodeValue(bytes, &error);
  // Fatal, because the next line reads through decoded.
  ASSERT_TRUE(decoded) << error;
  EXPECT_TRUE(identical(*decoded, value)) << "decoded a " << decoded->typeName();
}

TEST_P(RoundTrip, MethodCallKeepsNameAndArgument) {
  // The name has characters outside ASCII, so a size counted in characters would not match:
  // "setTitle " takes 9 bytes and the two characters after it 3 each, 15 in all.
  const MethodCall call{"setTitle 标题", GetParam().value};
  std::string error;
  const auto decoded = decodeMethodCall(encodeMethodCall(call), &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->method, call.method);
  EXPECT_TRUE(identical(decoded->arguments, call.arguments));
}

TEST_P(RoundTrip, SuccessReplyKeepsItsValue) {
  std::string error;
  const auto decoded = decodeResult(encodeResult(MethodResult::success(GetParam().value)), &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->kind, MethodResult::Kind::success);
  EXPECT_TRUE(identical(decoded->value, GetParam().value));
}

// The sample value rides along as details, so every kind is also tried behind two strings in the
// longest of the envelopes.
TEST_P(RoundTrip, ErrorReplyKeepsCodeMessageAndDetails) {
  const auto sent =
      MethodResult::error("texture_error", "Failed to create shared texture — 失败", GetParam().value);
  std::string error;
  const auto decoded = decodeResult(encodeResult(sent), &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->kind, MethodResult::Kind::error);
  EXPECT_EQ(decoded->code, sent.code);
  EXPECT_EQ(decoded->message, sent.message);
  EXPECT_TRUE(identical(decoded->details, sent.details));
}

// The generator uses each sample's name as the test name. The test library requires these to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, RoundTrip, ::testing::ValuesIn(testing::sampleValues()),
                         [](const auto& info) { return info.param.name; });

// No bytes at all is a valid reply, though it is a truncation error for a plain value and for a
// method call.
TEST(CodecTest, NotImplementedIsTheEmptyReply) {
  EXPECT_TRUE(encodeResult(MethodResult::notImplemented()).empty());
  const auto decoded = decodeResult({});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->kind, MethodResult::Kind::notImplemented);
}

// Details left out are still written, as a null value, so an error reply has the same three values
// after its kind byte either way.
TEST(CodecTest, ErrorWithoutDetailsHasNullDetails) {
  const auto decoded = decodeResult(encodeResult(MethodResult::error("bad_args", "Expected map")));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->kind, MethodResult::Kind::error);
  EXPECT_TRUE(decoded->details.isNull());
}

// The bytes on the wire, pinned: both sides and any recorded traffic depend on them.
TEST(CodecTest, WireBytesAreAsDocumented) {
  // Each value is a tag byte followed by its content, with numbers in little-endian order: -2 is
  // fe ff ff ff after tag 3. Strings, arrays, lists and maps put their size first. The map row
  // gives "b" before "a" but expects "a" first, since entries are written in key order. Map keys
  // carry a size but no string tag.
  const std::vector<std::pair<Value, Bytes>> cases = {
      {Value(), {0}},
      {Value(true), {1}},
      {Value(false), {2}},
      {Value(int32_t{-2}), {3, 0xfe, 0xff, 0xff, 0xff}},
      {Value(int64_t{1}), {4, 1, 0, 0, 0, 0, 0, 0, 0}},
      {Value(1.0), {5, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f}},
      {Value("é"), {6, 2, 0xc3, 0xa9}},
      {Value(""), {6, 0}},
      {Value(std::vector<uint8_t>{9}), {7, 1, 9}},
      {Value(std::vector<int32_t>{1}), {8, 1, 1, 0, 0, 0}},
      {Value(std::vector<int64_t>{1}), {9, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {Value(std::vector<double>{0.0}), {10, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {Value(ValueList{Value(), Value(true)}), {11, 2, 0, 1}},
      {Value(ValueMap{{"b", Value()}, {"a", Value(false)}}), {12, 2, 1, 'a', 2, 1, 'b', 0}},
  };
  for (const auto& [value, bytes] : cases) EXPECT_EQ(encodeValue(value), bytes) << value.typeName();

  // Sizes of 128 and more take more than one byte, low seven bits first.
  const Bytes long_string = encodeValue(Value(std::string(300, 'a')));
  // Must hold before the next line takes the first three bytes.
  ASSERT_GE(long_string.size(), 3u);
  // 300 is 2 * 128 + 44. The low seven bits, 44 or 0x2c, come first with the top bit set to say
  // that more follows, giving 0xac, and then comes 0x02. One tag, two size bytes and 300 letters
  // make the 303 below.
  EXPECT_EQ(Bytes(long_string.begin(), long_string.begin() + 3), (Bytes{6, 0xac, 0x02}));
  EXPECT_EQ(long_string.size(), 303u);

  // A call has no kind byte: it is the name as a tagged string, directly followed by the argument.
  // Replies do begin with one, 0 for success and 1 for an error.
  EXPECT_EQ(encodeMethodCall({"dispose", Value()}), (Bytes{6, 7, 'd', 'i', 's', 'p', 'o', 's', 'e', 0}));
  EXPECT_EQ(encodeResult(MethodResult::success(Value(true))), (Bytes{0, 1}));
  EXPECT_EQ(encodeResult(MethodResult::error("c", "m")), (Bytes{1, 6, 1, 'c', 6, 1, 'm', 0}));
}

TEST(CodecTest, MapKeysInAnyOrderDecode) {
  // The encoder writes keys in sorted order, but the decoder must not insist on it: here "b" comes
  // before "a". Only a repeated key is refused.
  const auto decoded = decodeValue(Bytes{12, 2, 1, 'b', 0, 1, 'a', 2});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, Value(ValueMap{{"a", Value(false)}, {"b", Value()}}));
}

// ---- Malformed input -------------------------------------------------------------------------

enum class Decoder { value, call, reply };

// One row of the refusal table. errorContains is a part of the expected text, so the rest of the
// wording may change without touching the row.
struct Malformed {
  std::string name;
  Decoder decoder;
  Bytes bytes;
  std::string errorContains;
};

// Lets the test library print a row by its name.
std::ostream& operator<<(std::ostream& os, const Malformed& m) { return os << m.name; }

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Writes a size as the codec does, seven bits per byte with the lowest first, so the table can
// declare counts far beyond the data that follows. 2^40 becomes five bytes of 0x80 and then 0x20.
// Zero gives a single 0 byte, since the last byte is written outside the loop.
Bytes varint(uint64_t n) {
  Bytes out;
  while (n >= 0x80) {
    // The cast keeps the low eight bits; setting 0x80 marks that another byte follows.
    out.push_back(static_cast<uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<uint8_t>(n));
  return out;
}

// Builds deep nesting by repeating the opening of a container. With the unit {11, 1}, a list of
// one item, three times and the tail {0}, the result is a null inside three lists.
Bytes repeat(const Bytes& unit, int times, const Bytes& tail) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// The result is reversed: no value means the bytes decoded, and a text means they were refused.
// The text may be empty, so callers check for that separately.
std::optional<std::string> decodeError(Decoder decoder, ByteView bytes) {
  std::string error;
  bool ok = false;
  switch (decoder) {
    case Decoder::value:
      ok = decodeValue(bytes, &error).has_value();
      break;
    case Decoder::call:
      ok = decodeMethodCall(bytes, &error).has_value();
      break;
    case Decoder::reply:
      ok = decodeResult(bytes, &error).has_value();
      break;
  }
  if (ok) return std::nullopt;
  return error;
}

class Refused : public ::testing::TestWithParam<Malformed> {};

TEST_P(Refused, WithAnErrorTextAndNoOutsizedAllocation) {
  const Malformed& m = GetParam();
  // The reset and the reading enclose just the decoding. The checks afterwards build strings of
  // their own, which must not count.
  gLargestAllocation = 0;
  const auto error = decodeError(m.decoder, m.bytes);
  const size_t largest = gLargestAllocation;
  ASSERT_TRUE(error) << "decoded";
  EXPECT_NE(error->find(m.errorContains), std::string::npos) << *error;
  // The row list_huge has 10 bytes but declares 2^40 items. Reserving by the declared count would
  // far exceed the budget of 10 Values plus 4096 bytes.
  EXPECT_LE(largest, allocationBudget(m.bytes.size()));
}

// Times 8 bytes per item this is exactly 2^64, which wraps to 0, so a limit check that multiplies
// the count would find that the list fits in any input.
const uint64_t k2pow61 = uint64_t{1} << 61;

INSTANTIATE_TEST_SUITE_P(
    Table, Refused,
    ::testing::Values(
        Malformed{"empty_value", Decoder::value, {}, "truncated"},
        Malformed{"unknown_tag", Decoder::value, {13}, "unknown value tag 13"},
        Malformed{"unknown_tag_ff_in_list", Decoder::value, {11, 2, 0, 0xff}, "unknown value tag 255"},
        Malformed{"int32_short", Decoder::value, {3, 1, 2}, "truncated"},
        Malformed{"int64_short", Decoder::value, {4, 1, 2, 3, 4, 5, 6, 7}, "truncated"},
        Malformed{"double_short", Decoder::value, {5}, "truncated"},
        Malformed{"size_missing", Decoder::value, {6}, "truncated"},
        Malformed{"size_unterminated", Decoder::value, {6, 0x80, 0x80}, "truncated"},
        Malformed{"size_over_64_bits", Decoder::value, concat({{6}, Bytes(9, 0xff), {0x02}}), "64 bits"},
        Malformed{"size_eleven_bytes", Decoder::value, concat({{6}, Bytes(10, 0xff), {0x01}}), "64 bits"},
        Malformed{"size_not_shortest", Decoder::value, {6, 0x81, 0x00, 'a'}, "shortest"},
        Malformed{"string_longer_than_input", Decoder::value, {6, 5, 'a', 'b'}, "string of 5"},
        Malformed{"string_huge", Decoder::value, concat({{6}, varint(~uint64_t{0})}), "declared"},
        Malformed{"uint8list_huge", Decoder::value, concat({{7}, varint(uint64_t{1} << 40), {1, 2}}),
                  "declared"},
        Malformed{"int32list_one_short", Decoder::value, {8, 2, 1, 0, 0, 0, 2, 0, 0}, "declared"},
        // 2^61 + 1 items of 8 bytes wrap around to 8 bytes in 64-bit arithmetic.
        Malformed{"int64list_size_overflow", Decoder::value, concat({{9}, varint(k2pow61 + 1), Bytes(8, 0)}),
                  "declared"},
        Malformed{"float64list_huge", Decoder::value, concat({{10}, varint(k2pow61), Bytes(8, 0)}),
                  "declared"},
        Malformed{"list_huge", Decoder::value, concat({{11}, varint(uint64_t{1} << 40), {0, 0, 0}}),
                  "declared"},
        Malformed{"list_item_cut", Decoder::value, {11, 2, 0, 3, 1}, "truncated"},
        Malformed{"map_huge", Decoder::value, concat({{12}, varint(uint64_t{1} << 62), {1, 'k', 0}}),
                  "declared"},
        Malformed{"map_value_missing", Decoder::value, {12, 1, 1, 'k', 0, 0}, "trailing"},
        Malformed{"map_duplicate_key", Decoder::value, {12, 2, 1, 'k', 0, 1, 'k', 1}, "duplicate map key"},
        Malformed{"trailing_byte", Decoder::value, {0, 0}, "1 trailing bytes"},
        Malformed{"trailing_after_list", Decoder::value, {11, 0, 6, 0}, "2 trailing bytes"},
        Malformed{"utf8_stray_continuation", Decoder::value, {6, 1, 0x80}, "UTF-8"},
        Malformed{"utf8_invalid_byte", Decoder::value, {6, 1, 0xff}, "UTF-8"},
        Malformed{"utf8_overlong_nul", Decoder::value, {6, 2, 0xc0, 0x80}, "UTF-8"},
        Malformed{"utf8_overlong_three_bytes", Decoder::value, {6, 3, 0xe0, 0x80, 0xaf}, "UTF-8"},
        Malformed{"utf8_surrogate", Decoder::value, {6, 3, 0xed, 0xa0, 0x80}, "UTF-8"},
        Malformed{"utf8_above_10ffff", Decoder::value, {6, 4, 0xf4, 0x90, 0x80, 0x80}, "UTF-8"},
        Malformed{"utf8_cut_sequence", Decoder::value, {6, 2, 'a', 0xe4}, "UTF-8"},
        Malformed{"utf8_bad_map_key", Decoder::value, {12, 1, 1, 0xfe, 0}, "UTF-8"},
        Malformed{"depth_65_lists", Decoder::value, repeat({11, 1}, kMaxDepth + 1, {0}), "nested deeper"},
        Malformed{"depth_10000_lists", Decoder::value, repeat({11, 1}, 10000, {0}), "nested deeper"},
        Malformed{"depth_10000_maps", Decoder::value, repeat({12, 1, 1, 'k'}, 10000, {0}), "nested deeper"},
        Malformed{"depth_10000_unterminated", Decoder::value, repeat({11, 1}, 10000, {}), "nested deeper"},
        Malformed{"call_empty", Decoder::call, {}, "truncated"},
        Malformed{"call_name_not_string", Decoder::call, {3, 1, 0, 0, 0, 0}, "method name is a int32"},
        Malformed{"call_argument_missing", Decoder::call, {6, 1, 'f'}, "truncated"},
        Malformed{"call_trailing", Decoder::call, {6, 1, 'f', 0, 0}, "trailing"},
        Malformed{"call_deep_argument", Decoder::call, concat({{6, 1, 'f'}, repeat({11, 1}, 10000, {0})}),
                  "nested deeper"},
        Malformed{"reply_unknown_kind", Decoder::reply, {2, 0}, "unknown reply kind 2"},
        Malformed{"reply_success_without_value", Decoder::reply, {0}, "truncated"},
        Malformed{"reply_success_trailing", Decoder::reply, {0, 0, 0}, "trailing"},
        Malformed{"reply_error_code_not_string", Decoder::reply, {1, 0, 6, 0, 0}, "error code is a null"},
        Malformed{"reply_error_message_missing", Decoder::reply, {1, 6, 1, 'c'}, "truncated"},
        Malformed{"reply_error_message_not_string", Decoder::reply, {1, 6, 1, 'c', 1, 0}, "error message"},
        Malformed{"reply_error_details_missing", Decoder::reply, {1, 6, 1, 'c', 6, 1, 'm'}, "truncated"},
        Malformed{"reply_deep_details", Decoder::reply,
                  concat({{1, 6, 0, 6, 0}, repeat({11, 1}, 10000, {0})}), "nested deeper"}),
    [](const auto& info) { return info.param.name; });

// Every proper prefix of a valid message is refused: a message must be complete.
TEST(CodecTest, EveryTruncationIsRefused) {
  // Mixes nested containers, typed arrays and text of several bytes per character, so cuts fall
  // inside all of them. The string of 200 needs a two-byte size, so one cut also falls in the
  // middle of a size.
  const Value rich(ValueMap{{"list", Value(ValueList{Value(int32_t{1}), Value("视频"), Value(2.5)})},
                            {"bytes", Value(std::vector<uint8_t>{1, 2, 3})},
                            {"ints", Value(std::vector<int64_t>{1, -1})},
                            {"big", Value(std::string(200, 'z'))}});
  const std::vector<std::pair<Decoder, Bytes>> messages = {
      {Decoder::value, encodeValue(rich)},
      {Decoder::call, encodeMethodCall({"update", rich})},
      {Decoder::reply, encodeResult(MethodResult::success(rich))},
      {Decoder::reply, encodeResult(MethodResult::error("not_found", "Texture not found", rich))},
  };
  for (const auto& [decoder, bytes] : messages) {
    // If the whole message did not decode, the refusal of its prefixes would prove nothing.
    ASSERT_FALSE(decodeError(decoder, bytes)) << "the whole message decodes";
    // The empty reply is a valid message of its own (not implemented).
    for (size_t n = decoder == Decoder::reply ? 1 : 0; n < bytes.size(); ++n) {
      // A view of the first n bytes, so the decoder is told the shorter length while the rest
      // still lies in memory behind it.
      const auto error = decodeError(decoder, ByteView(bytes).first(n));
      ASSERT_TRUE(error) << "prefix of " << n << " of " << bytes.size() << " bytes decoded";
      EXPECT_FALSE(error->empty());
    }
  }
}

TEST(CodecTest, DepthLimitCountsContainers) {
  // The limit is inclusive: exactly kMaxDepth containers decode, and one more is refused.
  EXPECT_TRUE(decodeValue(encodeValue(testing::nestedList(kMaxDepth))));
  EXPECT_FALSE(decodeValue(encodeValue(testing::nestedList(kMaxDepth + 1))));
  // Typed arrays and strings are leaves, not containers.
  Value leaf(std::vector<int32_t>{1});
  // Wraps the array in exactly kMaxDepth maps. If the array counted as a container, the total
  // would be one over the limit and decoding would fail.
  for (int i = 0; i < kMaxDepth; ++i) leaf = Value(ValueMap{{"k", std::move(leaf)}});
  EXPECT_TRUE(decodeValue(encodeValue(leaf)));
}

TEST(CodecTest, ValidUtf8IsAccepted) {
  // The escaped texts are border cases: U+FFFF is the last code point of three bytes, U+10FFFF the
  // last of all, and U+D7FF the last before the surrogates. The table of malformed input has the
  // neighbours just past the last two.
  for (std::string_view s :
       {"", "plain", "é", "视频", "🎬", "\xef\xbf\xbf", "\xf4\x8f\xbf\xbf", "\xed\x9f\xbf"}) {
    EXPECT_TRUE(isValidUtf8(s)) << s;
    EXPECT_TRUE(decodeValue(encodeValue(Value(std::string(s))))) << s;
  }
}

// ---- Fuzz ------------------------------------------------------------------------------------

// Random and mutated inputs, a fixed number of them: no input may crash a decoder, be
// refused without an error text, decode into something that does not encode back to
// the same size, or make the decoder allocate more than the input justifies.
TEST(CodecFuzz, RandomAndMutatedInputs) {
  constexpr int kIterations = 200000;
  // The fixed seed repeats the same run, so the iteration number in a failure is enough to find
  // the input again.
  std::mt19937_64 rng(20240611);
  std::vector<Bytes> corpus;
  for (const auto& sample : testing::sampleValues()) {
    // Very long strings are left out. With them, nearly all mutations would fall on letters inside
    // the text rather than on tags and sizes.
    if (sample.value.is<std::string>() && sample.value.get<std::string>()->size() > 1000) continue;
    corpus.push_back(encodeValue(sample.value));
    corpus.push_back(encodeMethodCall({"create", sample.value}));
    corpus.push_back(encodeResult(MethodResult::success(sample.value)));
    corpus.push_back(encodeResult(MethodResult::error("bad_args", "Missing textureId", sample.value)));
  }
  // A number from 0 to n - 1, and 0 for n = 0, where the modulo would be undefined. Zero is then
  // not a valid index, so callers that index the input check for empty first.
  auto below = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
  // Bytes that mean something to the decoder show up more often than chance would give.
  auto interestingByte = [&]() -> uint8_t {
    // 0 to 12 are the value tags and 13 is the first unknown one. 0x7f and 0x80 lie on either side
    // of the bit that continues a size.
    static constexpr uint8_t kInteresting[] = {0, 1,  2,  3,  4,  5,    6,    7,   8,
                                               9, 10, 11, 12, 13, 0x7f, 0x80, 0xff};
    return rng() % 2 ? kInteresting[below(std::size(kInteresting))] : static_cast<uint8_t>(rng());
  };

  size_t accepted = 0;
  for (int i = 0; i < kIterations; ++i) {
    Bytes input;
    // A quarter of the inputs are built from scratch, 0 to 39 bytes long. The rest are valid
    // messages with one to four mutations, which get much deeper into the decoders.
    if (i % 4 == 0) {
      input.resize(below(40));
      for (auto& b : input) b = interestingByte();
    } else {
      input = corpus[below(corpus.size())];
      const int mutations = 1 + static_cast<int>(below(4));
      for (int m = 0; m < mutations; ++m) {
        switch (below(6)) {
          case 0:
            if (!input.empty()) input[below(input.size())] = interestingByte();
            break;
          case 1:
            if (!input.empty()) input[below(input.size())] ^= static_cast<uint8_t>(1u << below(8));
            break;
          case 2:
            // The + 1 allows inserting at the very end, and keeps this valid for an input that
            // earlier mutations have emptied.
            input.insert(input.begin() + static_cast<ptrdiff_t>(below(input.size() + 1)), interestingByte());
            break;
          case 3:
            if (!input.empty()) input.erase(input.begin() + static_cast<ptrdiff_t>(below(input.size())));
            break;
          case 4:
            // The new length is at most the old one, so this only cuts.
            input.resize(below(input.size() + 1));
            break;
          case 5: {  // splice in a piece of another message
            // Refers to the corpus and not to input, so the insertion cannot invalidate the range
            // it copies from. from + len never exceeds other.size(), and the piece may be empty.
            const Bytes& other = corpus[below(corpus.size())];
            const size_t from = below(other.size() + 1);
            const size_t len = below(other.size() - from + 1);
            input.insert(input.begin() + static_cast<ptrdiff_t>(below(input.size() + 1)),
                         other.begin() + static_cast<ptrdiff_t>(from),
                         other.begin() + static_cast<ptrdiff_t>(from + len));
            break;
          }
        }
      }
    }
    gLargestAllocation = 0;
    // Returns an empty text when nothing is wrong. The largest allocation is read right after it,
    // before the failure message allocates strings.
    const std::string fault = testing::decoderFault(input);
    const size_t largest = gLargestAllocation;
    if (!fault.empty() || largest > allocationBudget(input.size())) {
      std::string hex;
      // Writes two hex digits per byte, the high half first: 0xac becomes "ac".
      for (uint8_t b : input) hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
      FAIL() << "iteration " << i << ": "
             << (fault.empty() ? "allocation of " + std::to_string(largest) : fault) << "\ninput: " << hex;
    }
    // Counts inputs that decode as a plain value; calls and replies are not counted here.
    accepted += decodeValue(input).has_value();
  }
  // The run should reach past the first byte: some mutated inputs must still decode.
  EXPECT_GT(accepted, 1000u);
}

}  // namespace
}  // namespace channels
