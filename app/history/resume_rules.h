// What is remembered of a media when it is left at a position.
#pragma once

namespace app {

struct ResumeDecision {
  bool keep = false;     // worth remembering at all (long enough)
  double position = 0;   // where it starts next time (0: from the beginning)
  bool watched = false;  // left in its last 5 %
};

// Media shorter than 60 s is not remembered; a position in the first 10 s starts
// over next time; a position within the last 5 % counts as watched (and starts
// over). An unknown duration (0, a stream) keeps positions past 10 s.
ResumeDecision decideResume(double position, double duration);

inline constexpr double kMinResumeDuration = 60;
inline constexpr double kMinResumePosition = 10;
inline constexpr double kWatchedShare = 0.05;

}  // namespace app
