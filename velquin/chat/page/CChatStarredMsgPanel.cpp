#include "chat/page/CChatStarredMsgPanel.h"

#include <algorithm>
#include <new>

#include "Cmm/CmmConvert.h"

#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/CLinkActionItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/IPTUIChatDataManager.h"
#include "chat/services/LinkDetection.h"
#include "list/CListUIEx.h"
#include "mainframe/main/MainFrameOpenFile.h"
#include "menu/MenuSkinImage.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "richedit/TextLinkInfo.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {
constexpr int32_t kStarredViewId = 10014;
constexpr int kStarredLayout = 432;
constexpr int kTip1Text = 20375;
constexpr int kTip2Text = 20376;
constexpr int kViewMoreText = 2841;
constexpr int kLeastHoverBarRoom = 75;

// Compared by address only: nothing is read through the value looked for.
DuiLib::CControlUI* CALLBACK SameControl(DuiLib::CControlUI* control, LPVOID wanted) {
    return static_cast<LPVOID>(control) == wanted ? control : nullptr;
}
}  // namespace

CChatStarredMsgPanel::CChatStarredMsgPanel(DuiLib::CPaintManagerUI* manager, CChatStarredMsgController* owner)
    : CPTUIViewBase(kStarredViewId), paintManager(manager), controller(owner) {
    DuiLib::CDialogBuilder dialog;
    dialog.Create(kStarredLayout, L"xml", owner, manager, this);
    if (manager) manager->AddMessageFilter(this);
    builder.reset(new (std::nothrow) CAddMessageHandler(manager, owner, this));
}

CChatStarredMsgPanel::~CChatStarredMsgPanel() {
    menu.Close();
    Hook(false);
    if (controller) controller->ForgetPanel();
    if (paintManager) paintManager->RemoveMessageFilter(this);
    builder.reset();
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
    ConfigureBuilder();
    AttachListHelper();
}

void CChatStarredMsgPanel::ConfigureBuilder() {
    if (!builder) return;
    // A starred list: its own item context, rows by server time, no
    // grouping, no unread marks, replies as rows of their own; no reactions
    // row, full-size avatars, the external badge hidden. No date dividers.
    builder->SetHeaderMode(2);
    builder->SetSortMode(1);
    builder->SetGroupingEnabled(false);
    builder->SetShowMarkUnread(false);
    builder->SetCommentList(true);
    builder->SetBuildReactions(false);
    builder->SetCompactCommentAvatars(false);
    builder->SetHideExternalBadge(1);
}

void CChatStarredMsgPanel::AttachListHelper() {
    if (helperAttached || !list) return;
    helperAttached = true;
    listHelper.Attach(list, Text(), &menu);
    listHelper.SetPaintManager(paintManager);
    listHelper.SetLinkActionSink(this);
    listHelper.SetMenuSink(this);
    listHelper.SetAddMessageHandler(builder.get());
    listHelper.SetListKind(kListHelperStarredPage);
    HWND window = paintManager ? paintManager->GetPaintWindow() : nullptr;
    menu.Init(window, this, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
              MenuSkinImage(L"MenuItem_bk_selected.png", 1, 0, 4, 0, 4),
              MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MakeMenuSkinImage(L"icon_extend.png"), 9, 8, 9, 8,
              true);
    menu.AddImage(L"MenuItemChecked.png", 1);
}

IMessageContextMenuSink* CChatStarredMsgPanel::GetMessageContextMenuSink() {
    return static_cast<IMessageContextMenuSink*>(static_cast<IVoiceMessageItemSink*>(&listHelper));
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
    if (!message || !service || !builder) return false;
    auto listed = entries.find(key);
    if (listed != entries.end() && listed->second.row) return true;
    ChatMessageItem record;
    FillChatMessageItem(service, record, message);
    // A message whose thread is gone would only give a placeholder row.
    if (record.threadDeleted || record.threadUnavailable) return false;
    Entry& entry = entries[key];
    entry.messageId = record.messageId;
    // The builder places the row by its server time among the others. A
    // message of a kind the list has no row for yet stays listed here
    // without one: it is held locally, so fetching it would change nothing.
    if (!list) return true;
    CMessageItemBase* row = builder->AddMessage(record, list, false);
    entry.row = row;
    // The list shows no comments: a reply or a thread root says so under
    // its body.
    if (auto* headed = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(row)) {
        ReserveHoverBarRoom(headed);
        headed->UpdatePostedInLabel();
    }
    return true;
}

void CChatStarredMsgPanel::ReserveHoverBarRoom(CMessageItemBase* row) {
    DuiLib::CControlUI* room = row->GetMenuContainer();
    if (!room) return;
    CMessageHoverStarredMsgs* bar = listHelper.GetStarredHoverBar();
    int width = bar ? bar->GetWidth() : 0;
    const bool known = width > 0;
    if (!known && bar) {
        listHelper.OnItemHoverEnter(row);
        width = bar->GetWidth();
        listHelper.OnItemHoverLeave(row);
    }
    int logical = DuiLib::CHighDpi::ToLogicByFactor(width, room->GetScaleFactor());
    if (!known) logical = std::max(logical, kLeastHoverBarRoom);
    room->SetFixedWidth(logical);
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
    return item && item->m_linkKind == CLinkActionItem::kLoadMore ? item : nullptr;
}

