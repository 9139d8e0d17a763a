#include "chat/conversation/info/CChatMsgInfoPanel.h"

#include <algorithm>
#include <cwchar>

#include "ListScrollCode.h"
#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/page/CFileShareChannelMenu.h"
#include "menus/CSessionMenuHelper.h"
#include "notification/ThreadTimers.h"
#include "strings/ResourceStrings.h"

namespace {

const int32_t kInfoPanelViewId = 10017;
const UINT kPanelLayout = 359;
const int kPrivateChannelTip = 20401;
const int kCloseButtonName = 61256;
const DWORD kSeparatorHidden = 0xFFFFFFFF;
const DWORD kSeparatorShown = 0xFFEBEEF4;

bool IsHeader(CChatMsgInfoItemBase* row) {
    return row && row->GetItemKind() == kInfoRowHeader && dynamic_cast<CChatMsgInfoClassifiedTagItem*>(row);
}

// Whether a media row shows the file of `fileId` (or `secondId`).
bool ShowsFile(const CChatMsgInfoSharedMediaItem& item, const Cmm::CStringT<wchar_t>& fileId,
               const Cmm::CStringT<wchar_t>& secondId) {
    if (item.GetFileId().IsEmpty()) return false;
    // The second id may also be one of the row's requests (a transfer's).
    return (!fileId.IsEmpty() && item.GetFileId().CompareNoCase(fileId) == 0) ||
           (!secondId.IsEmpty() && (item.GetFileId().CompareNoCase(secondId) == 0 || item.ContainsText(secondId)));
}

// The first row of `kind` in `section` as a T; the scan ends past the
// section (sections stand in ascending order).
template <class T>
T* FindContentRow(const CChatMsgInfoPanel& panel, int section, int kind) {
    for (int i = 0; i < panel.GetItemCount(); ++i) {
        CChatMsgInfoItemBase* row = panel.RowAt(i);
        if (!row) continue;
        if (row->GetSection() > section) break;
        if (row->GetSection() == section && row->GetItemKind() == kind)
            if (auto* found = dynamic_cast<T*>(row)) return found;
    }
    return nullptr;
}

}  // namespace

CChatMsgInfoPanel::CChatMsgInfoPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kInfoPanelViewId), paintManager_(manager), callback_(callback) {
    // The panel's controls join the manager as they are built, so the rows
    // the controller adds before the panel is placed are live rows already.
    if (manager) CContainerUI::SetManager(manager, nullptr, false);
    DuiLib::CDialogBuilder builder;
    builder.Create(kPanelLayout, L"XML", callback, manager, this);
    FindControls();
    if (manager) manager->AddMessageFilter(this);
}

CChatMsgInfoPanel::~CChatMsgInfoPanel() {
    if (paintManager_) paintManager_->RemoveMessageFilter(this);
    KillTimerOf(highlightTimer_);
    // The view tree may destroy the panel before its controller: the
    // controller must not reach it after this.
    if (auto* controller = dynamic_cast<CChatMsgInfoController*>(GetController())) controller->OnPanelDestroyed(this);
    if (subscribed_) {
        for (DuiLib::CControlUI* control :
             {privateChannelIcon_, static_cast<DuiLib::CControlUI*>(closeButton_),
              list_ ? static_cast<DuiLib::CControlUI*>(list_->GetVerticalScrollBar()) : nullptr,
              static_cast<DuiLib::CControlUI*>(list_)})
            if (control) control->OnNotify -= DuiLib::MakeDelegate(this, &CChatMsgInfoPanel::OnControlNotify);
    }
}

void CChatMsgInfoPanel::FindControls() {
    privateChannelIcon_ = FindSubControl(L"icon_private_channel_tag");
    headerLabel_ = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"label_header_info"));
    closeButton_ = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_close"));
    bottomLine_ = FindSubControl(L"ctrl_bottom_line");
    list_ = dynamic_cast<DuiLib::CListUI*>(FindSubControl(L"list_chat_msg_info"));
}

