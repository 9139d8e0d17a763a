#pragma once

#include "Cmm/CmmString.h"

// Opens a link target from a host or resource text (a policy text's link):
// only an http or https address is opened, in the browser, after the
// current message (CHVPTUI::ShellExecuteDeferred). Anything else, an empty
// target or a missing main UI object: nothing.
void OpenTextLinkDeferred(const Cmm::CStringT<wchar_t>& target);
