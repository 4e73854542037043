// SPDX-License-Identifier: GPL-3.0-or-later
// Shown texts built in C++: a translated sentence (QCoreApplication::translate,
// its %1..%9 kept in the sentence so a language can reorder them) filled in with
// values that stay as the bytes they are: a file name is never re-encoded on its
// way into a notice.
#pragma once

#include <QString>
#include <initializer_list>
#include <string>

namespace app {

// `sentence` as UTF-8 with each %1..%9 replaced by that argument (a marker
// without an argument stays as it is; arguments are not searched for markers).
std::string fillIn(const QString& sentence, std::initializer_list<std::string> args = {});

}  // namespace app
