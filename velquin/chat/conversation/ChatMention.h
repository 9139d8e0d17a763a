#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// One at-mention of a message text, by its positions in the text.
struct ChatMention {
    Cmm::CStringT<wchar_t> jid;
    int32_t start = 0;
    int32_t end = 0;
    // 2: every member of the session (the JID is then the session's id).
    int32_t mentionKind = 0;
};
