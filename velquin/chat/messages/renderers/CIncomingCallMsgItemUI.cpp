#include "chat/messages/renderers/CIncomingCallMsgItemUI.h"

#include "chat/messages/items/IMessageContextMenuSink.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/services/CChatSessionService.h"
#include "controls/CNewAvatarUI.h"

CIncomingCallMsgItemUI::CIncomingCallMsgItemUI(DuiLib::CPaintManagerUI* manager,
                                               DuiLib::IDialogBuilderCallback* callback)
    : CMessageItemWithHeaderAndAvatar(manager, callback) {
    SetBodyControl(BuildLayout(264, L"xml", bodyContainer_));
    // The builder fills the row before it joins a list.
    FindBodyParts();
}

void CIncomingCallMsgItemUI::FindBodyParts() {
    static const wchar_t* const kNames[] = {L"win_msg", L"lb_image", L"lb_msgtext"};
    DuiLib::CControlUI* found[3] = {};
    FindNamed(this, kNames, found, 3);
    messageArea_ = found[0];
    picture_ = found[1];
    text_ = dynamic_cast<DuiLib::CLabelUI*>(found[2]);
}

void CIncomingCallMsgItemUI::DoInit() {
    if (initDone_) return;
    initDone_ = true;
    CMessageItemWithHeaderAndAvatar::DoInit();
    FindBodyParts();
}

int CIncomingCallMsgItemUI::GetItemKind() { return kMessageItemIncomingCall; }

void CIncomingCallMsgItemUI::SetCallText(const Text& text) {
    if (text_) text_->SetText(text.c_str());
}

void CIncomingCallMsgItemUI::SetCallType(int type) {
    callType_ = type;
    if (!picture_) return;
    const wchar_t* image = L"res='incoming_call.svg' restype='QPIMGRES'";
    if (type == kOutgoingCall) image = L"res='outgoing_call.svg' restype='QPIMGRES'";
    if (type == kMissedCall) image = L"res='missed_call.svg' restype='QPIMGRES'";
    picture_->SetBkImage(image);
}

void CIncomingCallMsgItemUI::SetSenderId(const Text& id) {
    senderId_ = id;
    if (CNewAvatarUI* avatar = GetAvatar()) avatar->SetUserId(id);
    CChatSessionService* service = GetChatSessionService();
    DuiLib::CLabelUI* name = GetSenderLabel();
    if (!service || !name) return;
    Text me;
    service->GetMyJid(me);
    if (me.IsEmpty()) return;
    name->SetAttribute(L"cursor", me == id ? L"arrow" : L"hand");
}

CIncomingCallMsgItemUI::Text CIncomingCallMsgItemUI::GetAccessibleText() {
    DuiLib::CLabelUI* time = GetTimeLabel();
    if (!text_ || !time) return Text();
    accText_ = text_->GetText().GetData();
    accText_ += L" ";
    accText_ += time->GetText().GetData();
    accText_ += L"\r\n";
    return accText_;
}

void CIncomingCallMsgItemUI::ShowContextMenu(int menuKind) {
    if (!menuSink_ || !menuSink_->PrepareContextMenu()) return;
    menuSink_->ShowContextMenu(sessionId_, messageId_, kMessageItemIncomingCall, this, Text(), menuKind, this, 0);
}

int CIncomingCallMsgItemUI::GetContextMenuItemCount(int menuKind) {
    if (!menuSink_) return 0;
    return menuSink_->CountContextMenuItems(sessionId_, messageId_, kMessageItemIncomingCall, this, Text(), menuKind);
}

void CIncomingCallMsgItemUI::HoverItem(bool bHover) {
    const bool before = IsHot();
    CMessageItemWithHeaderAndAvatar::HoverItem(bHover);
    if (before == IsHot() || !menuSink_) return;
    if (bHover) menuSink_->OnItemHoverEnter(this);
    else menuSink_->OnItemHoverLeave(this);
}

SIZE CIncomingCallMsgItemUI::MeasureBody() { return SIZE{0, Scale(48)}; }
