#include "chat/messages/items/COutdatedMessageTipsItemUI.h"

#include "CAccProxy.h"
#include "chat/messages/items/MessageItemKind.h"
#include "chat/messages/items/OutdatedTipRow.h"
#include "chat/messages/items/RetentionTip.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

const int kStringInfoButton = 8666;
const UINT kKeyEnter = 13;
const UINT kKeySpace = 32;

}  // namespace

COutdatedMessageTipsItemUI::COutdatedMessageTipsItemUI(DuiLib::IDialogBuilderCallback* callback,
                                                       DuiLib::CPaintManagerUI* manager) {
    DuiLib::CDialogBuilder builder;
    builder.Create(810, L"XML", callback, manager, this);
    SetFixedHeight(kHeight);
    FindParts();
    OnSize += DuiLib::MakeDelegate(this, &COutdatedMessageTipsItemUI::OnRowSize);
}

COutdatedMessageTipsItemUI::~COutdatedMessageTipsItemUI() {
    if (!infoButton_) return;
    infoButton_->OnEvent -= DuiLib::MakeDelegate(this, &COutdatedMessageTipsItemUI::OnInfoButtonEvent);
}

void COutdatedMessageTipsItemUI::FindParts() {
    if (!label_) label_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamed(this, L"lb_outdated_info"));
    if (infoButton_) return;
    infoButton_ = FindNamed(this, L"btn_outdated_info");
    if (!infoButton_) return;
    infoButton_->OnEvent += DuiLib::MakeDelegate(this, &COutdatedMessageTipsItemUI::OnInfoButtonEvent);
}

void COutdatedMessageTipsItemUI::DoInit() {
    CMessageItemBase::DoInit();
    FindParts();
    if (infoButton_)
        if (DuiLib::CAccProxy* acc = infoButton_->GetAccProxyObject())
            acc->SetAccDisplayName(LoadResString(kStringInfoButton).c_str());
}

int COutdatedMessageTipsItemUI::GetItemKind() { return kMessageItemOutdatedTip; }

COutdatedMessageTipsItemUI::Text COutdatedMessageTipsItemUI::GetAccessibleText() {
    accText_ = label_ ? Text(label_->GetText().GetData()) : Text();
    accText_ += L"\r\n";
    return accText_;
}

DuiLib::CDuiString COutdatedMessageTipsItemUI::GetAccDisplayName() { return GetAccessibleText().c_str(); }

void COutdatedMessageTipsItemUI::BuildOutdatedMessagesTipText() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger) return;
    HostRetentionRecord record;
    Text text;
    int unitType = 0;
    int64_t count = 0;
    if (messenger->GetRetentionRecord(record) &&
        ChooseRetentionUnit(RetentionPeriodFromRecord(record), unitType, count))
        text = FormatRetentionTip(mode_, unitType, count);
    if (label_) label_->SetText(text.c_str());
    Relayout();
}

void COutdatedMessageTipsItemUI::Relayout() {
    const RECT& rc = GetPos();
    if (!GetManager() || !infoButton_ || !label_ || ::IsRectEmpty(&rc)) return;
    const int width = FitOutdatedTipLabel(*this, *label_, *infoButton_);
    const RECT labelPad = label_->GetPadding(true);
    int height = Scale(16);
    if (!label_->GetText().IsEmpty()) height = label_->GetFitContentSize(width).cy;
    SetFixedHeight(Unscale(height + labelPad.top + labelPad.bottom));
}

bool COutdatedMessageTipsItemUI::OnRowSize(void*) {
    const RECT& rc = GetPos();
    if (rc.right - rc.left != lastWidth_) {
        lastWidth_ = rc.right - rc.left;
        Relayout();
    }
    return true;
}

void COutdatedMessageTipsItemUI::OpenTip(bool keyboard) {
    if (infoButton_) OpenOutdatedTip(*this, *infoButton_, keyboard);
}

// The pointer's arrival and departure come as the button's own events (the
// paint manager tells the control under the pointer); the button still
// takes them for its hot look.
bool COutdatedMessageTipsItemUI::OnInfoButtonEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (event && event->Type == DuiLib::UIEVENT_MOUSEENTER) {
        OpenTip(false);
    } else if (event && event->Type == DuiLib::UIEVENT_MOUSELEAVE) {
        LeaveOutdatedTip();
    } else if (event && event->Type == DuiLib::UIEVENT_KEYUP) {
        const UINT key = DuiLib::EventKey(*event);
        if (key == kKeyEnter || key == kKeySpace) OpenTip(true);
    }
    return true;
}