void CChatMsgInfoPanel::DoInit() {
    CContainerUI::DoInit();
    if (initialised_) return;
    initialised_ = true;
    infoEventHandler_ = dynamic_cast<CChatMsgInfoPanelEventHandler*>(GetEventHandler());
    infoDataSource_ = dynamic_cast<CChatMsgInfoPanelDataSource*>(GetDataSource());
    FindControls();
    if (privateChannelIcon_) privateChannelIcon_->SetToolTip(LoadResString(kPrivateChannelTip).c_str());
    subscribed_ = true;
    for (DuiLib::CControlUI* control : {privateChannelIcon_, static_cast<DuiLib::CControlUI*>(closeButton_)})
        if (control) control->OnNotify += DuiLib::MakeDelegate(this, &CChatMsgInfoPanel::OnControlNotify);
    if (list_ && list_->GetVerticalScrollBar()) {
        list_->GetVerticalScrollBar()->OnNotify += DuiLib::MakeDelegate(this, &CChatMsgInfoPanel::OnControlNotify);
        list_->OnNotify += DuiLib::MakeDelegate(this, &CChatMsgInfoPanel::OnControlNotify);
    }
}

void CChatMsgInfoPanel::SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init) {
    if (manager != paintManager_) {
        if (paintManager_) paintManager_->RemoveMessageFilter(this);
        if (manager) manager->AddMessageFilter(this);
        paintManager_ = manager;
    }
    CContainerUI::SetManager(manager, parent, init);
    if (auto* controller = dynamic_cast<CChatMsgInfoController*>(GetController()))
        if (manager) controller->SetPaintManager(manager);
}

void CChatMsgInfoPanel::SetHeaderText(const Text& text) {
    headerText_ = text;
    if (headerLabel_) headerLabel_->SetText(text.c_str());
}

void CChatMsgInfoPanel::SetPrivateTagVisible(bool visible) {
    privateTag_ = visible;
    if (privateChannelIcon_) privateChannelIcon_->SetVisible(visible);
}

// Notifications of the panel's own controls.

bool CChatMsgInfoPanel::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !msg->pSender) return true;
    if (msg->sType == DUI_MSGTYPE_CLICK && msg->pSender == closeButton_) {
        if (infoEventHandler_) infoEventHandler_->CloseInfoPanel();
    } else if (msg->sType == L"listscroll" && list_ && msg->pSender == list_->GetVerticalScrollBar()) {
        if (msg->pSender->IsVisible()) OnListScrolled(msg->wParam);
    } else if (msg->sType == L"listupdated" && msg->pSender == list_) {
        DuiLib::CScrollBarUI* bar = list_->GetVerticalScrollBar();
        if (bar && !bar->IsVisible() && bottomLine_) bottomLine_->SetBkColor(kSeparatorHidden);
    } else if (msg->sType == DUI_MSGTYPE_ITEMSELECT && msg->pSender == list_) {
        OnItemSelected(static_cast<int>(msg->wParam), static_cast<int>(msg->lParam));
    } else if (msg->sType == L"query_acc_name" && msg->pSender == closeButton_) {
        AnswerCloseButtonName(*msg);
    }
    return true;
}

void CChatMsgInfoPanel::OnListScrolled(WPARAM code) {
    // At the top nothing lies under the header: the line goes white.
    if (bottomLine_) bottomLine_->SetBkColor(code == DuiLib::kListScrolledToTop ? kSeparatorHidden : kSeparatorShown);
    // Popups that belong to the rows close as they move away.
    if (CFileShareChannelMenu* menu = CFileShareChannelMenu::Instance())
        if (menu->IsWindow()) menu->ShowWindowCmd(SW_HIDE);
    if (auto* controller = dynamic_cast<CChatMsgInfoController*>(GetController())) controller->OnPanelScrolled();
    if (CChatMsgInfoStarredMessagesList* starred = FindStarredList()) starred->CloseMenu();
    if (CSessionMenuHelper* sessionMenus = GetSessionMenuHelper()) sessionMenus->Reset();
}

