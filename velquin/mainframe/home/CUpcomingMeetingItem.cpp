#include "mainframe/home/CUpcomingMeetingItem.h"

#include "controls/AccessibilityNames.h"
#include "mainframe/home/CHomeUpcomingMeetingEventHandler.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"

using WideText = Cmm::CStringT<wchar_t>;

WideText UpcomingActionText(int kind) {
    switch (kind) {
    case 0: return LoadResString(2607);
    case 1: return LoadResString(6021);
    case 2: return LoadResString(20019);
    default: return WideText();
    }
}

void ApplyActionButtonLook(DuiLib::CButtonUI* button, bool primary) {
    if (!button) return;
    if (primary) {
        button->SetNormalImage(L"res='BTN_BLUE_24.SVG' restype='QPIMGRES' corner='8,8,8,8'");
        button->SetHotImage(L"res='BTN_BLUE_HOVER_24.SVG' restype='QPIMGRES' corner='8,8,8,8'");
        button->SetPushedImage(L"res='BTN_PRESSED_24.SVG' restype='QPIMGRES' corner='8,8,8,8'");
        button->SetTextColor(0xFFFFFFFF);
        button->SetHotTextColor(0xFFFFFFFF);
        button->SetPushedTextColor(0xFFFFFFFF);
        button->SetFont(0);
    } else {
        button->SetNormalImage(L"res='BTN_GRAY_OUTLINE_24.SVG' restype='QPIMGRES' corner='8,8,8,8'");
        button->SetHotImage(L"res='BTN_GRAY_OUTLINE_HOVER_24.SVG' restype='QPIMGRES' corner='8,8,8,8'");
        button->SetPushedImage(L"res='BTN_GRAY_OUTLINE_PRESSED_24.SVG' restype='QPIMGRES' corner='8,8,8,8'");
        button->SetTextColor(0xFF232333);
        button->SetHotTextColor(0xFF0E71EB);
        button->SetPushedTextColor(0xFF295EBD);
        button->SetFont(2);
    }
    button->SetDisabledTextColor(0xFFBABACC);
}

CUpcomingMeetingItem::CUpcomingMeetingItem(DuiLib::CPaintManagerUI* manager, CHomeUpcomingMeetingEventHandler* handler,
                                           CHomeUpcomingMeetingDataSource* source)
    : handler_(handler), source_(source) {
    DuiLib::CDialogBuilder builder;
    builder.Create(351, L"xml", nullptr, manager, this);
    Bind();
}

CUpcomingMeetingItem::~CUpcomingMeetingItem() {
    for (DuiLib::CButtonUI* button : {name_, more_, action_})
        if (button) button->OnNotify -= DuiLib::MakeDelegate(this, &CUpcomingMeetingItem::OnButtonNotify);
}

void CUpcomingMeetingItem::DoInit() {
    CListContainerElementUI::DoInit();
    Bind();
}

void CUpcomingMeetingItem::DoPaint(HDC hDC, const RECT& rcPaint) {
    CListContainerElementUI::DoPaint(hDC, rcPaint);
    auto* list = dynamic_cast<DuiLib::CControlUI*>(GetOwner());
    if (m_pManager && m_pManager->IsFocusIndicatorVisible() && IsSelected() && list && list->IsFocused())
        DuiLib::CRenderEngine::DrawFocusIndicator(hDC, m_rcItem);
}

void CUpcomingMeetingItem::Bind() {
    if (name_) return;
    name_ = static_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_upcoming_meeting_name"));
    time_ = static_cast<DuiLib::CLabelUI*>(FindSubControl(L"lb_upcoming_meeting_time"));
    more_ = static_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_upcoming_meeting_op_more"));
    action_ = static_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_upcoming_meeting_action"));
    if (more_) SetAccDisplayName(more_, LoadResString(15271));
    for (DuiLib::CButtonUI* button : {name_, more_, action_})
        if (button) button->OnNotify += DuiLib::MakeDelegate(this, &CUpcomingMeetingItem::OnButtonNotify);
}

void CUpcomingMeetingItem::FillFromEntry(const UpcomingMeetingEntry& entry) {
    key_ = entry.key, kind_ = entry.kind, number_ = entry.meetingNumber, second_ = entry.secondNumber;
    idText_ = entry.meetingIdText, isMeeting_ = entry.isMeeting, password_ = entry.password;
    actionBlocked_ = entry.actionBlocked, numberHidden_ = entry.numberHidden;
    if (name_) {
        name_->SetText(entry.topic.c_str());
        ApplyEllipsisTooltip(name_);
    }
    if (time_) time_->SetText(entry.timeText.c_str());
    if (action_) {
        const WideText text = UpcomingActionText(kind_);
        action_->SetVisible(!text.IsEmpty());
        action_->SetText(text.c_str());
        ApplyEllipsisTooltip(action_);
    }
    // Without a data source (the bar menu) the "more" button keeps the
    // layout's visibility: its enabled state alone says whether it has items.
    if (more_ && source_) more_->SetVisible(!(kind_ == 2 || (isMeeting_ && !source_->IsCalendarMeetingMenuEnabled())));
}

void CUpcomingMeetingItem::SetButtonStates(bool primary, bool actionEnabled, bool moreEnabled) {
    ApplyActionButtonLook(action_, primary);
    if (action_) action_->SetEnabled(kind_ == 2 || actionEnabled);
    if (more_) more_->SetEnabled(moreEnabled);
}

void CUpcomingMeetingItem::SetMoreKeyboardEnabled(int value) {
    if (more_) more_->SetKeyboardEnabled(value > 0);
}

void CUpcomingMeetingItem::SetActionKeyboardEnabled(int value) {
    if (action_) action_->SetKeyboardEnabled(value > 0);
}

bool CUpcomingMeetingItem::IsActionFocused() const { return action_ && action_->IsFocused(); }

WideText CUpcomingMeetingItem::GetAccessibleValue() const {
    WideText value;
    if (name_ && name_->IsVisible()) value += WideText(name_->GetText().GetData()) + L"\r\n";
    if (time_ && time_->IsVisible()) value += WideText(time_->GetText().GetData()) + L"\r\n";
    return value;
}

bool CUpcomingMeetingItem::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !handler_ || msg->sType != DUI_MSGTYPE_CLICK) return true;
    if (msg->pSender == action_) {
        handler_->OnMeetingAction(key_);
    } else if (msg->pSender == name_) {
        handler_->ShowEntryOnMeetingsPage(key_);
    } else if (msg->pSender == more_) {
        RECT rc = more_->GetPos();
        POINT at = {rc.left - 9, rc.bottom};
        if (m_pManager && m_pManager->GetPaintWindow()) ClientToScreen(m_pManager->GetPaintWindow(), &at);
        handler_->ShowMeetingMoreMenu(number_, second_, idText_, password_, isMeeting_, at);
    }
    return true;
}
