#pragma once

#include <cstdint>
#include <map>

#include "Cmm/CmmString.h"

struct ChatMessageItem;

// The emoji-rain triggers of conversations not on screen when their
// happy-birthday message arrived: per session, the triggering message ids
// and their flags. Owned by the chat UI manager. UI thread only.
class PendingEmojiRainMap {
public:
    using Entry = std::map<Cmm::CStringT<wchar_t>, int32_t>;

    // The session's entry, made empty when missing.
    Entry& EntryFor(const Cmm::CStringT<wchar_t>& sessionId) { return sessions_[sessionId]; }
    // The OR of the session's flags; 0 without an entry.
    int32_t CombinedFlags(const Cmm::CStringT<wchar_t>& sessionId) const;
    bool HasSession(const Cmm::CStringT<wchar_t>& sessionId) const { return sessions_.count(sessionId) != 0; }
    // Drops one session's entry, or every entry.
    void ForgetSession(const Cmm::CStringT<wchar_t>& sessionId) { sessions_.erase(sessionId); }
    void Clear() { sessions_.clear(); }

private:
    std::map<Cmm::CStringT<wchar_t>, Entry> sessions_;
};

// An arriving plain-text message that wishes a happy birthday: its flag
// goes into the record, and the rain starts now when its conversation is
// current and shown, else the next time the conversation is shown.
void OnIncomingMessageForEmojiRain(ChatMessageItem& record, PendingEmojiRainMap* map);
// Forgets a withdrawn message; the session's entry goes when it empties.
void RemovePendingEmojiRain(PendingEmojiRainMap* map, const Cmm::CStringT<wchar_t>& sessionId,
                            const Cmm::CStringT<wchar_t>& messageId);
// The conversation is on screen: the rain its pending triggers ask for
// plays once on its session host, and the triggers are forgotten. Nothing
// while the conversation is not shown; a session whose flags are all 0
// keeps its entry.
void FlushPendingEmojiRain(PendingEmojiRainMap* map, const Cmm::CStringT<wchar_t>& sessionId);