void CChatMsgInfoPanel::OnItemSelected(int index, int previous) {
    CChatMsgInfoItemBase* row = RowAt(index);
    if (!row) return;
    const int kind = row->GetItemKind();
    if (IsHeader(row) || kind == kInfoRowViewAll) row->FocusItem(previous < index);
}

void CChatMsgInfoPanel::AnswerCloseButtonName(DuiLib::TNotifyUI& msg) {
    auto* buffer = reinterpret_cast<wchar_t*>(msg.lParam);
    const size_t capacity = static_cast<size_t>(msg.wParam);
    if (!buffer || capacity == 0 || !closeButton_ || !closeButton_->GetAccProxyObject()) return;
    Text name;
    name.Format(LoadResString(kCloseButtonName).c_str(), headerLabel_ ? headerLabel_->GetText().GetData() : L"");
    wcsncpy(buffer, name.c_str(), capacity - 1);
    buffer[capacity - 1] = L'\0';
}

// Rows.

bool CChatMsgInfoPanel::AddItemAt(CChatMsgInfoItemBase* row, int index) {
    if (!list_ || !row || index < 0 || index > list_->GetCount()) return false;
    return list_->AddAt(row, index);
}

int CChatMsgInfoPanel::GetItemCount() const { return list_ ? list_->GetCount() : 0; }

CChatMsgInfoItemBase* CChatMsgInfoPanel::RowAt(int index) const {
    return list_ ? dynamic_cast<CChatMsgInfoItemBase*>(list_->GetItemAt(index)) : nullptr;
}

void CChatMsgInfoPanel::RemoveSectionItems(int section, int index) {
    while (CChatMsgInfoItemBase* row = RowAt(index)) {
        if (row->GetSection() != section || !list_->RemoveAt(index)) return;
    }
}

void CChatMsgInfoPanel::RemoveAllItems() {
    if (list_) list_->RemoveAll();
}

CChatMsgInfoItemBase* CChatMsgInfoPanel::TakeItemAt(int index) {
    CChatMsgInfoItemBase* row = RowAt(index);
    return row && list_->RemoveAt(index, true) ? row : nullptr;
}

CChatMsgInfoClassifiedTagItem* CChatMsgInfoPanel::FindClassifiedTagItem(int section, int& index) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        CChatMsgInfoItemBase* row = RowAt(i);
        if (!IsHeader(row) || row->GetSection() != section) continue;
        index = i;
        return static_cast<CChatMsgInfoClassifiedTagItem*>(row);
    }
    return nullptr;
}

CChatMsgInfoGroupMemberItem* CChatMsgInfoPanel::FindMemberItem(const Text& memberId) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        CChatMsgInfoItemBase* row = RowAt(i);
        if (!row || row->GetSection() > kInfoMembers) break;
        auto* member = row->GetItemKind() == kInfoRowMember ? dynamic_cast<CChatMsgInfoGroupMemberItem*>(row) : nullptr;
        if (member && member->memberId.CompareNoCase(memberId) == 0) return member;
    }
    return nullptr;
}

CChatMsgInfoSharedFileItem* CChatMsgInfoPanel::FindSharedFileItem(const Text& fileId, const Text& secondId) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        CChatMsgInfoItemBase* row = RowAt(i);
        if (!row || row->GetSection() > kInfoFiles) break;
        auto* file = row->GetItemKind() == kInfoRowFile ? dynamic_cast<CChatMsgInfoSharedFileItem*>(row) : nullptr;
        if (file && ShowsFile(*file, fileId, secondId)) return file;
    }
    return nullptr;
}

CChatMsgInfoSharedImageItem* CChatMsgInfoPanel::FindSharedImageItem(const Text& fileId, const Text& secondId) const {
    CChatMsgInfoSharedImageWall* wall = FindImageWall();
    return wall ? wall->FindImageItem(fileId, secondId) : nullptr;
}

