#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "chat/services/FontStyleRanges.h"

// The compose box's style map (kind -> inclusive ranges) as the send paths
// hand it around.
using TextStyleMap = FontStyleMap;

// The styles of a compose box's selection, as its font-style bar shows
// them: each set when the whole selection has it.
struct FontStyleStates {
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool bulletList = false;
};

// One emoji picture of the compose box: the positions copied from the
// embedded object's record, its set (0 legacy, 1 second set), its id, the
// emoji's characters and its name.
struct EmojiRunInfo {
    int32_t start = 0;
    int32_t end = 0;
    int32_t setIndex = 0;
    int32_t id = 0;
    Cmm::CStringT<wchar_t> characters;
    Cmm::CStringT<wchar_t> name;
};

// Keeps every range inside `text`: a range that starts at or past its
// length, or has a negative bound, goes; an end past the text is cut to the
// last character; a kind left without ranges goes.
void ClipTextStyleRanges(const Cmm::CStringT<wchar_t>& text, TextStyleMap& styles);
