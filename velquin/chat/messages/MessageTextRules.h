#pragma once

#include "Cmm/CmmString.h"

namespace DuiLib {
class CRichEditUI;
}

// Text rules that message rendering and the chat services share.

// How many "(" of the text in [start, end) (clamped to the text) are still
// open at its end, starting with `open` already open before `start`; a ")"
// closes the nearest open one and is ignored when none is open.
int CountOpenParentheses(const Cmm::CStringT<wchar_t>& text, int start, int end, int open = 0);

// Whether the ")" at `index` closes a "(" of the link that starts at
// `start`: a "(" of the link before it is still open there.
bool IsParenthesisOpen(const Cmm::CStringT<wchar_t>& text, int start, int index);
// The same on the rich edit's current text; false without a control.
bool IsParenthesisOpen(DuiLib::CRichEditUI* edit, int start, int index);

// `text` as one raw run of label markup ("{r}...{/r}"): braces and angle
// brackets in it show as they are. A "{/r}" inside it would end the run, so
// the run is split after that brace and goes on raw.
Cmm::CStringT<wchar_t> RawMarkupRun(const Cmm::CStringT<wchar_t>& text);

// Whether a message text wishes somebody a happy birthday: the words
// "happy" and "birthday" in any letter case, as whole words, separated by
// exactly one blank or tab.
bool IsHappyBirthdayText(const Cmm::CStringT<wchar_t>& text);
