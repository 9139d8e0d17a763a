#include "chat/conversation/info/CChatMsgInfoStarredMessagesList.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "controls/AccessibilityNames.h"
#include "list/CListUIEx.h"
#include "menu/MenuSkinImage.h"
#include "strings/ResourceStrings.h"

CChatMsgInfoStarredMessagesList::CChatMsgInfoStarredMessagesList(DuiLib::CPaintManagerUI* manager,
                                                                 DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback), paintManager_(manager) {
    if (manager) {
        DuiLib::CDialogBuilder builder;
        builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager, this);
    }
    // The controller adds messages before the row joins the info list.
    FindList();
    handler_.reset(new (std::nothrow) CAddMessageHandler(manager, callback, this));
    if (!handler_) return;
    // Rows as in the starred page's right panel: newest thread time first
    // (no grouping), no unread marks, replies as rows of their own, no
    // reactions row, full-size avatars.
    handler_->SetHeaderMode(1);
    handler_->SetSortMode(2);
    handler_->SetShowMarkUnread(false);
    handler_->SetCommentList(true);
    handler_->SetBuildReactions(false);
    handler_->SetCompactCommentAvatars(false);
}

CChatMsgInfoStarredMessagesList::~CChatMsgInfoStarredMessagesList() {
    menu_.Close();
    if (list_ && hooked_) {
        list_->OnSize -= DuiLib::MakeDelegate(this, &CChatMsgInfoStarredMessagesList::OnListSize);
        list_->OnEvent -= DuiLib::MakeDelegate(this, &CChatMsgInfoStarredMessagesList::OnListEvent);
    }
    // The rows go with the list; the handler only forgets them.
    handler_.reset();
}

void CChatMsgInfoStarredMessagesList::FindList() {
    DuiLib::CPaintManagerUI* manager = GetManager() ? GetManager() : BuilderManager();
    if (list_ || !manager) return;
    list_ = dynamic_cast<CListUIEx*>(manager->FindSubControlByName(this, L"starred_messages_list"));
    if (!list_) return;
    // The list has no scroll bar of its own: the wheel goes on to the info
    // list.
    list_->EnableScrollBar(false, false);
    list_->OnSize += DuiLib::MakeDelegate(this, &CChatMsgInfoStarredMessagesList::OnListSize);
    list_->OnEvent += DuiLib::MakeDelegate(this, &CChatMsgInfoStarredMessagesList::OnListEvent);
    hooked_ = true;
}

void CChatMsgInfoStarredMessagesList::DoInit() {
    CChatMsgInfoItemBase::DoInit();
    FindList();
    if (attached_) return;  // once
    AttachListHelper();
    SkinMenu();
}

void CChatMsgInfoStarredMessagesList::AttachListHelper() {
    if (attached_ || !list_) return;
    attached_ = true;
    listHelper_.Attach(list_, Text(), &menu_);
    listHelper_.SetLinkActionSink(this);
    listHelper_.SetMenuSink(this);
    listHelper_.SetAddMessageHandler(handler_.get());
    listHelper_.SetListKind(kListHelperStarredPanel);
}

void CChatMsgInfoStarredMessagesList::SkinMenu() {
    if (!paintManager_) return;
    menu_.Init(paintManager_->GetPaintWindow(), this, MakeMenuSkinImage(L"Menu_bk_default.png"), MenuSkinImage(),
               MakeMenuSkinImage(L"MenuItem_bk_selected.png"), MakeMenuSkinImage(L"Menu_seperatorbk_default.png"),
               MakeMenuSkinImage(L"icon_extend.png"), 8, 8, 8, 8, true);
    menu_.AddImage(L"MenuItemChecked.png", 1);
    menu_.SetTextColors(0x000000, 0xFFFFFF);
    menu_.SetLeftMargin(18);
    menu_.SetIconGap(8);
    menu_.SetRightMargin(8);
}

void CChatMsgInfoStarredMessagesList::SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent,
                                                 bool init) {
    if (rejoining_ && manager && manager == GetManager()) {
        // Back in the panel it left: everything inside is set up already.
        rejoining_ = false;
        rejoined_ = true;
        DuiLib::CControlUI::SetManager(manager, parent, false);
        return;
    }
    rejoining_ = rejoined_ = false;
    if (manager) {
        paintManager_ = manager;
        listHelper_.SetPaintManager(manager);
        if (handler_) handler_->SetPaintManager(manager);
    }
    CChatMsgInfoItemBase::SetManager(manager, parent, init);
}

DuiLib::CControlUI* CChatMsgInfoStarredMessagesList::FindControl(DuiLib::FINDCONTROLPROC proc, LPVOID data,
                                                                  UINT flags) {
    if (rejoined_) {
        rejoined_ = false;
        return DuiLib::CControlUI::FindControl(proc, data, flags);
    }
    return CChatMsgInfoItemBase::FindControl(proc, data, flags);
}

void CChatMsgInfoStarredMessagesList::DoEvent(DuiLib::TEventUI& event) {
    // Clicks belong to the messages inside: the row neither selects itself
    // nor starts a selection of its own.
    if (event.Type == DuiLib::UIEVENT_BUTTONDOWN || event.Type == DuiLib::UIEVENT_BUTTONUP ||
        event.Type == DuiLib::UIEVENT_RBUTTONDOWN)
        return;
    CChatMsgInfoItemBase::DoEvent(event);
}

