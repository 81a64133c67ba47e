// The media layer's clock (which seconds() reads) held still, so that a
// frame drawn at a chosen moment shows that moment however long the drawing
// takes. Linked into every drawing test binary (it stands in for
// SDL_GetTicks, which runs on as usual while nothing holds it).
#pragma once

#include <SDL.h>

class HeldClock {
public:
    explicit HeldClock(Uint32 ticks);
    ~HeldClock();
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;
};
