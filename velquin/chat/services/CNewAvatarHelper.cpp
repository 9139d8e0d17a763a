#include "chat/services/CNewAvatarHelper.h"

#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "registry/PTUIAccessors.h"

namespace {

const int kCardMode = 1;
// The avatar's pushed bit: set while a mouse click is reported.
const UINT kClickBit = 0x10;

}  // namespace

Cmm::CStringT<wchar_t> CNewAvatarHelper::BuddyIdOf(CNewAvatarUI* avatar) {
    Cmm::CStringT<wchar_t> id = avatar->GetUserId();
    if (id.IsEmpty()) id = avatar->GetName().GetData();
    return id;
}

// The top window the avatar is drawn in: the card's owner.
static HWND OwnerOf(CNewAvatarUI* avatar) {
    DuiLib::CPaintManagerUI* manager = avatar->GetManager();
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    return window ? ::GetAncestor(window, GA_ROOT) : nullptr;
}

RECT CNewAvatarHelper::ScreenRectOf(CNewAvatarUI* avatar) {
    RECT rect = avatar->GetPos();
    DuiLib::CPaintManagerUI* manager = avatar->GetManager();
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    if (window) ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool CNewAvatarHelper::OnAvatarNotify(DuiLib::TNotifyUI& msg) {
    CNewAvatarUI* avatar = dynamic_cast<CNewAvatarUI*>(msg.pSender);
    CChatSessionService* service = GetChatSessionService();
    if (!avatar || !service || avatar->m_nHoverMode != kCardMode) return false;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    const Cmm::CStringT<wchar_t> id = BuddyIdOf(avatar);
    if (msg.sType == L"mouseenter") {
        if (!avatar->GetManager()) return false;
        avatar->m_bHoverCardShown = true;
        avatar->StartHoverCheck();
        container.CloseHoverProfileCard();
        container.CancelHideHoverProfileCard();
        container.ShowHoverProfileCard(id, OwnerOf(avatar), ScreenRectOf(avatar), 0, 0);
    } else if (msg.sType == L"mouseleave") {
        avatar->m_bHoverCardShown = false;
        avatar->StopHoverCheck();
        container.CancelHoverProfileCardShow();
        container.DelayHideHoverProfileCard();
    } else if (msg.sType == L"click") {
        if (!avatar->GetManager()) return false;
        if (avatar->m_uButtonState & kClickBit) {
            if (service->IsKnownBuddy(id) && !service->IsBuddyInContacts(id)) return true;
            if (IPTUIChatManager* chat = GetChatUIManager()) chat->OpenSession(id, 1);
        } else {
            container.CloseHoverProfileCard();
            container.CancelHideHoverProfileCard();
            container.ShowProfileCard(Cmm::CStringT<wchar_t>(), OwnerOf(avatar), id, ScreenRectOf(avatar), true);
        }
    }
    return false;
}

void CNewAvatarHelper::OnAvatarHoverEnd(CNewAvatarUI* avatar) {
    if (!avatar) return;
    avatar->m_bHoverCardShown = false;
    avatar->StopHoverCheck();
    CHVWndContainer::GetInstance().CloseHoverProfileCardFor(BuddyIdOf(avatar));
}
