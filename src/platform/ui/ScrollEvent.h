#pragma once

namespace platform {

// A turn of the pointer's wheel, or a touchpad's scroll, in whole notches: a touchpad's small movements are
// added up until they make one. Positive is down and right (towards what comes next), negative up and left.
struct ScrollEvent {
    int stepsX = 0;
    int stepsY = 0;
};

} // namespace platform
