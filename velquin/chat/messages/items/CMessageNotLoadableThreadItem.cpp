#include "chat/messages/items/CMessageNotLoadableThreadItem.h"

#include "Cmm/CmmTime.h"
#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/services/ChatTextFormat.h"
#include "chat/services/ChatWindowHelpers.h"
#include "controls/AccessibilityNames.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

constexpr int kLayout = 15371;
constexpr int kStringDeleted = 33359;
constexpr int kStringNotLoaded = 33360;
constexpr int kStringAccessibleName = 39031;

const wchar_t kDeletedImage[] =
    L"res='not_loadable_thread_deleted.svg' restype='QPIMGRES' halign='center' valign='center' ";
const wchar_t kErrorImage[] = L"res='not_loadable_thread_error.svg' restype='QPIMGRES' halign='center' valign='center' ";

}  // namespace

CMessageNotLoadableThreadItem::CMessageNotLoadableThreadItem(DuiLib::CPaintManagerUI* manager,
                                                             DuiLib::IDialogBuilderCallback* callback)
    : CMessageThreadItem(manager, callback) {
    DuiLib::CDialogBuilder builder;
    builder.Create(kLayout, L"xml", callback, manager, this);
    FindControls();
}

void CMessageNotLoadableThreadItem::FindControls() {
    allArea_ = dynamic_cast<DuiLib::CContainerUI*>(FindNamed(this, L"win_all"));
    messagePart_ = dynamic_cast<DuiLib::CContainerUI*>(FindNamed(this, L"win_msg"));
    fakeAvatar_ = FindNamed(this, L"fake_avatar");
    mainRow_ = dynamic_cast<DuiLib::CContainerUI*>(FindNamed(this, L"win_main"));
    messageLabel_ = FindNamed(this, L"lb_msg");
    timeLabel_ = FindNamed(this, L"lb_msgtime");
    menuContainer_ = FindNamed(this, L"menu_container");
}

void CMessageNotLoadableThreadItem::DoInit() {
    CMessageThreadItem::DoInit();
    if (fakeAvatar_) {
        fakeAvatar_->SetKeyboardEnabled(false);
        SetAccDisplayName(fakeAvatar_, LoadResString(kStringAccessibleName));
    }
    if (menuContainer_) menuContainer_->SetFixedWidth(80);
    SetPadding(RECT{0, 12, 0, 2});
}

int CMessageNotLoadableThreadItem::GetItemKind() { return kMessageItemNotLoadableThread; }

void CMessageNotLoadableThreadItem::SetNotLoadableKind(int kind) {
    kind_ = kind;
    const bool deleted = kind == 1;
    if (fakeAvatar_) fakeAvatar_->SetAttribute(L"normalimage", deleted ? kDeletedImage : kErrorImage);
    if (messageLabel_) messageLabel_->SetText(LoadResString(deleted ? kStringDeleted : kStringNotLoaded).c_str());
}

void CMessageNotLoadableThreadItem::SetTimes(int64_t seconds, int64_t sortMs) {
    CMessageThreadItem::SetTimes(seconds, sortMs);
    UpdateTimeLabel(timeMode_ != 0);
}

void CMessageNotLoadableThreadItem::UpdateTimeLabel(bool withDate) {
    if (!timeLabel_) return;
    timeFlags_ = withDate ? (timeFlags_ | 1) : (timeFlags_ & ~1);
    const int64_t seconds = GetTimes().first;
    Text text = Cmm::CTime(seconds).Format(IsLocale24HourClock() ? L"%#H:%M" : L"%#I:%M %p");
    if (text.GetLength() > 255) text = text.Left(255);
    if (withDate) FormatMessageTime(&seconds, text);
    timeLabel_->SetText(text.c_str());
    timeLabel_->SetToolTip(L"");
}

CMessageNotLoadableThreadItem::Text CMessageNotLoadableThreadItem::GetAccessibleText() {
    return messageLabel_ ? Text(messageLabel_->GetText().GetData()) : Text();
}

DuiLib::CDuiString CMessageNotLoadableThreadItem::GetAccDisplayName() {
    return LoadResString(kStringAccessibleName).c_str();
}

void CMessageNotLoadableThreadItem::RecalcHeight() {
    int height = messageLabel_ && messageLabel_->IsVisible() ? GetControlOuterHeight(messageLabel_) : 0;
    UpdateRepliesBarWidth();
    DuiLib::CControlUI* bar = GetRepliesBar();
    if (bar && bar->IsVisible()) height += GetControlOuterHeight(bar);
    if (messagePart_) messagePart_->SetFixedHeight(height);
    UpdateAreaHeight();
    height += GetCommentsAreaOuterHeight();
    if (GetFixedHeight() != height) SetFixedHeight(height);
}

void CMessageNotLoadableThreadItem::ShowContextMenu(int flags) {
    if (menuSink_ && menuSink_->PrepareContextMenu())
        menuSink_->ShowContextMenu(sessionId_, messageId_, GetItemKind(), this, Text(), flags, nullptr, 0);
}

int CMessageNotLoadableThreadItem::GetContextMenuItemCount(int flags) {
    return menuSink_ ? menuSink_->CountContextMenuItems(sessionId_, messageId_, GetItemKind(), this, Text(), flags) : 0;
}

bool CMessageNotLoadableThreadItem::HasFocusWithin() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    return (manager && fakeAvatar_ && manager->GetFocus() == fakeAvatar_) || CMessageThreadItem::HasFocusWithin();
}

void CMessageNotLoadableThreadItem::SetKeyboardNavigable(bool navigable) {
    CMessageThreadItem::SetKeyboardNavigable(navigable);
    if (fakeAvatar_) fakeAvatar_->SetKeyboardEnabled(navigable);
}

bool CMessageNotLoadableThreadItem::IsAvatarFocused() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    return manager && fakeAvatar_ && manager->GetFocus() == fakeAvatar_;
}

void CMessageNotLoadableThreadItem::AttachThreadArea() {
    DuiLib::CControlUI* bar = GetRepliesBar();
    DuiLib::CControlUI* area = GetCommentsArea();
    if (!bar || !area || !mainRow_ || !allArea_) return;
    if (!bar->GetParent()) mainRow_->Add(bar);
    if (!area->GetParent()) allArea_->Add(area);
}

void CMessageNotLoadableThreadItem::DetachThreadArea(bool autoDestroy) {
    RemoveThreadPart(mainRow_, GetRepliesBar(), autoDestroy);
    RemoveThreadPart(allArea_, GetCommentsArea(), autoDestroy);
}

void CMessageNotLoadableThreadItem::HoverItem(bool bHover) {
    const bool before = IsHot();
    CMessageThreadItem::HoverItem(bHover);
    if (before == IsHot() || !menuSink_) return;
    if (bHover) menuSink_->OnItemHoverEnter(this);
    else menuSink_->OnItemHoverLeave(this);
}
