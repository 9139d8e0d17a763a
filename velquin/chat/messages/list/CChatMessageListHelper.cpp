#include "chat/messages/list/CChatMessageListHelper.h"
#include "menu/CSafeDrawMenu.h"

#include <new>

#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/CLinkActionItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/list/CMessageHoverOptionSession.h"
#include "chat/messages/renderers/CTextMsgItemEditUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"
#include "controls/CNewAvatarUI.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"

namespace {

CMessageItemBase* RowAt(DuiLib::CListUI* list, int index) {
    if (!list || index < 0 || index >= list->GetCount()) return nullptr;
    return dynamic_cast<CMessageItemBase*>(list->GetItemAt(index));
}

// Thread rows whose kinds can hold the keyboard focus inside them.
bool IsFocusableThreadKind(int kind) {
    switch (kind) {
    case kMessageItemText:
    case kMessageItemImage:
    case kMessageItemFile:
    case kMessageItemGiphy:
    case kMessageItemCodeSnippet:
    case kMessageItemAppTemplate:
    case kMessageItemNotLoadableThread: return true;
    default: return false;
    }
}

}  // namespace

CChatMessageListHelper::CChatMessageListHelper() { RegisterNotifications(); }

CChatMessageListHelper::~CChatMessageListHelper() {
    // First, so that no notification reaches a helper half torn down.
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (m_pList) m_pList->OnNotify -= DuiLib::MakeDelegate(this, &CChatMessageListHelper::OnListNotify);
    m_pHoverOptionBar.reset();
}

void CChatMessageListHelper::Attach(CListUIEx* list, const Text& sessionId, CSafeDrawMenu* menu) {
    m_pList = list;
    m_sessionId = sessionId;
    m_pContextMenu = menu;
    if (list) list->OnNotify += DuiLib::MakeDelegate(this, &CChatMessageListHelper::OnListNotify);
    CreateHoverOptionBar();
}

void CChatMessageListHelper::SetPaintManager(DuiLib::CPaintManagerUI* manager) { m_pPaintManager = manager; }

CMessageHoverOptionBase* CChatMessageListHelper::CreateHoverOptionBar() {
    m_pHoverOptionBar.reset(new (std::nothrow) CMessageHoverOptionSession(m_pPaintManager));
    return m_pHoverOptionBar.get();
}

void CChatMessageListHelper::RefreshThreadItem(const Text& sessionId, const Text& messageId, bool force) {
    if (!m_pAddMessageHandler) return;
    auto* thread = dynamic_cast<CMessageThreadItem*>(m_pAddMessageHandler->FindItem(sessionId, messageId, HandlerList()));
    if (!thread) return;
    thread->EnsureCommentsOpen();
    if (force || thread->GetShownCommentCount() == 0) thread->LoadLatestPage(0, 0);
    thread->UpdateRepliesBar();
}

DuiLib::CListUI* CChatMessageListHelper::HandlerList() { return m_pList; }

bool CChatMessageListHelper::SessionMatches(const Text& sessionId) const {
    return m_sessionId.IsEmpty() || !(m_sessionId != sessionId);
}

bool CChatMessageListHelper::SessionMatchesNoCase(const Text& sessionId) const {
    return m_sessionId.IsEmpty() || m_sessionId.CompareNoCase(sessionId) == 0;
}

CMessageItemBase* CChatMessageListHelper::FindMessageItem(const Text& messageId) {
    if (messageId.IsEmpty() || !m_pList || m_pList->GetCount() == 0 || !m_pAddMessageHandler) return nullptr;
    return m_pAddMessageHandler->FindItem(m_sessionId, messageId, m_pList);
}

void CChatMessageListHelper::CollectMessageItems(std::vector<CMessageItemBase*>& out) {
    if (!m_pList || m_pList->GetCount() == 0) return;
    int first = 0, last = 0;
    m_pList->GetVisibleRange(first, last);
    CollectRows(first, last, out);
}

