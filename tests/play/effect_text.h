// The text of a listed text effect chain, for tests.
#pragma once

#include <string>

#include "effects.h"

inline std::string effect_text(const Effect* effect)
{
    for (; effect; effect = effect->inner)
        if (const TextEffect* text = dynamic_cast<const TextEffect*>(effect))
            return text->text;
    return "";
}
