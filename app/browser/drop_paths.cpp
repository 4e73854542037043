// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/drop_paths.h"

#include <QByteArray>

namespace app {

std::string pathOfDroppedUrl(const QUrl& url) {
  if (!url.isLocalFile()) return url.toString().toStdString();
  QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  // A file on another host, as QUrl::toLocalFile writes it.
  const QString host = url.host(QUrl::FullyEncoded);
  if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
    path.prepend("//" + host.toLatin1());
  return path.toStdString();
}

}  // namespace app
