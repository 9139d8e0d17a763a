#pragma once

#include "Cmm/CmmString.h"

struct ChatMessageItem;
struct TextTripleRecord;

// Messages that cannot be shown yet (a reply whose thread start has not
// arrived, a kind this module cannot draw). The tables, their keys and the
// handling come with the unsupported-message part of the chat services;
// until then nothing is held.
class UnsupportedMessageTable {
public:
    virtual ~UnsupportedMessageTable() = default;
    virtual void Clear() {}
};

// Keeps an arriving message until what it waits for arrives; 0 when it was
// not kept.
inline int HoldUnrenderableMessage(const Cmm::CStringT<wchar_t>& /*messageId*/, const TextTripleRecord& /*notice*/,
                                   UnsupportedMessageTable* /*table*/, int /*flag*/) {
    return 0;
}
// Takes a record the host reports for a message kept in `table`; non-zero
// when taken.
inline int TakeUnsupportedRecord(UnsupportedMessageTable* /*table*/, const Cmm::CStringT<wchar_t>& /*sessionId*/,
                                 const Cmm::CStringT<wchar_t>& /*messageId*/) {
    return 0;
}
// Updates the entry of the two keys (marked done with `done`).
inline void UpdateUnsupportedEntry(UnsupportedMessageTable* /*table*/, const Cmm::CStringT<wchar_t>& /*first*/,
                                   const Cmm::CStringT<wchar_t>& /*second*/, int /*done*/) {}