void CChatMessageListHelper::CollectAllMessageItems(std::vector<CMessageItemBase*>& out) {
    if (!m_pList || m_pList->GetCount() == 0) return;
    CollectRows(0, m_pList->GetCount() - 1, out);
}

// The rows from `first` to `last`, each followed by those comments of its
// thread that are in view.
void CChatMessageListHelper::CollectRows(int first, int last, std::vector<CMessageItemBase*>& out) {
    for (int i = first; i <= last; ++i) {
        CMessageItemBase* row = RowAt(m_pList, i);
        if (!row) continue;
        out.push_back(row);
        auto* thread = dynamic_cast<CMessageThreadItem*>(row);
        for (int c = 0, n = thread ? thread->GetShownCommentCount() : 0; c < n; ++c) {
            CMessageItemBase* comment = thread->GetCommentItemAt(c);
            if (comment && comment->IsInViewport()) out.push_back(comment);
        }
    }
}

bool CChatMessageListHelper::QueryOwnerState() { return m_pHoverOptionBar && m_pHoverOptionBar->HasFocusedControl(); }

CMessageItemBase* CChatMessageListHelper::MoveFocusAfter(int index) {
    if (!m_pList) return nullptr;
    for (int i = index + 1; i < m_pList->GetCount(); ++i) {
        auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(m_pList->GetItemAt(i));
        if (row && row->GetAvatar() && row->GetAvatar()->IsVisible()) return row;
    }
    return nullptr;
}

void CChatMessageListHelper::HandleListKey(UINT key) {
    if (!m_pList || (key != VK_UP && key != VK_DOWN)) return;
    const int count = m_pList->GetCount();
    int current = m_pList->GetCurSel();
    if (m_keyFocusNextFocusable) {
        CMessageItemBase* next = MoveFocusAfter(current);
        auto* thread = dynamic_cast<CMessageThreadItem*>(next);
        if (thread && thread->IsAvatarFocused() && m_pList->GetItemIndex(next) >= 0) current = m_pList->GetItemIndex(next);
    }
    // A thread row takes the key first for its replies, unless the focus is
    // on its avatar or on the hover bar shown over it.
    if (auto* thread = dynamic_cast<CMessageThreadItem*>(RowAt(m_pList, current))) {
        const bool barOverIt = m_pHoverOptionBar && m_pHoverOptionBar->HasFocusedControl() &&
                               m_pHoverOptionBar->GetShownItem() == thread;
        bool moved = false;
        if (!thread->IsAvatarFocused() && !barOverIt && thread->HandleAreaKey(key, moved)) return;
    }
    int target = key == VK_UP ? current - 1 : current + 1;
    if (key == VK_UP && target < 0) target = 0;
    if (key == VK_DOWN && target > count - 1) target = count - 1;
    if (target < 0) return;
    m_pList->SelectItemEx(target, false, true, true);
    if (auto* row = dynamic_cast<CMessageThreadItem*>(m_pList->GetItemAt(target))) row->HoverItem(true);
    if (target != current) {
        if (auto* row = dynamic_cast<CMessageThreadItem*>(RowAt(m_pList, current))) row->HoverItem(false);
    }
    m_keyFocusNextFocusable = false;
}

bool CChatMessageListHelper::CanFocusSelectedItem() {
    if (!m_pList) return false;
    const int selected = m_pList->GetCurSel();
    auto* thread = dynamic_cast<CMessageThreadItem*>(RowAt(m_pList, selected));
    if (!RowAt(m_pList, selected)) return false;
    if (thread && (thread->IsAvatarFocused() || thread->HasFocusWithin())) {
        m_keyFocusNextFocusable = false;
        return true;
    }
    auto* next = dynamic_cast<CMessageThreadItem*>(MoveFocusAfter(selected));
    if (next && next->IsAvatarFocused()) {
        m_keyFocusNextFocusable = true;
        return true;
    }
    return false;
}

