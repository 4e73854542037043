// SPDX-License-Identifier: GPL-3.0-or-later
// What a dropped URL gives the player: a local file's path as the file system's
// bytes, anything else as its address text.
#pragma once

#include <QUrl>
#include <string>

namespace app {

// File names are bytes and need not be UTF-8: the bytes are taken from the URL's
// percent-encoded path, where they survive, instead of from its decoded text,
// where invalid sequences have become U+FFFD.
std::string pathOfDroppedUrl(const QUrl& url);

}  // namespace app
