// The contact-request page's rows: one per request that names a contact or
// carries an e-mail address, filled in place so a rebuild never flickers.
#include "UIlib.h"
#include "chat/page/CChatSystemNotificationController.h"
#include "chat/page/CChatSystemNotificationItem.h"
#include "chat/page/CChatSystemNotificationPanel.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ContactRequestParty.h"
#include "chat/services/CNewAvatarHelper.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatTextFormat.h"
#include "controls/CNewAvatarUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// What a row shows of a request, by direction and status.
struct RequestLook {
    int text;
    bool accept, decline, openChat;
};

RequestLook LookOf(int direction, int status) {
    static const RequestLook kReceived[] = {{33172, true, true, false}, {33173, false, false, true}, {33174, false, false, false}};
    static const RequestLook kSent[] = {{33175, false, false, false}, {33176, false, false, true}, {33177, false, false, false}};
    if (status < 0 || status > 2 || (direction != 0 && direction != 1)) return {0, false, false, false};
    return direction == 0 ? kReceived[status] : kSent[status];
}

int PaddingHeight(DuiLib::CControlUI* control) {
    if (!control) return 0;
    const RECT padding = control->GetPadding();
    return control->GetFixedHeight() + padding.top + padding.bottom;
}

}  // namespace

int CChatSystemNotificationController::RebuildList() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!panel || !messenger) return 0;
    requesterIds.clear();
    const int count = messenger->GetContactRequestCount();
    const int existing = panel->GetItemCount();
    int filled = 0;
    if (count > 0) panel->ShowRequestList(true);
    for (int index = count - 1; index >= 0; --index) {
        IHostContactRequest* request = messenger->GetContactRequestAt(index);
        if (!request) continue;
        IHostBuddy* buddy = FindRequestParty(messenger, request);
        if (buddy) {
            requesterIds.insert(request->GetPartyId());
            messenger->FetchBuddyData(buddy->GetJid(), buddy->GetDisplayName().IsEmpty() ? 1 : 0);
        } else if (!request->GetPartyEmail().IsEmpty()) {
            requesterEmails.insert(request->GetPartyEmail());
        } else {
            continue;  // nobody to show
        }
        CChatSystemNotificationItem* row = filled < existing ? panel->ItemAt(filled) : panel->AppendItem();
        if (!row) continue;
        FillRequestItem(*row, buddy, *request);
        ++filled;
    }
    // Rows of requests that went are dropped; with no row left at all the
    // empty state shows instead of the last rebuild's rows.
    for (int index = existing - 1; index >= filled; --index) panel->RemoveItemAt(index);
    if (filled == 0) panel->ShowRequestList(false);
    // With no request at all nothing is read or scrolled: the first list
    // that comes later still goes to its end.
    if (count <= 0) return 1;
    const int unread = messenger->GetPendingRequestCount();
    if (unread > 0) {
        if (IPTUIChatManager* chat = GetChatUIManager()) chat->ClearPendingChatNotice();
    }
    if (firstRebuild || unread > 0) {
        panel->ScrollToEndLater();
        firstRebuild = 0;
    }
    return 1;
}

void CChatSystemNotificationController::FillRequestItem(CChatSystemNotificationItem& row, IHostBuddy* buddy,
                                                        IHostContactRequest& request) {
    row.userId = buddy ? buddy->GetJid() : request.GetPartyId();
    row.requestId = request.GetRequestId();
    const Text email = request.GetPartyEmail();
    if (row.emailLabel) row.emailLabel->SetText(email);
    if (row.timeLabel) {
        const int64_t time = request.GetTime();
        Text text;
        FormatMessageTime(&time, text);
        row.timeLabel->SetText(text);
    }
    const int direction = request.GetDirection(), status = request.GetState();
    const RequestLook look = LookOf(direction, status);
    if (row.infoLabel) row.infoLabel->SetText(look.text ? LoadResString(look.text) : Text());
    row.ShowActions(look.accept, look.decline, look.openChat);
    // A sent request still waiting, or declined, may name the user only by
    // the address it went to.
    const bool byEmail = direction == 1 && (status == 0 || status == 2) && !email.IsEmpty();

    CNewAvatarUI* avatar = row.avatar;
    CChatSessionService* service = GetChatSessionService();
    auto* chat = dynamic_cast<CChatUIManager*>(GetChatUIManager());
    if (buddy && service) {
        const bool known = buddy->IsInContacts() != 0;
        if (row.openChatButton) row.openChatButton->SetEnabled(known);
        const Text name = buddy->GetDisplayName();
        if (avatar) {
            avatar->m_nHoverMode = known ? 1 : 0;
            avatar->m_pNotifyHandler = known && chat ? chat->avatarHelper : nullptr;
            avatar->SetImagePath(known ? buddy->GetPicturePath() : Text());
            avatar->SetDisplayName(name);
            if (DuiLib::CAccProxy* acc = avatar->GetAccProxyObject()) {
                acc->SetAccDisplayName(name.c_str());
                acc->SetAccRole(0x2B);  // a push button
            }
            avatar->SetBkColor(GetColorForName(row.userId));
            avatar->SetUserId(buddy->GetJid());
        }
        Text shown = name;
        if (!known && byEmail) shown = buddy->GetEmail().IsEmpty() ? name : buddy->GetEmail();
        if (row.nameLabel) row.nameLabel->SetText(shown);
        if (row.externalIcon) row.externalIcon->SetVisible(service->IsExternalBuddy(buddy->GetJid()) != 0);
    } else if (!buddy) {
        if (row.openChatButton) row.openChatButton->SetEnabled(false);
        if (avatar) {
            avatar->m_nHoverMode = 0;
            avatar->m_pNotifyHandler = nullptr;
            avatar->SetImagePath(Text());
            avatar->SetDisplayName(email);
            avatar->SetBkColor(GetColorForName(row.userId));
            avatar->SetUserId(request.GetSecondPartyId());
        }
        if (row.nameLabel) row.nameLabel->SetText(email);
        if (row.externalIcon) row.externalIcon->SetVisible(true);
    }
    row.SetFixedHeight(PaddingHeight(row.headerRow) + PaddingHeight(row.requestBox) + 24);
}
