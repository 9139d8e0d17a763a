// The hover bars of the message lists: placement in the hovered row and the
// conversation bar's buttons (react, reply in the thread, more).
#include "chat/messages/list/CMessageHoverOptionSession.h"

#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageActions.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ReactionPermissions.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

constexpr UINT kHoverBarLayout = 767;
constexpr int kBarWidth = 80;
constexpr int kBarHeight = 23;

// A message that exists, reached the server and is not restricted.
bool IsActionable(IHostMessage* message) {
    return message && !IsBackendMessageUndelivered(message) &&
           !(message->GetType() == 10 ? IsMessageUnavailable(message) : message->IsRestricted() != 0);
}

IHostMessage* MessageOf(CChatSessionService* service, CMessageItemBase* item) {
    return service && item ? service->GetMessage(item->GetSessionId(), item->GetMessageId()) : nullptr;
}

}  // namespace

CMessageHoverOptionBase::~CMessageHoverOptionBase() { LeaveParent(); }

CMessageItemBase* CMessageHoverOptionBase::GetItem() const { return m_itemLife.expired() ? nullptr : m_item; }

void CMessageHoverOptionBase::SetItem(CMessageItemBase* item) {
    m_item = item;
    m_itemLife = item ? item->GetLifeToken() : std::weak_ptr<int>();
}

void CMessageHoverOptionBase::LeaveParent() {
    auto* parent = dynamic_cast<DuiLib::CContainerUI*>(m_parentLife.expired() ? nullptr : GetParent());
    if (parent) parent->Remove(this, true);
    // A container that died with its row still names itself our parent.
    else if (GetParent()) SetManager(GetManager(), nullptr, false);
    m_parentLife.reset();
}

void CMessageHoverOptionBase::EnterContainer(DuiLib::CContainerUI* container) {
    if (!container) return;
    // The row's container must not destroy the bar with the row.
    container->SetAutoDestroy(false);
    if (container->Add(this)) m_parentLife = container->GetLifeToken();
}

void CMessageHoverOptionBase::ShowForItem(CMessageItemBase* item) {
    if (!item) return;
    if (item != GetItem() || m_parentLife.expired()) {
        LeaveParent();
        SetItem(item);
        EnterContainer(dynamic_cast<DuiLib::CContainerUI*>(item->GetMenuContainer()));
    }
    if (m_parentLife.expired()) return;
    SetInternVisible(true);
    SetVisible(true);
}

void CMessageHoverOptionBase::HideForItem(CMessageItemBase* item) {
    if (!item || item != GetItem() || m_parentLife.expired()) return;
    if (GetParent() == item->GetMenuContainer()) SetVisible(false);
}

DuiLib::CControlUI* CMessageHoverOptionBase::GetShownItem() {
    CMessageItemBase* item = GetItem();
    if (!item || !IsVisible()) return nullptr;
    return item;
}

bool CMessageHoverOptionSession::InitControls(DuiLib::CPaintManagerUI* manager) {
    if (m_moreButton) return true;
    if (!manager) return false;
    // Found by name through the manager before the bar joins any row.
    SetManager(manager, nullptr, false);
    DuiLib::CDialogBuilder builder;
    if (!builder.Create(kHoverBarLayout, L"XML", nullptr, manager, this)) return false;
    m_emojiButton = FindSubControl(L"btn_emojireaction");
    m_commentButton = FindSubControl(L"btn_comment");
    m_moreButton = FindSubControl(L"btn_more");
    if (!m_emojiButton || !m_commentButton || !m_moreButton) return false;
    const std::pair<DuiLib::CControlUI*, int> tips[] = {
        {m_emojiButton, 33352}, {m_commentButton, 33351}, {m_moreButton, 6010}};
    for (const auto& [button, tip] : tips) {
        button->OnNotify += DuiLib::MakeDelegate(this, &CMessageHoverOptionSession::OnButtonNotify);
        button->SetToolTip(LoadResString(tip).c_str());
    }
    SetFixedWidth(kBarWidth);
    SetFixedHeight(kBarHeight);
    return true;
}

void CMessageHoverOptionSession::ShowForItem(CMessageItemBase* item) {
    if (m_pickerOpen || !item) return;
    const bool newlyShown = !(item == GetItem() && IsVisible());
    if (!InitControls(manager_ ? manager_ : item->GetManager())) return;
    CMessageHoverOptionBase::ShowForItem(item);
    if (newlyShown) UpdateButtons(item);
}

void CMessageHoverOptionSession::UpdateButtons(CMessageItemBase* item) {
    CChatSessionService* service = GetChatSessionService();
    if (!GetChatDataManager() || !service || !service->GetMessenger()) return;
    const bool actionable = IsActionable(MessageOf(service, item));
    auto* thread = dynamic_cast<CMessageThreadItem*>(item->GetTopLevelItem());
    const bool rootActionable = thread && IsActionable(MessageOf(service, thread));
    m_moreButton->SetVisible(item->GetContextMenuItemCount(1) > 0);
    m_commentButton->SetVisible(thread && thread->CanComment() && rootActionable);
    m_emojiButton->SetVisible(IsEmojiReactionAllowed() && item->CanReact() &&
                              CChatSessionService::IsChatAllowed(item->GetSessionId()) && actionable);
}

void CMessageHoverOptionSession::HideForItem(CMessageItemBase* item) {
    if (!m_pickerOpen) CMessageHoverOptionBase::HideForItem(item);
}

bool CMessageHoverOptionSession::HasFocusedControl() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
    return focus && (focus == m_emojiButton || focus == m_commentButton || focus == m_moreButton);
}

bool CMessageHoverOptionSession::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !msg->pSender) return true;
    CMessageItemBase* item = GetItem();
    if (msg->sType == L"click" && msg->pSender == m_moreButton && item) {
        if (!m_moreButton->IsFocused()) m_moreButton->SetFocus();
        item->ShowContextMenu(1);
    } else if (msg->sType == L"click" && msg->pSender == m_commentButton) {
        StartThreadReply();
    }
    return true;
}

void CMessageHoverOptionSession::StartThreadReply() {
    CChatSessionService* service = GetChatSessionService();
    CMessageItemBase* item = GetItem();
    auto* thread = item ? dynamic_cast<CMessageThreadItem*>(item->GetTopLevelItem()) : nullptr;
    if (!service || !thread || thread->IsComment()) return;
    if (!item->IsComment() && thread->IsCommentInputVisible() && thread->GetShownCommentCount() == 0) {
        thread->CollapseComments();
        return;
    }
    thread->ScrollIntoView(4, false, 0);
    thread->ShowCommentInput(true);
    if (service->IsGroupSession(item->GetSessionId())) {
        Text me;
        service->GetMyJid(me);
        ChatMessageItem record;
        if (item == thread || item->GetSenderId() == me) {
            if (CChatCommentInputItem* input = thread->GetCommentInput()) input->InsertSenderMention(ChatMessageItem());
        } else if (service->GetMessageItem(item->GetSessionId(), item->GetMessageId(), record)) {
            thread->PassToCommentInput(record);
        }
    }
    if (thread->AreCommentsExpanded()) thread->ShowLastReplyableOptions();
}
