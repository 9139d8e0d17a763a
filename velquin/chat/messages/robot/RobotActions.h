#pragma once

#include <functional>
#include <map>

#include "Cmm/CmmString.h"

// The actions a robot card's buttons carry in their `onclick` text:
//   sendMsg(n, text)   n 1: the user's own message; 2: a robot command
//   copyMsg(n, text)   the compose box takes the text, send mode n
//   sendHttpMsg(get, url) / sendHttpMsg(post, url?name=value&...)
// Keywords in any case; n and the method may be quoted with "'" and padded
// with blanks (characters 1 to 32); the text or URL may sit in one pair of
// matching quotes.

enum class RobotActionKind { None, SendMessage, CopyMessage, HttpGet, HttpPost };

struct RobotAction {
    RobotActionKind kind = RobotActionKind::None;
    int mode = 0;                 // n of sendMsg and copyMsg (1 or 2)
    Cmm::CStringT<wchar_t> text;  // the text, or the URL of a request
};

// Parses one action text. Kind None for anything off the grammar, n other
// than 1 or 2, an unknown method, or a request to an address that is not
// http or https.
RobotAction ParseRobotAction(const Cmm::CStringT<wchar_t>& action);

// Trims blanks, removes one pair of matching outer quotes (both "'" or
// both '"') and trims again.
Cmm::CStringT<wchar_t> StripRobotQuotes(const Cmm::CStringT<wchar_t>& text);

// Decodes one form value; false leaves the value as written.
using RobotQueryDecoder = std::function<bool(const Cmm::CStringT<wchar_t>& raw, Cmm::CStringT<wchar_t>& decoded)>;

// Cuts `url` at the first "?": `base` is the part before, `fields` the
// name=value pairs after it (joined by "&"), each value decoded by
// `decode` (null: kept as written); the first pair of a name wins, and a
// pair without "=" ends the list.
void SplitUrlQuery(const Cmm::CStringT<wchar_t>& url, Cmm::CStringT<wchar_t>& base,
                   std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& fields, const RobotQueryDecoder& decode);
