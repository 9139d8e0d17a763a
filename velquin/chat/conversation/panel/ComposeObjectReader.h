#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

#include "chat/conversation/panel/ComposeSendRuns.h"

namespace DuiLib {
class CRichEditUI;
}
class ISessionEditInputHandler;

// Reading a compose box (the conversation's or a thread's comment input)
// for a send: its embedded objects and what a sent text record carries.

// The objects embedded in `edit`, in document order: emoji the input
// handler put there are described by their text; other objects holding a
// bitmap are pictures, whose copies go into `bitmaps` by box position (the
// caller deletes them); anything else is of unknown kind. Empty without an
// edit or handler.
std::vector<ComposeObject> ReadComposeObjects(DuiLib::CRichEditUI* edit, ISessionEditInputHandler* handler,
                                              std::map<int32_t, HBITMAP>& bitmaps);

// The content of `edit` (whose text is `boxText`) cut into what one send
// hands over: the handler's mentions and clipped styles go with the text
// runs; picture bitmaps as in ReadComposeObjects.
std::vector<ComposeSegment> ReadComposeSegments(DuiLib::CRichEditUI* edit, ISessionEditInputHandler* handler,
                                                const Cmm::CStringT<wchar_t>& boxText,
                                                std::map<int32_t, HBITMAP>& bitmaps);

// Fits the record's mentions, emoji and style ranges to its body: mentions
// and emoji past its end go, styles are clipped and leave the mentions out.
void ClipRecordRanges(ChatMessageItem& record);

// An everybody-mention of the session itself (kind 2) is written with the
// module's suffix, as the list shows sent records.
void MarkMentionsOfEverybody(ChatMessageItem& record, const Cmm::CStringT<wchar_t>& sessionId);