bool CChatMessageListHelper::IsFocusInSelectedItem() {
    if (!m_pList) return false;
    auto* thread = dynamic_cast<CMessageThreadItem*>(RowAt(m_pList, m_pList->GetCurSel()));
    return thread && IsFocusableThreadKind(thread->GetItemKind()) && thread->HasFocusWithin();
}

bool CChatMessageListHelper::IsEditingTextFocused() {
    // The row whose edit the menu began may have left the list since: it is
    // reached only through the editor that holds the focus, and compared.
    DuiLib::CPaintManagerUI* manager = m_pPaintManager ? m_pPaintManager : (m_pList ? m_pList->GetManager() : nullptr);
    if (!m_pEditingTextItem || !manager) return false;
    for (DuiLib::CControlUI* c = manager->GetFocus(); c; c = c->GetParent()) {
        auto* editor = dynamic_cast<CTextMsgItemEditUI*>(c);
        if (!editor) continue;
        CTextMsgItemUI* row = editor->GetOwner();
        return row && row == m_pEditingTextItem && row->GetItemKind() == kMessageItemText &&
               row->IsInlineEditorFocused();
    }
    return false;
}

bool CChatMessageListHelper::IsLinkActionItemFocused() {
    if (!m_pList || m_pList->GetCount() == 0) return false;
    auto* link = dynamic_cast<CLinkActionItem*>(m_pList->GetItemAt(0));
    DuiLib::CPaintManagerUI* manager = link ? link->GetManager() : nullptr;
    DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
    return focus && (focus == link || focus->GetParent() == link);
}

void CChatMessageListHelper::RebuildAppTemplateItems() {
    CChatSessionService* service = GetChatSessionService();
    if (!m_pAddMessageHandler || !service || !m_pList) return;
    std::vector<CMessageItemBase*> rows;
    for (int i = 0; i < m_pList->GetCount(); ++i) {
        CMessageItemBase* row = RowAt(m_pList, i);
        if (row && row->GetItemKind() == kMessageItemAppTemplate) rows.push_back(row);
    }
    for (CMessageItemBase* row : rows) {
        ChatMessageItem record;
        if (!service->GetMessageItem(m_sessionId, row->GetMessageId(), record)) continue;
        record.sessionId = m_sessionId;
        if (m_pAddMessageHandler->RemoveItem(m_pList, row)) m_pAddMessageHandler->AddMessage(record, m_pList, false);
    }
}

bool CChatMessageListHelper::OnListNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!m_pPaintManager || !msg) return false;
    if (msg->sType == L"menu") return ShowListMenu();
    if (msg->sType == L"itemselect") {
        if (!m_pList) return false;
        if (auto* old = dynamic_cast<CMessageThreadItem*>(RowAt(m_pList, static_cast<int>(msg->lParam))))
            old->SetKeyboardNavigable(false);
        DuiLib::CControlUI* row = m_pList->GetItemAt(static_cast<int>(msg->wParam));
        if (row && !dynamic_cast<CLinkActionItem*>(row)) {
            // The focus moves one message turn later, never inside the
            // selection's own notification.
            m_pPaintManager->SendNotify(m_pList, L"asyncop_list_item_focus", reinterpret_cast<WPARAM>(row), 0, true);
        }
        if (auto* thread = dynamic_cast<CMessageThreadItem*>(row)) thread->SetKeyboardNavigable(true);
        return true;
    }
    // The list's own notices come to its delegate: a window-wide notifier
    // per conversation would make every notice of the window visit them all.
    if (msg->sType == kFileActionNotice && msg->pSender == m_pList) RunFileAction();
    if (msg->sType == L"asyncop_list_item_focus" && msg->pSender == m_pList) {
        auto* row = reinterpret_cast<DuiLib::CControlUI*>(msg->wParam);
        // The row may have left the list during the message turn.
        if (row && m_pList->GetItemIndex(row) >= 0) row->SetFocus();
    }
    return true;
}
