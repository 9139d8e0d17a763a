#include "chat/page/CChatSystemNotificationItem.h"

#include "chat/page/CChatSystemNotificationController.h"
#include "controls/CNewAvatarUI.h"
#include "strings/ResourceStrings.h"

namespace {
constexpr int kRowLayout = 442;
constexpr int kAcceptText = 6513;
constexpr int kDeclineText = 6504;
constexpr int kOpenChatText = 6542;
constexpr int kDeleteName = 61092;
constexpr int kDeleteTip = 20121;
constexpr int kExternalText = 20296;
constexpr int kTallRequestBox = 72;
constexpr int kShortRequestBox = 48;
}  // namespace

CChatSystemNotificationItem::CChatSystemNotificationItem(DuiLib::CPaintManagerUI* manager,
                                                         DuiLib::IDialogBuilderCallback* callback,
                                                         CPTUIEventHandlerBase* handler)
    : owner(handler) {
    DuiLib::CDialogBuilder dialog;
    dialog.Create(kRowLayout, L"xml", callback, manager, this);
}

CChatSystemNotificationItem::~CChatSystemNotificationItem() {
    auto click = DuiLib::MakeDelegate(this, &CChatSystemNotificationItem::OnButtonClick);
    for (DuiLib::CButtonUI* button : {acceptButton, declineButton, openChatButton, deleteButton})
        if (button) button->OnNotify -= click;
}

void CChatSystemNotificationItem::DoInit() {
    CListContainerElementUI::DoInit();
    SetOutlineFocus(true);
    if (acceptButton) return;  // once
    avatar = dynamic_cast<CNewAvatarUI*>(FindSubControl(L"user_avatar"));
    nameLabel = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_user_name"));
    externalIcon = FindSubControl(L"icon_external");
    emailLabel = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_email"));
    timeLabel = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_time"));
    infoLabel = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_request_info"));
    acceptButton = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_acceptrequest"));
    declineButton = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_declinerequest"));
    openChatButton = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_openchat"));
    deleteButton = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_delete_request"));
    actionRow = FindSubControl(L"hor_request_action");
    requestBox = FindSubControl(L"ver_request");
    headerRow = FindSubControl(L"hor_request_header");
    if (acceptButton) acceptButton->SetText(LoadResString(kAcceptText));
    if (declineButton) declineButton->SetText(LoadResString(kDeclineText));
    if (openChatButton) openChatButton->SetText(LoadResString(kOpenChatText));
    if (deleteButton) {
        if (DuiLib::CAccProxy* acc = deleteButton->GetAccProxyObject())
            acc->SetAccDisplayName(LoadResString(kDeleteName).c_str());
        deleteButton->SetToolTip(LoadResString(kDeleteTip));
    }
    auto click = DuiLib::MakeDelegate(this, &CChatSystemNotificationItem::OnButtonClick);
    for (DuiLib::CButtonUI* button : {acceptButton, declineButton, openChatButton, deleteButton})
        if (button) button->OnNotify += click;
}

void CChatSystemNotificationItem::ShowActions(bool accept, bool decline, bool openChat) {
    if (acceptButton) acceptButton->SetVisible(accept);
    if (declineButton) declineButton->SetVisible(decline);
    if (openChatButton) openChatButton->SetVisible(openChat);
    const bool any = accept || decline || openChat;
    if (actionRow) actionRow->SetVisible(any);
    if (requestBox) requestBox->SetFixedHeight(any ? kTallRequestBox : kShortRequestBox);
}

void CChatSystemNotificationItem::DoEvent(DuiLib::TEventUI& event) {
    switch (event.Type) {
    case DuiLib::UIEVENT_MOUSEENTER:
    case DuiLib::UIEVENT_MOUSELEAVE:
        if (IsEnabled() && deleteButton)
            deleteButton->SetVisible(event.Type == DuiLib::UIEVENT_MOUSEENTER || IsSelected());
        break;
    case DuiLib::UIEVENT_SETFOCUS:
    case DuiLib::UIEVENT_KILLFOCUS:
        focused = event.Type == DuiLib::UIEVENT_SETFOCUS;
        Invalidate();
        break;
    default: break;
    }
    CListContainerElementUI::DoEvent(event);
}

bool CChatSystemNotificationItem::Select(bool select, bool triggerEvent) {
    const bool done = CListContainerElementUI::Select(select, triggerEvent);
    if (deleteButton) deleteButton->SetVisible(IsSelected());
    if (avatar) avatar->SetTabStop(IsSelected() && avatar->m_nHoverMode == 1);
    return done;
}

CChatSystemNotificationItem::Text CChatSystemNotificationItem::GetAccText() const {
    Text text = nameLabel ? Text(nameLabel->GetText()) : Text();
    if (externalIcon) text += L" " + LoadResString(kExternalText) + L"\n";
    for (DuiLib::CLabelUI* label : {emailLabel, timeLabel, infoLabel})
        if (label) text += L" " + Text(label->GetText());
    return text;
}

bool CChatSystemNotificationItem::OnButtonClick(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    auto* handler = dynamic_cast<CChatSystemNotificationEventHandler*>(owner);
    if (!msg || msg->sType != L"click" || !handler) return true;
    if (msg->pSender == acceptButton)
        handler->RespondToRequest(userId, 1);
    else if (msg->pSender == declineButton)
        handler->RespondToRequest(userId, 0);
    else if (msg->pSender == deleteButton)
        handler->DeleteRequest(GetIndex());
    else if (msg->pSender == openChatButton)
        handler->OpenChat(userId);
    return true;
}