void CChatStarredMsgPanel::AddViewMoreItem() {
    if (!list || !paintManager || !controller || GetViewMoreItem()) return;
    auto* item = new (std::nothrow) CLinkActionItem(controller, paintManager, this);
    if (!item) return;
    if (!list->AddAt(item, 0)) {
        delete item;
        return;
    }
    item->SetText(LoadResString(kViewMoreText));
    item->m_linkKind = CLinkActionItem::kLoadMore;
    item->SetTimes(0, 1);  // before every message
}

void CChatStarredMsgPanel::RemoveViewMoreItem() {
    if (CLinkActionItem* item = GetViewMoreItem()) list->Remove(item);
}

void CChatStarredMsgPanel::OnLinkActionClicked(CLinkActionItem* item) {
    if (item && item->m_linkKind == CLinkActionItem::kLoadMore && controller) controller->LoadMoreStarredMessages();
}

int CChatStarredMsgPanel::SetListScale(int percent) {
    const int previous = GetListScale();
    if (list) list->SetCustomScaleFactor(percent > 0 ? static_cast<UINT>(percent) : 0);
    return previous;
}

int CChatStarredMsgPanel::GetListScale() const { return list ? static_cast<int>(list->GetCustomScaleFactor()) : 0; }

void CChatStarredMsgPanel::RefreshTextItems() {
    if (!list) return;
    auto refresh = [](DuiLib::CControlUI* row) {
        if (auto* text = dynamic_cast<CTextMsgItemUI*>(row)) {
            if (text->GetRenderInputs().empty()) return;
            text->UpdateSelfMention();
            text->UpdateBubbleBackground();
        }
    };
    for (int i = 0; i < list->GetCount(); ++i) {
        DuiLib::CControlUI* row = list->GetItemAt(i);
        refresh(row);
        if (auto* thread = dynamic_cast<CMessageThreadItem*>(row))
            for (int c = 0; c < thread->GetShownCommentCount(); ++c) refresh(thread->GetCommentItemAt(c));
    }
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
    } else if (msg->sType == L"ExtendedListScrollWheel" && msg->wParam == SB_LINEUP &&
               list->GetScrollPos().cy == 0) {
        // The wheel turned up at the top uses the view-more row's link.
        if (CLinkActionItem* more = GetViewMoreItem()) more->ClickLink();
    }
    return true;
}

LRESULT CChatStarredMsgPanel::MessageHandler(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    if (message == WM_TEXTLINK_CLICKED) {
        // Any program may post this message: the value is used only when it
        // is one of this list's own controls.
        if (DuiLib::CControlUI* control = FindListControl(wParam)) OnMessageLinkClicked(control);
        return 0;
    }
    if (message != WM_KEYDOWN || !list || !paintManager) return 0;
    if ((wParam == VK_UP || wParam == VK_DOWN) && IsNativeVisible()) {
        if (listHelper.QueryOwnerState() || listHelper.IsFocusInSelectedItem() || listHelper.CanFocusSelectedItem() ||
            listHelper.IsLinkActionItemFocused()) {
            listHelper.HandleListKey(static_cast<UINT>(wParam));
            handled = true;
        }
    } else if (wParam == 'C' && (::GetKeyState(VK_CONTROL) & 0x8000)) {
        // Copying chat content may be forbidden: the list's own Ctrl+C then
        // never runs.
        IPTUIChatDataManager* data = GetChatSubManager3();
        if (data && !data->IsMessengerFeatureE() && paintManager->GetFocus() == list) handled = true;
    }
    return 0;
}

DuiLib::CControlUI* CChatStarredMsgPanel::FindListControl(WPARAM value) const {
    if (!list || !value) return nullptr;
    return list->FindControl(&SameControl, reinterpret_cast<LPVOID>(value), UIFIND_ALL);
}

void CChatStarredMsgPanel::OnMessageLinkClicked(DuiLib::CControlUI* control) {
    CChatSessionService* service = GetChatSessionService();
    auto* text = dynamic_cast<DuiLib::CRichEditUI*>(control);
    if (!paintManager || !service || !text) return;
    const Text link = text->GetLinkAddress();
    long selectionStart = 0, selectionEnd = 0;
    text->GetSel(selectionStart, selectionEnd);
    if (selectionStart == selectionEnd && service->AcceptsMessageLink(link)) {
        text->PostLinkAction();
        return;
    }
    if (IsValidEmailAddress(link)) {
        if (!GetHostAppAPIFromUI()) return;
        Text address = Cmm::A2W(Cmm::A2URL(Cmm::W2UTF8(link)));
        address.Replace(L"+", L"%20");
        auto* record = new (std::nothrow) MainFrameOpenFileRecord;
        if (!record) return;
        record->text.Format(L"mailto:%s", address.c_str());
        // The window opens it and frees it; without one it is freed here.
        PostOpenFileRequest(paintManager->GetPaintWindow(), record, 0);
        return;
    }
    if (FindPhoneNumbers(link, nullptr, nullptr, nullptr)) {
        if (list) list->SelectItem(-1);
        paintManager->SendNotify(control, DUI_MSGTYPE_MENU);
    }
}
