// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/address_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace app {

namespace {

// The schemes the player service opens as addresses (every other text is a path to it).
const QStringList& networkSchemes() {
  // Every entry is lower case, so the caller looks up the lower-cased scheme. "file" is missing
  // because addressProblem handles it before it consults this list.
  static const QStringList schemes{"http", "https", "rtsp", "rtmp", "mms", "udp", "tcp", "srt"};
  return schemes;
}

// The checks build their refusals here, so a refusal is never the empty string, which stands for
// "no problem".
std::string refused(const QString& reason) {
  return QCoreApplication::translate("AddressCheck", "不是有效的地址：%1").arg(reason).toStdString();
}

bool isPath(const QString& text) { return text.startsWith('/') || text == "~" || text.startsWith("~/"); }

// The scheme the text names, when it names one: what comes before the first ':',
// if no '/' comes before it.
std::optional<QString> namedScheme(const QString& text) {
  const qsizetype colon = text.indexOf(':');
  // Covers both no colon (-1) and a leading colon (0): ":8080" names no scheme.
  if (colon <= 0) return std::nullopt;
  const QString before = text.left(colon);
  if (before.contains('/')) return std::nullopt;
  return before;
}

std::string networkAddressProblem(const QString& text, const QString& scheme) {
  // The scheme is the start of the text in its typed case, so its length finds the rest: "http:/x"
  // leaves ":/x", which is refused.
  if (!text.mid(scheme.size()).startsWith("://"))
    return refused(QCoreApplication::translate("AddressCheck", "“%1:”后面要跟“//”和主机名").arg(scheme));
  // Tested before the strict parse so that white space gets its own message.
  if (text.contains(QRegularExpression(QStringLiteral("\\s"))))
    return refused(QCoreApplication::translate("AddressCheck", "地址里不能有空格或换行"));
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) return refused(QCoreApplication::translate("AddressCheck", "地址里有不允许的字符"));
  if (url.host().isEmpty()) return refused(QCoreApplication::translate("AddressCheck", "缺少主机名"));
  return {};
}

std::string fileAddressProblem(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!text.startsWith("file://", Qt::CaseInsensitive) || !url.isValid() || !url.isLocalFile() ||
      !url.path().startsWith('/'))
    return refused(QCoreApplication::translate("AddressCheck", "“file://”后面要跟绝对路径"));
  return {};
}

}  // namespace

std::string addressProblem(const std::string& typed) {
  const QString text = QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size())).trimmed();
  // Paths are accepted before a scheme is looked for, so the colon in "/a:b" does no harm.
  if (text.isEmpty() || isPath(text)) return {};
  const std::optional<QString> scheme = namedScheme(text);
  if (!scheme)
    return refused(
        QCoreApplication::translate("AddressCheck", "缺少协议（例如 https://），本地文件要写绝对路径"));
  static const QRegularExpression schemeName(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
  if (!schemeName.match(*scheme).hasMatch())
    return refused(
        QCoreApplication::translate("AddressCheck", "“%1”不是协议名（只能由字母、数字和 + - . 组成）")
            .arg(*scheme));
  const QString lower = scheme->toLower();
  if (lower == "file") return fileAddressProblem(text);
  // "localhost:8080/x" ends here: "localhost" is a well-formed scheme name, but not a listed one.
  if (!networkSchemes().contains(lower))
    return refused(QCoreApplication::translate("AddressCheck", "不支持“%1”协议").arg(*scheme));
  return networkAddressProblem(text, *scheme);
}

std::string sourceOfTypedAddress(const std::string& typed) {
  const QString text = QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size())).trimmed();
  // For "~/a", mid(1) keeps "/a", which joins the home path without a second slash.
  if (text == "~" || text.startsWith("~/"))
    return QFile::encodeName(QDir::homePath() + text.mid(1)).toStdString();
  return text.toStdString();
}

}  // namespace app
