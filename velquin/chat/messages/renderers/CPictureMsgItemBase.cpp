#include "chat/messages/renderers/CPictureMsgItemBase.h"

#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/renderers/ImageSizing.h"
#include "chat/services/CChatSessionService.h"
#include "controls/CChatImageUI.h"
#include "strings/ResourceStrings.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kStringMessage = 7621;
const int kStringFailed = 20367;
const int kStringExternal = 20296;

}  // namespace

CPictureMsgItemBase::CPictureMsgItemBase(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                         IMessageContextMenuSink* menuSink, const wchar_t* word)
    : CMessageItemWithHeaderAndAvatar(manager, callback), menuSink_(menuSink), word_(word) {}

DuiLib::CControlUI* CPictureMsgItemBase::CreateRowControl(LPCTSTR className) {
    if (DuiLib::CControlUI* own = PictureOverlay::CreateControl(className)) return own;
    return CMessageItemWithHeaderAndAvatar::CreateRowControl(className);
}

void CPictureMsgItemBase::BuildPictureBody(UINT id) {
    SetBodyControl(BuildLayout(id, L"xml", bodyContainer_));
    body_ = bodyControl_;
    if (!body_) return;
    DuiLib::CControlUI* found[7] = {};
    FindNamed(body_, PictureOverlay::kNames, found, 7);
    overlay_.Take(found);
    if (bodyContainer_ && bodyContainer_->GetCount() == 0) bodyContainer_->Add(body_);
}

void CPictureMsgItemBase::SetSessionId(const Text& id) {
    if (!id.IsEmpty()) sessionId_ = id;
}

void CPictureMsgItemBase::SetSenderId(const Text& id) {
    senderId_ = id;
    CMessageItemWithHeaderAndAvatar::SetSenderId(id);
}

bool CPictureMsgItemBase::IsOwnMessage() {
    CChatSessionService* service = GetChatSessionService();
    Text me;
    if (service) service->GetMyJid(me);
    return !me.IsEmpty() && me == senderId_;
}

void CPictureMsgItemBase::OnViewportVisibilityChanged(bool visible) {
    CMessageItemWithHeaderAndAvatar::OnViewportVisibilityChanged(visible);
    if (!overlay_.picture) return;
    if (visible) overlay_.picture->StartAnimation();
    else overlay_.picture->StopAnimation(false);
}

void CPictureMsgItemBase::ShowContextMenu(int menuKind) {
    if (!overlay_.picture || !menuSink_ || !menuSink_->PrepareContextMenu()) return;
    menuSink_->ShowContextMenu(sessionId_, messageId_, GetItemKind(), this, overlay_.picture->GetImagePath(), menuKind,
                               this, 0);
}

int CPictureMsgItemBase::GetContextMenuItemCount(int menuKind) {
    if (!overlay_.picture || !menuSink_) return 0;
    return menuSink_->CountContextMenuItems(sessionId_, messageId_, GetItemKind(), this,
                                            overlay_.picture->GetImagePath(), menuKind);
}

void CPictureMsgItemBase::HoverItem(bool bHover) {
    const bool before = IsHot();
    CMessageItemWithHeaderAndAvatar::HoverItem(bHover);
    if (before == IsHot() || !menuSink_) return;
    if (bHover) menuSink_->OnItemHoverEnter(this);
    else menuSink_->OnItemHoverLeave(this);
}

void CPictureMsgItemBase::SetKeyboardNavigable(bool navigable) {
    CMessageItemWithHeaderAndAvatar::SetKeyboardNavigable(navigable);
    for (DuiLib::CControlUI* c : {static_cast<DuiLib::CControlUI*>(GetResendButton()),
                                  static_cast<DuiLib::CControlUI*>(GetCancelButton())})
        if (c) c->SetSupportTabStop(navigable);
}

CMessageItemBase::Text CPictureMsgItemBase::GetAccessibleText() {
    DuiLib::CLabelUI* sender = GetSenderLabel();
    DuiLib::CLabelUI* time = GetTimeLabel();
    if (!sender || !time) return Text();
    Text text = Text(sender->GetText().GetData()) + L" ";
    if (externalBadge_ && externalBadge_->IsVisible()) text += LoadResString(kStringExternal) + L" ";
    accessibleText_ = text + Text(time->GetText().GetData()) + L", " + word_ + L", " + GetReplyDescription() + L" ";
    return accessibleText_;
}

CMessageItemBase::Text CPictureMsgItemBase::GetAccessibleName() {
    const Text text = GetAccessibleText();
    if (!IsSendFailed()) return text;
    return LoadResString(kStringMessage) + L" " + LoadResString(kStringFailed) + L"." + text;
}

bool CPictureMsgItemBase::GetListSize(SIZE& out) {
    auto* list = dynamic_cast<DuiLib::CControlUI*>(GetOwner());
    out = SIZE{0, 0};
    if (!list || !overlay_.picture) return false;
    const RECT at = list->GetPos();
    out = SIZE{at.right - at.left, at.bottom - at.top};
    return true;
}

SIZE CPictureMsgItemBase::FitPictureToList(const SIZE& listSize, int heightLimit) {
    int reserved = imagesizing::kReservedWidth;
    if (DuiLib::CControlUI* menu = GetMenuContainer()) reserved += menu->GetFixedWidth();
    SIZE size = {0, 0};
    if (overlay_.picture) overlay_.picture->GetDisplaySize(size);
    if (listSize.cx <= Scale(reserved)) return size;
    return imagesizing::FitPicture(size, listSize.cx, Scale(reserved), heightLimit);
}
