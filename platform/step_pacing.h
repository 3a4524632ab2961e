#pragma once
// The steps of an effect (a fade, the fire) on a slow link: a step is shown
// only once the one before it has reached the terminal, and at most 25 times
// a second; the steps in between are left out, and the frame after the
// effect shows what they would have. The effect keeps its own time.
#include <cstdint>

namespace cv {

constexpr uint64_t kStepFrameMs = 40;

struct StepPacer {
  bool shownAny = false;
  uint64_t lastShownMs = 0;
};

// Whether a step may be shown now; `wireFree`: the last frame has arrived.
inline bool StepDue(const StepPacer& p, uint64_t nowMs, bool wireFree) {
  return wireFree && (!p.shownAny || nowMs - p.lastShownMs >= kStepFrameMs);
}

inline void StepShown(StepPacer& p, uint64_t nowMs) {
  p.shownAny = true;
  p.lastShownMs = nowMs;
}

}  // namespace cv
