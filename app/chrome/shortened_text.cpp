// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrome/shortened_text.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstdlib>

namespace app {

namespace {

constexpr QChar kEllipsis(0x2026);
// How far (in UTF-16 units) a cut may move to the next grapheme boundary; a longer
// cluster (a letter with hundreds of marks) is cut between its code points.
constexpr qsizetype kGraphemeSlack = 24;
// Each code point of decoded UTF-8, or each replacement for bytes that are not
// UTF-8, takes at most four bytes.
constexpr std::size_t kMaxBytesPerCodePoint = 4;
constexpr std::size_t kWindowSlackBytes = 64;

bool startsPair(QStringView text, qsizetype i) {
  return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

bool endsPair(QStringView text, qsizetype end) {
  return text[end - 1].isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate();
}

// Index after the first `count` code points of `text`.
qsizetype afterCodePoints(QStringView text, std::size_t count) {
  qsizetype i = 0;
  for (; i < text.size() && count > 0; --count) i += startsPair(text, i) ? 2 : 1;
  return i;
}

// Index where the last `count` code points of `text` begin.
qsizetype beforeLastCodePoints(QStringView text, std::size_t count) {
  qsizetype i = text.size();
  for (; i > 0 && count > 0; --count) i -= endsPair(text, i) ? 2 : 1;
  return i;
}

bool atMostCodePoints(QStringView text, std::size_t limit) {
  if (static_cast<std::size_t>(text.size()) <= limit) return true;
  return afterCodePoints(text, limit) == text.size();
}

// `at`, a code point boundary, moved to the grapheme boundary before it (or after
// it) when one lies within reach. Only a few characters around `at` are looked at.
qsizetype graphemeCut(QStringView text, qsizetype at, bool towardsStart) {
  const qsizetype from = std::max<qsizetype>(0, at - 2 * kGraphemeSlack);
  const qsizetype to = std::min(text.size(), at + 2 * kGraphemeSlack);
  const QString window = text.mid(from, to - from).toString();
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
  finder.setPosition(at - from);
  if (finder.isAtBoundary()) return at;
  const qsizetype moved = towardsStart ? finder.toPreviousBoundary() : finder.toNextBoundary();
  if (moved < 0 || std::abs(from + moved - at) > kGraphemeSlack) return at;
  return from + moved;
}

// `head` starts the text and `tail` ends it (they may be the same string); the
// text is known to be longer than `limit` code points.
QString joinEnds(QStringView head, QStringView tail, std::size_t limit) {
  if (limit == 0) return {};
  const std::size_t endCount = (limit - 1) / 3;
  const std::size_t startCount = limit - 1 - endCount;
  const qsizetype headEnd = graphemeCut(head, afterCodePoints(head, startCount), true);
  const qsizetype tailStart = graphemeCut(tail, beforeLastCodePoints(tail, endCount), false);
  QString shown;
  shown.reserve(headEnd + 1 + (tail.size() - tailStart));
  shown.append(head.left(headEnd)).append(kEllipsis).append(tail.mid(tailStart));
  return shown;
}

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

QString shortenedText(const QString& text, std::size_t limit) {
  if (atMostCodePoints(text, limit)) return text;
  return joinEnds(text, text, limit);
}

QString shortenedText(std::string_view text, std::size_t limit) {
  const std::size_t window = kMaxBytesPerCodePoint * limit + kWindowSlackBytes;
  if (text.size() <= 2 * window)
    return shortenedText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), limit);
  // Longer than `limit` code points whatever the bytes are. The first bytes of the
  // tail that continue a sequence begun before it are left out: from a sequence's
  // first byte on, the end decodes as it does in the whole text.
  const QString head = QString::fromUtf8(text.data(), static_cast<qsizetype>(window));
  std::size_t tailFrom = text.size() - window;
  for (int i = 0; i < 3 && isContinuationByte(text[tailFrom]); ++i) ++tailFrom;
  const QString tail =
      QString::fromUtf8(text.data() + tailFrom, static_cast<qsizetype>(text.size() - tailFrom));
  return joinEnds(head, tail, limit);
}

std::string shortenedUtf8(std::string_view text, std::size_t limit) {
  return shortenedText(text, limit).toStdString();
}

}  // namespace app
