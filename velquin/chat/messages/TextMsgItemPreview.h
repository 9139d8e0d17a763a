#pragma once

#include "Cmm/CmmString.h"

// The text-message item's link-preview callback: the link preview manager
// tells the item (`context`) that part `kind` of the preview of `url` has
// arrived (0 the crawl, 1 and 2 the two assets), and whether nothing more is
// pending for it. The message list's text item renders the preview when it
// is complete; until that item exists nothing is shown.
void OnTextMsgItemLinkPreview(const Cmm::CStringT<wchar_t>& url, int kind, void* context, int complete);
