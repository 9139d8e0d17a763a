#include "search/MessageTimeText.h"

#include "chat/services/ChatTextFormat.h"

Cmm::CStringT<wchar_t> FormatMessageTimeMs(int64_t milliseconds) {
    const int64_t seconds = milliseconds / 1000;
    Cmm::CStringT<wchar_t> text;
    FormatMessageTime(&seconds, text);
    return text;
}
