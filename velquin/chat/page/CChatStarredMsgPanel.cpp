#include "chat/page/CChatStarredMsgPanel.h"

#include <new>

#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/CLinkActionItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"
#include "list/CListUIEx.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {
constexpr int32_t kStarredViewId = 10014;
constexpr int kStarredLayout = 432;
constexpr int kTip1Text = 20375;
constexpr int kTip2Text = 20376;
constexpr int kViewMoreText = 2841;
}  // namespace

CChatStarredMsgPanel::CChatStarredMsgPanel(DuiLib::CPaintManagerUI* manager, CChatStarredMsgController* owner)
    : CPTUIViewBase(kStarredViewId), paintManager(manager), controller(owner),
      builder(new (std::nothrow) CAddMessageHandler()) {
    DuiLib::CDialogBuilder dialog;
    dialog.Create(kStarredLayout, L"xml", owner, manager, this);
    if (builder) {
        builder->paintManager = manager;
        builder->builderCallback = owner;
    }
}

CChatStarredMsgPanel::~CChatStarredMsgPanel() {
    Hook(false);
    if (controller) controller->ForgetPanel();
}

void CChatStarredMsgPanel::DoInit() {
    CContainerUI::DoInit();
    Hook(false);
    list = dynamic_cast<CListUIEx*>(FindSubControl(L"msg_list"));
    emptyState = FindSubControl(L"win_fte");
    tip1 = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"tip1"));
    tip2 = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"tip2"));
    if (tip1) tip1->SetText(LoadResString(kTip1Text));
    if (tip2) tip2->SetText(LoadResString(kTip2Text));
    Hook(true);
}

void CChatStarredMsgPanel::Hook(bool on) {
    if (!list || on == hooked) return;
    hooked = on;
    auto notify = DuiLib::MakeDelegate(this, &CChatStarredMsgPanel::OnListNotify);
    if (on)
        list->OnNotify += notify;
    else
        list->OnNotify -= notify;
}

void CChatStarredMsgPanel::ClearList() {
    entries.clear();
    if (list) {
        list->SetVisible(false);
        if (builder) builder->Clear(list);
        list->RemoveAll();
    }
    if (emptyState) emptyState->SetVisible(true);
}

void CChatStarredMsgPanel::AddStarredEntries(const StarredMessageKeySet& page, StarredMessageKeySet* missing) {
    for (const StarredMessageKey& key : page)
        if (!AddStarredItem(key) && missing) missing->insert(key);
    RefreshItemVisibility();
}

bool CChatStarredMsgPanel::AddStarredItem(const StarredMessageKey& key) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    CChatSessionService* service = GetChatSessionService();
    IHostChatSession* session = messenger ? messenger->FindSession(key.sessionId) : nullptr;
    IHostMessage* message = session ? session->GetMessageByServerTime(key.serverTime, 1) : nullptr;
    if (!message || !service) return false;
    ChatMessageItem record;
    FillChatMessageItem(service, record, message);
    Entry& entry = entries[key];
    entry.messageId = record.messageId;
    // The builder places the row by its server time among the others.
    if (!entry.row && builder && list) entry.row = builder->AddMessage(record, list, false);
    return true;
}

void CChatStarredMsgPanel::AddStarredMessage(const Text& sessionId, int64_t serverTime) {
    if (!builder) return;
    AddStarredItem(StarredMessageKey{sessionId, serverTime});
    RefreshItemVisibility();
}

void CChatStarredMsgPanel::RemoveStarredMessage(const Text& sessionId, int64_t serverTime) {
    if (!list || !builder) return;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->first.serverTime != serverTime || it->first.sessionId.CompareNoCase(sessionId) != 0) {
            ++it;
            continue;
        }
        if (it->second.row) {
            ChatMessageItem record;
            record.sessionId = it->first.sessionId;
            builder->RemoveMessage(list, it->second.messageId, record);
        }
        it = entries.erase(it);
    }
    RefreshItemVisibility();
}

void CChatStarredMsgPanel::RefreshItemVisibility() {
    CChatSessionService* service = GetChatSessionService();
    int shown = GetViewMoreItem() ? 1 : 0;
    for (auto& entry : entries) {
        entry.second.hidden = service && service->IsBuddyMarkedC(entry.first.sessionId);
        if (DuiLib::CControlUI* row = entry.second.row) {
            row->SetVisible(!entry.second.hidden);
            row->SetInternVisible(!entry.second.hidden);
        }
        if (!entry.second.hidden) ++shown;
    }
    const bool empty = shown == 0;
    if (list) list->SetVisible(!empty);
    if (emptyState) emptyState->SetVisible(empty);
}

CLinkActionItem* CChatStarredMsgPanel::GetViewMoreItem() const {
    auto* item = list ? dynamic_cast<CLinkActionItem*>(list->GetItemAt(0)) : nullptr;
    return item && item->linkKind == CLinkActionItem::kLoadMore ? item : nullptr;
}

void CChatStarredMsgPanel::AddViewMoreItem() {
    if (!list || !paintManager || !controller || GetViewMoreItem()) return;
    auto* item = new (std::nothrow) CLinkActionItem();
    if (!item) return;
    if (!list->AddAt(item, 0)) {
        delete item;
        return;
    }
    item->SetText(LoadResString(kViewMoreText));
    item->linkKind = CLinkActionItem::kLoadMore;
}

void CChatStarredMsgPanel::RemoveViewMoreItem() {
    if (CLinkActionItem* item = GetViewMoreItem()) list->Remove(item);
}

void CChatStarredMsgPanel::OnLinkAction(CLinkActionItem* item) {
    if (item && item->linkKind == CLinkActionItem::kLoadMore && controller) controller->LoadMoreStarredMessages();
}

int CChatStarredMsgPanel::SetListScale(int percent) {
    const int previous = listScale;
    listScale = percent;
    return previous;
}

void CChatStarredMsgPanel::ScrollToEndLater() {
    scrollToEndPending = 1;
    if (list) list->NeedUpdate();
}

bool CChatStarredMsgPanel::OnListNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !list || msg->pSender != list) return true;
    if (msg->sType == L"listupdated" && scrollToEndPending) {
        scrollToEndPending = 0;
        list->EndDown();
    } else if (msg->sType == L"ExtendedListScrollWheel" && static_cast<short>(HIWORD(msg->wParam)) > 0 &&
               list->GetScrollPos().cy == 0) {
        // The wheel at the top pages on, as the view-more row does.
        OnLinkAction(GetViewMoreItem());
    }
    return true;
}
