// The hover bars of the message lists: placement in the hovered row and the
// conversation bar's buttons (react, reply in the thread, more).
#include "chat/messages/list/CMessageHoverOptionSession.h"

#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/ChatWindowHelpers.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageActions.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ReactionPermissions.h"
#include "list/CListUIEx.h"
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

CMessageHoverOptionBase::~CMessageHoverOptionBase() {
    // A container that still stands is left (its manager stands with it,
    // even while that manager takes its window's tree down).
    LeaveParent();
    // The window went first: nothing of its manager may be reached any more.
    if (m_managerLife.expired()) DuiLib::CContainerUI::SetManager(nullptr, nullptr, false);
}

void CMessageHoverOptionBase::SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init) {
    DuiLib::CContainerUI::SetManager(manager, parent, init);
    m_managerLife = manager ? manager->GetLifeToken() : std::weak_ptr<int>();
}

CMessageItemBase* CMessageHoverOptionBase::GetItem() const { return m_itemLife.expired() ? nullptr : m_item; }

void CMessageHoverOptionBase::SetItem(CMessageItemBase* item) {
    m_item = item;
    m_itemLife = item ? item->GetLifeToken() : std::weak_ptr<int>();
}

void CMessageHoverOptionBase::LeaveParent() {
    auto* parent = dynamic_cast<DuiLib::CContainerUI*>(m_parentLife.expired() ? nullptr : GetParent());
    if (parent) parent->Remove(this, true);
    // A container that died with its row still names itself our parent.
    else if (GetParent()) DuiLib::CContainerUI::SetManager(m_managerLife.expired() ? nullptr : GetManager(), nullptr, false);
    m_parentLife.reset();
}

