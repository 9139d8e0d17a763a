#pragma once
// Small helpers the chat list panel's files share: the services it reads
// and a few control chores.

#include "Cmm/CmmString.h"
#include "UIlib.h"

class ISessionService;
class IPTUIChatManager;
class CListUIEx;
namespace ns_qumo_messager {
class IQumoMessenger;
}

namespace chatlist {

using Text = Cmm::CStringT<wchar_t>;

// The chat session service, the chat UI manager and the host messenger;
// null when missing.
ISessionService* Service();
IPTUIChatManager* ChatManager();
ns_qumo_messager::IQumoMessenger* Messenger();

// The session service's unread-first setting (0 without service).
bool ReadUnreadFirst(ISessionService* service);
// The signed-in user's id (empty without messenger or user).
Text MyId();
// The host messenger knows `id` as a buddy.
bool IsKnownBuddy(const Text& id);

void Show(DuiLib::CControlUI* control, bool visible);
// A list's vertical scroll bar paints no background images.
void ClearScrollBarImages(CListUIEx* list);
// Closes the session context menus (they go with a scrolling list).
void CloseSessionMenus();
// Trims blanks at both ends.
Text Trimmed(const Text& text);
// `format` with "%1" and "%2" replaced.
Text FillPosition(const Text& format, int index, int count);
// Hands `text` to screen readers.
void Announce(const Text& text);

}  // namespace chatlist
