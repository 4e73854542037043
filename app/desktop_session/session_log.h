// A line that both standard output and the host's runner log get: what the
// player remembers and the desktop session report there when something fails.
#pragma once

#include <string>

namespace app {

// Call on the UI thread.
void reportSessionLine(const std::string& line);

}  // namespace app
