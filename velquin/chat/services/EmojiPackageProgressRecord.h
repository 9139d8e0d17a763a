#pragma once

#include <cstdint>

// The emoji package download's state, sent on each progress step and once
// when the download ends: state (1 while running, 0 at the end), percent, the
// download's two further progress values and the error of the end.
struct EmojiPackageProgressRecord {
    int32_t state = 0;
    int32_t percent = 0;
    int32_t progress2 = 0;
    int32_t progress3 = 0;
    int32_t error = 0;
};
