#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTime.h"

// Short texts the chat views show: file sizes, message times, dates,
// elapsed times, shortened and safe names, emoji codes and member lines.
// They keep no state. UI thread only.

using ChatText = Cmm::CStringT<wchar_t>;

// "0 byte", "%d bytes" below 1 KB, then "%0.2f KB", "MB" or "GB" (divisor
// 1024; 1 GB and more stays in GB).
ChatText FormatFileSize(uint64_t size);

// A message's time of day ("9:05" or "9:05 AM" by the user's clock),
// preceded for another day by "%m/%d", by "Yesterday" (string 2634), or in
// another year by "%m/%d/%Y".
void FormatMessageTime(const int64_t* time, ChatText& out);

// "Today" (string 5114), "Yesterday" (string 2634) or the locale's short
// date; the flags (may be null) are only ever set. Returns `out`.
ChatText& FormatRelativeDate(ChatText& out, const Cmm::CTime& time, int* isToday, int* isYesterday);

// An elapsed count in the caller's unit (minutes for message notices):
// string 12011 for 1, string 12008 with the count up to 59, then string
// 12009 with whole hours or 12010 with hours and minutes.
void FormatElapsedTime(uint32_t count, ChatText& out);

// Texts longer than 32 units become their first 32 units and "...".
void TruncateWithEllipsis(ChatText& text);

// Replaces each of \ / : * ? " < > | by "-"; nothing else changes.
void SanitizeFileName(ChatText& name);

// While the path names an existing file or folder, "name(n).ext" with n
// from 1, split at the path's last ".".
void MakeUniqueFileName(ChatText& path);

// Hexadecimal code points separated by one character each ("1f468-200d")
// as UTF-16; values above U+10FFFF are skipped. Returns `out`.
ChatText& EmojiCodeToText(ChatText& out, const ChatText& code);

// The display names of at most 8 members joined by ", ": for each keyword
// first the member named like it (ignoring case) or else one whose name
// occurs in it, then the remaining members by smallest name; "..." follows
// when members remain. Empty without the messenger. Returns `out`.
ChatText& BuildMemberNamesText(ChatText& out, const std::vector<ChatText>& jids, const std::vector<ChatText>& keywords);

// Cuts the text at "," into trimmed, non-empty pieces. Returns `out`.
std::vector<ChatText>& SplitCommaSeparated(ChatText text, std::vector<ChatText>& out);
