/*
 * Judges a left position by length first, then by the end, then by the start.
 */
#include "history/resume_rules.h"

#include <cmath>

namespace app {

ResumeDecision decideResume(double position, double duration) {
  ResumeDecision d;
  if (!std::isfinite(position) || position < 0) position = 0;
  bool knownLength = std::isfinite(duration) && duration > 0;
  if (knownLength && duration < kMinResumeDuration) return d;
  d.keep = true;
  // At 200 s long, watched begins at 190 s.
  if (knownLength && position >= duration * (1.0 - kWatchedShare)) {
    d.watched = true;
    return d;
  }
  if (position >= kMinResumePosition) d.position = position;
  return d;
}

}  // namespace app
