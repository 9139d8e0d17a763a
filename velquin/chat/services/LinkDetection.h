#pragma once

#include <set>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"

namespace DuiLib {
class CRichEditUI;
}

// Finding web addresses and phone numbers in chat texts and marking them
// as links in a rich edit. UI thread only.

// Ranges already formatted in one marking pass: links as (start, last
// character), phone numbers as (start, end exclusive).
using MarkedRangeSet = std::set<std::pair<int, int>>;

// Whether the whole text is one phone number by either pattern; `matchA`
// and `matchB` (may be null) receive each pattern's answer, `digits` (may
// be null) the text without "-", blanks, tabs, ".", "(" and ")".
bool FindPhoneNumbers(const Cmm::CStringT<wchar_t>& text, int* matchA, int* matchB,
                      Cmm::CStringT<wchar_t>* digits);

// The index of the first character of `text` that cannot be part of a web
// address (a blank, a control character, a character above 127 or any
// character outside the address set), or -1 when all can.
int FindUrlEnd(const wchar_t* text, int length);
int FindUrlEnd(const Cmm::CStringT<wchar_t>& text);

// The web addresses of a text, each as [start, end) without its trailing
// punctuation, in the order the marking takes them (an address can appear
// twice when both prefixes find it). With `firstPerPiece`, only the first
// address of each piece between separators (the message rows' rule).
std::vector<std::pair<int, int>> FindLinkRanges(const Cmm::CStringT<wchar_t>& text, bool firstPerPiece = false);
// The phone numbers of a text as [start, end): the first pattern's matches
// (none that directly follows a digit), then the second pattern's. Template
// texts take the patterns without blank separators and every match
// (`blankSeparates` and `skipAfterDigit` false).
std::vector<std::pair<int, int>> FindPhoneRanges(const Cmm::CStringT<wchar_t>& text, bool blankSeparates = true,
                                                 bool skipAfterDigit = true);

// A web link as its preview is asked for: without its trailing "/", with
// "http://" in front unless it begins with "http".
Cmm::CStringT<wchar_t> PreviewLinkOf(const Cmm::CStringT<wchar_t>& link);
// Whether a link opens a meeting of the service: the domain of `webAddress`
// followed by "/join/", "/start/" or "/room/" (case-insensitive). False
// without an address.
bool IsMeetingLink(const Cmm::CStringT<wchar_t>& link, const Cmm::CStringT<wchar_t>& webAddress);

// Marks the web addresses, then the phone numbers, of the control's text as
// links, each range once. Nothing without a control.
void HighlightLinksAndPhones(DuiLib::CRichEditUI* edit);
// The two passes, sharing `marked`.
void HighlightLinks(DuiLib::CRichEditUI* edit, MarkedRangeSet& marked);
void HighlightPhoneNumbers(DuiLib::CRichEditUI* edit, MarkedRangeSet& marked);
