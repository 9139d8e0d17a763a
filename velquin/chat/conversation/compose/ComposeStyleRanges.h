#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/services/FontStyleRanges.h"
#include "chat/services/ISessionEditInputHandler.h"

class CChatInputBoxHelper;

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
// length, has a negative bound or ends before it starts, goes; an end past
// the text is cut to the last character; a kind left without ranges goes.
void ClipTextStyleRanges(const Cmm::CStringT<wchar_t>& text, TextStyleMap& styles);

// Removes every mention with a bound at or past the text's length or
// negative; a mention is never shortened (half a name would mention nobody).
void ClipMentionRanges(const Cmm::CStringT<wchar_t>& text, std::vector<ComposeMention>& mentions);

// `delta` characters were removed (negative: inserted) just before
// `position`, and what follows moved left by `delta`. Mentions ending at or
// before `position` stay, one that straddles it goes, the others move; one
// that would start before 0 goes. Answers `delta`.
int ShiftMentionRangesAt(std::vector<ComposeMention>& mentions, int delta, int position);
// The same over a style map, except that a range straddling `position`
// stays as it is (a style may cover the removed text; a mention may not).
// Unlike the FontStyleRanges routine of the same name, which moves every
// position by one offset, ranges before `position` keep their place.
void ShiftStyleRangesAt(TextStyleMap& styles, int delta, int position);
// The two shifts on a compose box's input handler (nothing without one).
int ShiftMentionRanges(int delta, CChatInputBoxHelper* controller, int position);
void ShiftStyleRanges(CChatInputBoxHelper* controller, int delta, int position);

// The emoji pictures among the box's embedded objects `ids` (legacy and
// second-set emoji the emoji helper knows) whose end lies inside `text`;
// `out` is cleared first.
void CollectEmojiObjects(CChatInputBoxHelper* controller, const std::vector<int32_t>& ids,
                         std::vector<EmojiRunInfo>& out, const Cmm::CStringT<wchar_t>& text);