IMessageContextMenuSink* CChatMsgInfoStarredMessagesList::GetMessageContextMenuSink() {
    return static_cast<IMessageContextMenuSink*>(static_cast<IVoiceMessageItemSink*>(&listHelper_));
}

// Messages.

bool CChatMsgInfoStarredMessagesList::AddStarredMessage(const ChatMessageItem& record) {
    if (!handler_ || !list_) return false;
    // A message whose thread is gone or unavailable would only give a
    // placeholder.
    if (record.threadDeleted || record.threadUnavailable) return false;
    CMessageItemBase* row = handler_->AddMessage(record, list_, false);
    if (!row) return false;
    if (auto* headed = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(row)) {
        if (DuiLib::CControlUI* menu = headed->GetMenuContainer()) menu->SetVisible(false);
        headed->UpdatePostedInLabel();
    }
    if (row->GetAccProxyObject()) SetAccSuffixName(row, LoadResString(61255));
    FitHeight();
    return true;
}

void CChatMsgInfoStarredMessagesList::AddMessage(Record record) {
    if (record && AddStarredMessage(*record)) messages.push_back(std::move(record));
}

void CChatMsgInfoStarredMessagesList::ShowRecords(const std::vector<Record>& records) {
    // The records shown already, in their order: the rows and their height stand.
    if (!records.empty() && records.size() == messages.size() &&
        std::equal(records.begin(), records.end(), messages.begin(),
                   [](const Record& a, const Record& b) { return a && a.get() == b.get(); }))
        return;
    std::unordered_set<const ChatMessageItem*> wanted;
    for (const Record& record : records)
        if (record) wanted.insert(record.get());
    std::vector<int64_t> gone;
    for (const Record& record : messages)
        if (!wanted.count(record.get())) gone.push_back(record->serverTimeMs);
    fitLater_ = true;
    for (int64_t time : gone) RemoveStarredMessage(time);
    std::unordered_set<const ChatMessageItem*> shown;
    for (const Record& record : messages) shown.insert(record.get());
    for (const Record& record : records)
        if (record && !shown.count(record.get())) AddMessage(record);
    fitLater_ = false;
    FitHeight();
}

bool CChatMsgInfoStarredMessagesList::RemoveStarredMessage(int64_t serverTimeMs) {
    if (!handler_ || !list_) return false;
    bool removed = false;
    for (int i = list_->GetCount() - 1; i >= 0; --i) {
        auto* row = dynamic_cast<CMessageItemBase*>(list_->GetItemAt(i));
        if (!row || row->GetServerTimeMs() != serverTimeMs) continue;
        removed = handler_->RemoveItem(list_, row) || removed;
        i = std::min(i, list_->GetCount());
    }
    messages.erase(std::remove_if(messages.begin(), messages.end(),
                                  [serverTimeMs](const Record& r) { return r->serverTimeMs == serverTimeMs; }),
                   messages.end());
    if (removed) FitHeight();
    return removed;
}

CMessageItemBase* CChatMsgInfoStarredMessagesList::GetMessageItemAt(int index) const {
    return list_ ? dynamic_cast<CMessageItemBase*>(list_->GetItemAt(index)) : nullptr;
}

int CChatMsgInfoStarredMessagesList::GetMessageCount() const { return list_ ? list_->GetCount() : 0; }

void CChatMsgInfoStarredMessagesList::FitHeight() {
    if (!list_ || fitLater_) return;
    int height = 0;
    for (int i = 0; i < list_->GetCount(); ++i) {
        DuiLib::CControlUI* item = list_->GetItemAt(i);
        if (!item || !item->IsVisible()) continue;
        const RECT padding = item->GetPadding();
        int itemHeight = item->GetFixedHeight();
        if (itemHeight <= 0) {
            const RECT pos = list_->GetPos();
            const SIZE room = {std::max<LONG>(pos.right - pos.left, 1), 9999};
            itemHeight = DuiLib::CHighDpi::ToLogicByFactor(item->EstimateSize(room, true).cy, item->GetScaleFactor());
        }
        height += itemHeight + padding.top + padding.bottom;
    }
    const RECT inset = list_->GetInset();
    height += inset.top + inset.bottom;
    if (list_->GetFixedHeight() != height) list_->SetFixedHeight(height);
    if (GetFixedHeight() != height) SetFixedHeight(height);
}

bool CChatMsgInfoStarredMessagesList::OnListSize(void* /*param*/) {
    FitHeight();
    return true;
}

bool CChatMsgInfoStarredMessagesList::OnListEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    // A key the row took goes no further (the list would move its own
    // selection too).
    if (event && event->Type == DuiLib::UIEVENT_KEYDOWN) return !OnArrowKey(static_cast<UINT>(event->chKey));
    return true;
}

void CChatMsgInfoStarredMessagesList::CloseMenu() { menu_.Close(); }

void CChatMsgInfoStarredMessagesList::HideHoverState() { UnmarkMessage(selectedIndex_); }
