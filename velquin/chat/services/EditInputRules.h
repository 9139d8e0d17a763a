#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/services/FontStyleRanges.h"
#include "chat/services/ISessionEditInputHandler.h"

// The bookkeeping rules of the compose box's input handler that need no
// edit: reading a change, moving mention tokens and style ranges. Positions
// are the rich edit's characters (an embedded picture counts one).

// What a text change looks like: the selection before it [a, b), the caret
// after it (c), the text lengths before (p) and after (n), the embedded
// objects before, inside [a, b) before, and after.
struct EditChangeFacts {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t p = 0;
    int32_t n = 0;
    int32_t objectsBefore = 0;
    int32_t objectsInSelection = 0;
    int32_t objectsAfter = 0;
};

// The kind of change; a forward delete widens `b` by the characters gone.
EditChangeKind ClassifyEditChange(EditChangeFacts& facts);

// A mention of the compose box: [start, end) holds the trigger and the name.
struct MentionToken {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> displayText;  // empty for restored tokens
    int32_t start = 0;
    int32_t end = 0;
    int32_t type = 0;  // 3: a channel ("#"), else a person ("@")
};
using MentionTokenList = std::vector<MentionToken>;

// Stable sort by start.
void SortMentionTokens(MentionTokenList& tokens);
// Adds `delta` to both ends of every token starting at or after `from`.
void ShiftMentionTokens(MentionTokenList& tokens, int32_t delta, int32_t from);
// Moves the tokens after a change of `kind` (see ClassifyEditChange).
void ShiftMentionsForChange(MentionTokenList& tokens, EditChangeKind kind, int32_t a, int32_t b, int32_t c);
// Takes out the tokens a deletion or replacement over b..c touches, in
// order (the list is sorted first).
MentionTokenList TakeTouchedMentions(MentionTokenList& tokens, int32_t b, int32_t c);
// A replacement of [a, b): the touched tokens and every token that holds a
// or b - 1 or lies within [a, b - 1] are forgotten.
void ForgetReplacedMentions(MentionTokenList& tokens, int32_t a, int32_t b, int32_t c);
// Whether typing over [a, b) lands inside a token (it is then refused).
bool ChangeEntersMention(MentionTokenList& tokens, int32_t a, int32_t b);
// Whether position i lies inside a token.
bool IsInsideMention(const MentionTokenList& tokens, int32_t i);

// Which styles the changed text carries (index: kind 1-4).
struct StyleCarry {
    bool kind[5] = {false, false, false, false, false};
};

// Moves every range of `styles` for text moving from p to q (d = q - p: text
// arrived when positive, [q, p) left when negative). `join` is set when the
// text of a replacement leaves; `pending` carries the join between the two
// steps of a replacement.
void ShiftStylesForMove(FontStyleMap& styles, int32_t p, int32_t q, bool join, const StyleCarry& carries,
                        bool& pending);
