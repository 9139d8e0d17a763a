#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "UIlib.h"

class CNewAvatarUI;
class CPTUIEventHandlerBase;

// One row of the contact-request page (layout 442): who, when, what became
// of the request, and the accept, decline, open-chat and delete buttons,
// reported to the owner (the page's event handler). The delete button shows
// while the mouse is on the row or the row is selected.
class CChatSystemNotificationItem : public DuiLib::CListContainerElementUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // `owner` is borrowed; it outlives the row or is cleared with Detach.
    CChatSystemNotificationItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                CPTUIEventHandlerBase* owner);
    ~CChatSystemNotificationItem() override;

    // Finds the controls, names the buttons and listens to their clicks.
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    bool Select(bool select = true, bool triggerEvent = true) override;
    // The action buttons a request's state offers; the action row shows
    // when one does, and the request box is taller then.
    void ShowActions(bool accept, bool decline, bool openChat);
    // The text a screen reader reads for the row.
    Text GetAccText() const;
    void Detach() { owner = nullptr; }

    CNewAvatarUI* avatar = nullptr;
    DuiLib::CLabelUI* nameLabel = nullptr;
    DuiLib::CControlUI* externalIcon = nullptr;
    DuiLib::CLabelUI* emailLabel = nullptr;
    DuiLib::CLabelUI* timeLabel = nullptr;
    DuiLib::CLabelUI* infoLabel = nullptr;
    DuiLib::CButtonUI* acceptButton = nullptr;
    DuiLib::CButtonUI* declineButton = nullptr;
    DuiLib::CButtonUI* openChatButton = nullptr;
    DuiLib::CButtonUI* deleteButton = nullptr;
    DuiLib::CControlUI* actionRow = nullptr;
    DuiLib::CControlUI* requestBox = nullptr;
    DuiLib::CControlUI* headerRow = nullptr;
    Text userId;
    int32_t requestId = 0;
    bool focused = false;

private:
    bool OnButtonClick(void* param);
    CPTUIEventHandlerBase* owner;
};
