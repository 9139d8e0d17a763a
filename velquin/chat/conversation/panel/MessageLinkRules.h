#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "chat/conversation/ChatMention.h"

// What a click on a link in a message, or a typed command word, decides
// from text alone.

// Whether the first occurrence of `link` in `text` shares at least one
// character with the selection [selStart, selEnd).
bool IsLinkInSelection(const Cmm::CStringT<wchar_t>& text, long selStart, long selEnd,
                       const Cmm::CStringT<wchar_t>& link);

// The mail link of an address: its UTF-8 bytes URL-encoded, every "+" then
// written "%20", after "mailto:".
Cmm::CStringT<wchar_t> MailtoLinkOf(const Cmm::CStringT<wchar_t>& address);

// The index of the last mention record that covers the selection
// [selStart, selEnd] (start <= selStart, end >= selEnd), or -1.
int LastMentionCovering(const std::vector<ChatMention>& mentions, long selStart, long selEnd);

// Whether a typed command word ("/poll" or "poll") names the robot command
// `commandName` ("poll"): any case, a leading "/" on either side ignored;
// an empty word or name names nothing.
bool IsRobotCommandWord(const Cmm::CStringT<wchar_t>& commandName, const Cmm::CStringT<wchar_t>& word);
