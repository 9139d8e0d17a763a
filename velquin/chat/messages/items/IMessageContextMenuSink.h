#pragma once

#include "Cmm/CmmString.h"

namespace DuiLib {
class CControlUI;
}

// How a message row reaches the list that owns it for its menu and hover.
// Implemented by the message list helper; the rows keep it borrowed.
class IMessageContextMenuSink {
public:
    virtual ~IMessageContextMenuSink() = default;
    // False when no context menu may be opened now.
    virtual bool PrepareContextMenu() = 0;
    // Builds and shows the message's menu at the cursor (menu kind 0 the
    // message, 2 a link of the body).
    virtual int ShowContextMenu(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId,
                                int itemKind, DuiLib::CControlUI* item, const Cmm::CStringT<wchar_t>& extra,
                                int menuKind, DuiLib::CControlUI* sameItem, int reserved) = 0;
    // The number of entries that menu would have.
    virtual int CountContextMenuItems(const Cmm::CStringT<wchar_t>& sessionId,
                                      const Cmm::CStringT<wchar_t>& messageId, int itemKind,
                                      DuiLib::CControlUI* item, const Cmm::CStringT<wchar_t>& extra,
                                      int menuKind) = 0;
    virtual void OnItemHoverEnter(DuiLib::CControlUI* item) = 0;
    virtual void OnItemHoverLeave(DuiLib::CControlUI* item) = 0;
};
