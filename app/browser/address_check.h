// SPDX-License-Identifier: GPL-3.0-or-later
// What the address dialog takes: an address of a scheme the player service opens
// as an address (http, https, rtsp, rtmp, mms, udp, tcp, srt, file) or an
// absolute or home-relative local path. Anything else is refused before anything
// loads, with the reason. A bare `host/path` is refused too: whether it means
// http, https or a file beside the player would be a guess.
#pragma once

#include <string>

namespace app {

// Why `text` (white space around it aside) is neither such an address nor such
// a path, as the dialog shows it; "" when it is one, or when it is empty.
std::string addressProblem(const std::string& text);

// What the dialog's text opens: trimmed, a leading "~" made the home folder.
std::string sourceOfTypedAddress(const std::string& text);

}  // namespace app