void CMessageHoverOptionBase::EnterContainer(DuiLib::CContainerUI* container) {
    if (!container) return;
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

DuiLib::CPaintManagerUI* CMessageHoverOptionBase::Manager(CMessageItemBase* item) const {
    return manager_ ? manager_ : item->GetManager();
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
    // Screen readers hear "more" as the menu it opens.
    m_moreButton->SetAttribute(L"accname", LoadResString(15271).c_str());
    SetReactionButton(m_emojiButton);
    SetFixedWidth(kBarWidth);
    SetFixedHeight(kBarHeight);
    return true;
}

void CMessageHoverOptionSession::ShowForItem(CMessageItemBase* item) {
    if (m_pickerOpen || !item) return;
    const bool newlyShown = !(item == GetItem() && IsVisible());
    if (!InitControls(Manager(item))) return;
    CMessageHoverOptionBase::ShowForItem(item);
    if (newlyShown) UpdateButtons(item);
}

bool CMessageHoverOptionSession::OffersMenu(CMessageItemBase* item) { return item->GetContextMenuItemCount(1) > 0; }

bool CMessageHoverOptionSession::OffersReaction(CMessageItemBase* item, bool actionable) {
    return actionable && IsEmojiReactionAllowed() && item->CanReact() &&
           CChatSessionService::IsChatAllowed(item->GetSessionId());
}

void CMessageHoverOptionSession::UpdateButtons(CMessageItemBase* item) {
    CChatSessionService* service = GetChatSessionService();
    CChatDataManager* data = GetChatDataManager();
    if (!data || !service || !service->GetMessenger()) return;
    const bool actionable = IsActionable(MessageOf(service, item));
    auto* thread = dynamic_cast<CMessageThreadItem*>(item->GetTopLevelItem());
    const bool rootActionable = thread && IsActionable(MessageOf(service, thread));
    m_moreButton->SetVisible(OffersMenu(item));
    m_commentButton->SetVisible(!data->IsThreadReplyDisabled() && thread && thread->CanComment() && rootActionable);
    m_emojiButton->SetVisible(OffersReaction(item, actionable));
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
    } else if (msg->sType == L"setfocus" && item && (msg->pSender == m_emojiButton || msg->pSender == m_moreButton)) {
        // A button reached with the keyboard is scrolled into the list's view.
        if (CListUIEx* list = item->GetMainList()) list->ScrollControlIntoView(this, 6, true, 0);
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

// ---- the pickers opened from the react button --------------------------------------------

void CMessageHoverOptionSession::OnReactionSelected(const Text& emoji) {
    if (auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(GetItem())) row->ToggleReaction(emoji);
    ShowReactionWindow(false);
}

void CMessageHoverOptionSession::OnReactionWindowClosed() {
    CEmojiReactionButtonHelper::OnReactionWindowClosed();
    m_pickerOpen = 0;
}

int CMessageHoverOptionSession::IsReactionChosen(const Text& emoji) {
    auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(GetItem());
    return row ? row->GetReactionManager().IsReactionChosen(emoji) : 0;
}

void CMessageHoverOptionSession::OnReactionWindowShown() { m_pickerOpen = 1; }

void CMessageHoverOptionSession::OnEmojiSelected(IEmojiItem* emoji) {
    auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(GetItem());
    if (row && emoji) row->ToggleReaction(emoji->GetEmojiText());
    ShowEmojiPicker(false);
}

void CMessageHoverOptionSession::OnEmojiPickerClosed() {
    CEmojiReactionButtonHelper::OnEmojiPickerClosed();
    m_pickerOpen = 0;
}

void CMessageHoverOptionSession::GetSessionId(Text& out) {
    CMessageItemBase* item = GetItem();
    out = item ? item->GetSessionId() : Text();
}

void CMessageHoverOptionSession::OnEmojiPickerShown() { m_pickerOpen = 1; }

// ---- the last replyable thread's bar ------------------------------------------------------

CMessageLastReplyableItemOptions::CMessageLastReplyableItemOptions(DuiLib::CPaintManagerUI* manager)
    : CMessageHoverOptionSession(manager) {
    SetPadding(RECT{0, 0, 3, 0});
}

void CMessageLastReplyableItemOptions::ShowForItem(CMessageItemBase* item) {
    CChatSessionService* service = GetChatSessionService();
    CChatDataManager* data = GetChatDataManager();
    if (!item || !data || !service || !service->GetMessenger()) return;
    IHostMessage* message = MessageOf(service, item);
    const bool actionable = IsActionable(message);
    if (item->GetTopLevelItem() != item || !InitControls(Manager(item))) return;
    AttachToThreadItem(item);
    auto* thread = dynamic_cast<CMessageThreadItem*>(item);
    m_moreButton->SetVisible(OffersMenu(item) && !(message && IsBackendMessageUndelivered(message)));
    m_commentButton->SetVisible(!data->IsThreadReplyDisabled() && thread && thread->CanComment() &&
                                !thread->HasThreadReplies() && actionable);
    m_emojiButton->SetVisible(OffersReaction(item, actionable));
    int width = Scale(6);
    bool any = false;
    for (DuiLib::CControlUI* button : {m_commentButton, m_emojiButton, m_moreButton}) {
        if (!button->IsOwnVisible()) continue;  // the bar itself may be hidden
        width += GetControlOuterWidth(button);
        any = true;
    }
    SetFixedWidth(width, false);
    offers_ = any;
    ShowWhenWanted();
    item->RecalcHeight();
}

void CMessageLastReplyableItemOptions::AttachToThreadItem(CMessageItemBase* item) {
    if (item != GetItem()) {
        LeaveParent();
        SetItem(nullptr);
        hovered_ = false;
        if (auto* thread = dynamic_cast<CMessageThreadItem*>(item)) {
            SetItem(thread);
            EnterContainer(thread->GetRepliesBar());
        }
    }
    SetInternVisible(true);
}

void CMessageLastReplyableItemOptions::SetItemHovered(CMessageItemBase* item, bool hovered) {
    if (!item || item != GetItem()) return;
    hovered_ = hovered;
    ShowWhenWanted();
}

void CMessageLastReplyableItemOptions::ShowWhenWanted() {
    SetVisible(offers_ && (hovered_ || HasFocusedControl() || IsPickerOpen()));
}

CMessageLastReplyableItemOptions* CMessageLastReplyableItemOptions::Of(CMessageItemBase* row) {
    auto* thread = dynamic_cast<CMessageThreadItem*>(row);
    auto* bar = thread ? dynamic_cast<DuiLib::CContainerUI*>(thread->GetRepliesBar()) : nullptr;
    for (int i = 0; bar && i < bar->GetCount(); ++i) {
        auto* options = dynamic_cast<CMessageLastReplyableItemOptions*>(bar->GetItemAt(i));
        if (options && options->GetItem() == row) return options;
    }
    return nullptr;
}
