// The hover bars of the starred lists: the star toggle and the jump to the
// message in its conversation.
#include "chat/messages/list/CMessageHoverStarredMsgs.h"

#include "chat/messages/items/CMessageItemBase.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

constexpr UINT kStarredBarLayout = 796;
constexpr int kBarHeight = 23;
constexpr SIZE kBarPlace = {-1, 0};
constexpr SIZE kRightPanelPlace = {-24, 20};

int StarTip(bool starred) { return starred ? 15268 : 15267; }

}  // namespace

bool CMessageHoverStarredMsgs::InitControls(DuiLib::CPaintManagerUI* manager) {
    if (m_starOption) return true;
    if (!manager) return false;
    SetManager(manager, nullptr, false);
    DuiLib::CDialogBuilder builder;
    if (!builder.Create(kStarredBarLayout, L"XML", nullptr, manager, this)) return false;
    auto* star = dynamic_cast<DuiLib::COptionUI*>(FindSubControl(L"opt_star"));
    auto* jump = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_jump"));
    if (!star || !jump) return false;
    m_starOption = star;
    m_jumpButton = jump;
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(star), static_cast<DuiLib::CControlUI*>(jump)})
        control->OnNotify += DuiLib::MakeDelegate(this, &CMessageHoverStarredMsgs::OnButtonNotify);
    jump->SetText(LoadResString(20220).c_str());
    ApplyEllipsisTooltip(jump);
    m_barWidth = 0;
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(star), static_cast<DuiLib::CControlUI*>(jump)}) {
        const RECT padding = control->GetPadding(true);
        m_barWidth += control->GetFixedWidth(true) + padding.left + padding.right;
    }
    SetFloat(true);
    SetFixedXY(kBarPlace);
    SetFixedWidth(m_barWidth, false);
    SetFixedHeight(kBarHeight);
    return true;
}

void CMessageHoverStarredMsgs::ShowForItem(CMessageItemBase* item) {
    if (!item || !InitControls(Manager(item))) return;
    const bool newItem = item != GetItem();
    CMessageHoverOptionBase::ShowForItem(item);
    if (newItem) ReadStarState(item);
}

void CMessageHoverStarredMsgs::ReadStarState(CMessageItemBase* item) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    IHostMessage* message = service ? service->GetMessage(item->GetSessionId(), item->GetMessageId()) : nullptr;
    const bool starred = messenger && message &&
                         messenger->IsMessageStarred(item->GetSessionId(), message->GetServerTimeMs()) != 0;
    // Not a user's choice: no "selectchanged".
    m_starOption->Selected(starred, false);
    m_starOption->SetToolTip(LoadResString(StarTip(starred)).c_str());
    m_starOption->SetAttribute(L"accname", LoadResString(StarTip(starred)).c_str());
}

bool CMessageHoverStarredMsgs::HasFocusedControl() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
    return focus && (focus == m_starOption || focus == m_jumpButton);
}

bool CMessageHoverStarredMsgs::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    CMessageItemBase* item = GetItem();
    if (!msg || !msg->pSender || !item) return true;
    if (msg->sType == L"click" && msg->pSender == m_jumpButton) {
        CChatSessionService* service = GetChatSessionService();
        CChatUIManager* chat = GetChatUIManagerImpl();
        ChatMessageItem record;
        if (service && chat && service->GetMessageItem(item->GetSessionId(), item->GetMessageId(), record))
            chat->OpenSessionForMessage(record);
    } else if (msg->sType == L"selectchanged" && msg->pSender == m_starOption) {
        SetStarred(m_starOption->IsSelected());
    }
    return true;
}

void CMessageHoverStarredMsgs::SetStarred(bool starred) {
    CMessageItemBase* item = GetItem();
    if (!item) return;
    SetSessionTimeMark(item->GetSessionId(), GetChatSessionService(), item->GetMessageId(), starred ? 1 : 0);
    m_starOption->SetToolTip(LoadResString(StarTip(starred)).c_str());
    m_starOption->SetAttribute(L"accname", LoadResString(StarTip(starred)).c_str());
}

bool CMessageHoverStarredMsgsRightPanel::InitControls(DuiLib::CPaintManagerUI* manager) {
    const bool built = m_starOption != nullptr;
    if (!CMessageHoverStarredMsgs::InitControls(manager)) return false;
    if (!built) SetFixedXY(kRightPanelPlace);
    return true;
}

void CMessageHoverStarredMsgsRightPanel::ShowForItem(CMessageItemBase* item) {
    if (!item || !InitControls(Manager(item))) return;
    if (item != GetItem() || !GetParent()) {
        LeaveParent();
        SetItem(item);
        EnterContainer(item);
    }
    SetInternVisible(true);
    SetVisible(true);
    ReadStarState(item);
}

void CMessageHoverStarredMsgsRightPanel::HideForItem(CMessageItemBase* item) {
    if (item && item == GetItem()) SetVisible(false);
}
