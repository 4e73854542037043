// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a cover, drawn by a libmpv core of its own on the calling
// (worker) thread: an audio file's embedded cover (its attached-picture track)
// or an image file. The core decodes what FFmpeg reads, so a cover in a format
// Qt has no reader for still shows, and a huge one is drawn small: the picture
// comes out at most kCoverSide pixels on its longer side, at its own aspect.
#pragma once

#include <QImage>
#include <functional>
#include <string>

namespace app {

inline constexpr int kCoverSide = 800;

// Null when the file shows no picture (none embedded, not an image, unreadable),
// when `stopping` turns true, or when a step takes longer than a generous bound.
// Corvane::bindForWorker() must have run on the UI thread before.
QImage drawCoverPicture(const std::string& file, const std::function<bool()>& stopping);

}  // namespace app