CChatMsgInfoMoreOptionItem* CChatMsgInfoPanel::FindMoreOptionItem(int type, int& index) const {
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CChatMsgInfoItemBase* row = RowAt(i);
        auto* option = row && row->GetItemKind() == kInfoRowMoreOption ? dynamic_cast<CChatMsgInfoMoreOptionItem*>(row)
                                                                       : nullptr;
        if (!option || option->GetCode() != type) continue;
        index = i;
        return option;
    }
    return nullptr;
}

int CChatMsgInfoPanel::GetSectionEntryCount(CChatMsgInfoClassifiedTagItem* header) const {
    if (!header) return 0;
    bool inSection = false;
    int count = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        CChatMsgInfoItemBase* row = RowAt(i);
        if (row == header) {
            inSection = true;
            continue;
        }
        if (!inSection || !row) continue;
        if (IsHeader(row)) break;
        // The line that closes a section is no entry of it, last section
        // or not.
        if (row->GetItemKind() == kInfoRowBottomLine) continue;
        if (auto* wall = dynamic_cast<CChatMsgInfoSharedImageWall*>(row))
            count += wall->GetImageCount();
        else if (auto* starred = dynamic_cast<CChatMsgInfoStarredMessagesList*>(row))
            count += static_cast<int>(starred->messages.size());
        else
            count += row->GetEntryCount();
    }
    return count;
}

void CChatMsgInfoPanel::SelectContactProfileItem(int reason) {
    if (reason != 1) return;
    for (int i = 0; i < GetItemCount(); ++i) {
        CChatMsgInfoItemBase* row = RowAt(i);
        if (!row || row->GetItemKind() != kInfoRowProfile) continue;
        row->Select(true, false);
        return;
    }
}

void CChatMsgInfoPanel::ToggleSectionAt(int index, bool expand) {
    CChatMsgInfoItemBase* row = RowAt(index);
    if (!IsHeader(row)) return;
    auto* header = static_cast<CChatMsgInfoClassifiedTagItem*>(row);
    if (header->IsCollapsed() != expand) return;
    // As a click on the tag; a header that cannot take one (no button, or
    // the panel hidden) still tells its sink.
    DuiLib::CButtonUI* tag = header->GetTagButton();
    if ((!tag || !tag->Activate()) && header->tagSink) header->tagSink->OnClassifiedTagClicked(header->GetSection());
}

void CChatMsgInfoPanel::RefreshMemberItems(bool all, const std::vector<Text>* ids) {
    if (!all && !ids) return;
    for (int i = 0; i < GetItemCount(); ++i) {
        CChatMsgInfoItemBase* row = RowAt(i);
        if (!row) continue;
        if (row->GetSection() > kInfoMembers) break;
        auto* member = row->GetItemKind() == kInfoRowMember && row->GetSection() == kInfoMembers
                           ? dynamic_cast<CChatMsgInfoGroupMemberItem*>(row)
                           : nullptr;
        if (!member) continue;
        if (all || std::find(ids->begin(), ids->end(), member->memberId) != ids->end()) member->UpdateAlertBell();
    }
}

CChatMsgInfoItemBase* CChatMsgInfoPanel::GetSelectedItem() const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (CChatMsgInfoItemBase* row = RowAt(i))
            if (row->IsItemFocused()) return row;
    return nullptr;
}

CChatMsgInfoStarredMessagesList* CChatMsgInfoPanel::FindStarredList() const {
    return FindContentRow<CChatMsgInfoStarredMessagesList>(*this, kInfoStarred, kInfoRowStarred);
}

CChatMsgInfoSharedImageWall* CChatMsgInfoPanel::FindImageWall() const {
    return FindContentRow<CChatMsgInfoSharedImageWall>(*this, kInfoImages, kInfoRowImageWall);
}
