#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "host/MeetingRecords.h"

class CBuddySelectBoxUI;

// The alternative hosts of a meeting form as tokens of a buddy select box
// whose id is the host's e-mail address. Shared by the meeting windows.

// The text a token shows for `address`: the display name of the contact the
// messenger resolves it to, else the address itself.
Cmm::CStringT<wchar_t> AlternativeHostName(const Cmm::CStringT<wchar_t>& address);

// Turns the typed text of `box`'s input into tokens (layout 507, built with
// `callback` and `manager`): trailing ";" and blanks are dropped, the text
// is split at ";", and every trimmed part that is a valid e-mail address
// becomes a token and leaves the text. The last part is converted only when
// the text ended with ";" or `atEnd` is true. Nothing without a box or input.
void ConvertTypedAlternativeHosts(CBuddySelectBoxUI* box, bool atEnd, DuiLib::IDialogBuilderCallback* callback,
                                  DuiLib::CPaintManagerUI* manager);

// Adds one token per address (nothing for an empty one).
void AddAlternativeHostTokens(CBuddySelectBoxUI* box, const std::vector<Cmm::CStringT<wchar_t>>& addresses,
                              DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager);

// One record (e-mail in the second text) per token whose trimmed id is a
// valid e-mail address, in the box's order.
void CollectAlternativeHosts(CBuddySelectBoxUI* box, std::vector<AltHostRecord>& out);
