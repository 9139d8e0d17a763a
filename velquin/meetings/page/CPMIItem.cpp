#include "meetings/page/CPMIItem.h"

#include "contacts/ContactsRowLayout.h"

#include "controls/AccessibilityNames.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IMeetingListUIManager.h"
#include "meetings/page/CMeetingsPageEventHandler.h"
#include "meetings/page/MeetingRowLook.h"
#include "meetings/page/MeetingsPageSinks.h"
#include "menus/CMeetingOptionDataModel.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UITextUtils.h"

namespace {

constexpr int kPmiStartText = 20056;
constexpr int kPmiTipText = 11021;
constexpr int kPmiStartAccName = 20082;
constexpr int kPmiMoreAccName = 20087;
constexpr int kPmiMenuLeftShift = 15;
// While the host is in a meeting (state 2) the start click is ignored.
constexpr int kInMeetingState = 2;

IHVMeetingInterface* PmiMeetingInterface() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->GetMeetingInterface() : nullptr;
}

}  // namespace

CPMIItem::CPMIItem(DuiLib::CPaintManagerUI* manager, IMenuItemSink* sink, CMeetingsPageEventHandler* handler)
    : manager_(manager), sink_(sink), handler_(handler) {
    static DuiLib::CDialogBuilder layout;
    DuiLib::CControlUI* root = layout.GetMarkup()->IsValid()
                                   ? layout.Create(nullptr, manager)
                                   : layout.Create(static_cast<UINT_PTR>(kLayout), L"xml", nullptr, manager);
    if (root) Add(root);
    SetFixedHeight(kHeight);
    FindControls();
}

CPMIItem::~CPMIItem() {
    const auto onButton = DuiLib::MakeDelegate(this, &CPMIItem::OnButtonNotify);
    for (DuiLib::CButtonUI* button : {start_, more_})
        if (button) button->OnNotify -= onButton;
    if (tip_) tip_->OnSize -= DuiLib::MakeDelegate(this, &CPMIItem::OnTipSize);
}

void CPMIItem::FindControls() {
    if (found_) return;
    found_ = true;
    item_ = FindNamedInRow(this, L"vl_pmi_item");
    buttons_ = FindNamedInRow(this, L"vl_pmi_btns");
    numberLabel_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(this, L"lb_pmi"));
    tip_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(this, L"lb_pmi_tip"));
    line_ = FindNamedInRow(this, L"grey_line");
    start_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamedInRow(this, L"btn_pmi_start"));
    more_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamedInRow(this, L"btn_pmi_more"));
    colours_[0] = numberLabel_ ? numberLabel_->GetTextColor() : 0;
    colours_[1] = tip_ ? tip_->GetTextColor() : 0;
    if (start_) start_->SetText(LoadResString(kPmiStartText));
    if (tip_) {
        tip_->SetText(LoadResString(kPmiTipText));
        tip_->OnSize += DuiLib::MakeDelegate(this, &CPMIItem::OnTipSize);
    }
    EqualizeRowButtons(start_, more_, buttons_, false);
    const auto onButton = DuiLib::MakeDelegate(this, &CPMIItem::OnButtonNotify);
    for (DuiLib::CButtonUI* button : {start_, more_})
        if (button) button->OnNotify += onButton;
    if (start_) SetAccDisplayName(start_, LoadResString(kPmiStartAccName));
    if (more_) SetAccDisplayName(more_, LoadResString(kPmiMoreAccName));
    UpdateState();
}

void CPMIItem::DoInit() {
    CCustomizeHoverListContainerElementUI::DoInit();
    FindControls();
}

void CPMIItem::DoEvent(DuiLib::TEventUI& event) {
    CCustomizeHoverListContainerElementUI::DoEvent(event);
    if (event.Type == DuiLib::UIEVENT_MOUSEENTER || event.Type == DuiLib::UIEVENT_MOUSELEAVE) UpdateState();
}

void CPMIItem::HoverItem(bool hover) {
    if (hover == IsHot()) return;
    CCustomizeHoverListContainerElementUI::HoverItem(hover);
    if (handler_) handler_->OnListItemHoverChanged(GetIndex(), hover);
}

bool CPMIItem::OnTipSize(void*) {
    if (tip_) ApplyEllipsisTooltip(tip_);
    return true;
}

void CPMIItem::SetPMI(int64_t number) {
    if (!numberLabel_) return;
    number_ = number;
    numberLabel_->SetText(FormatMeetingNumber(number, L"-"));
}

void CPMIItem::UpdateState() {
    if (!line_) return;
    MeetingRowLookParts parts;
    parts.container = item_;
    parts.labels[0] = numberLabel_;
    parts.labels[1] = tip_;
    parts.labelColours[0] = colours_[0];
    parts.labelColours[1] = colours_[1];
    parts.primary = start_;
    parts.secondary = more_;
    parts.personalRow = true;
    const int look = RowLookOf(IsSelected(), IsHot());
    ApplyItemLook(look, parts);
    line_->SetVisible(look == kRowLookNormal);
    UpdateStartButton();
    if (buttons_) {
        IMeetingListUIManager* list = GetMeetingListUIManager();
        const bool always = list && list->AlwaysShowRowButtons();
        buttons_->SetVisible((always || IsHot()) && GetMainFrameLayoutMode() == 0);
    }
}

void CPMIItem::UpdateStartButton() {
    CMeetingOptionDataModel* options = GetDataModel3();
    IHVMeetingInterface* meeting = PmiMeetingInterface();
    if (!start_ || !options || !meeting) return;
    const bool visible = options->IsStartPermitted() && !options->GetPersonalMeetingFlag();
    start_->SetVisible(visible);
    if (visible) start_->SetEnabled(meeting->GetMeetingState() == 0);
}

bool CPMIItem::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != DUI_MSGTYPE_CLICK) return true;
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    if (!control) return true;
    if (msg->pSender == start_) {
        IHVMeetingInterface* meeting = PmiMeetingInterface();
        CMeetingOptionDataModel* options = GetDataModel3();
        if (options && !(meeting && meeting->GetMeetingState() == kInMeetingState))
            control->StartMeetingByNumber(options->GetPersonalMeetingNumber());
    } else if (msg->pSender == more_ && sink_) {
        const RECT r = more_->GetPos();
        sink_->ShowMeetingMenu({r.left - kPmiMenuLeftShift, r.bottom}, number_, 0, Cmm::CStringT<wchar_t>(),
                               Cmm::CStringT<wchar_t>(), Cmm::CStringT<wchar_t>(), false);
    }
    return true;
}

Cmm::CStringT<wchar_t> CPMIItem::GetAccessibleText() {
    accessibleText_ = LoadResString(kPmiTipText);
    if (numberLabel_) accessibleText_ += numberLabel_->GetText().GetData();
    return accessibleText_;
}

LPVOID CPMIItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AccListItemContainer") == 0)
        return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return CCustomizeHoverListContainerElementUI::GetInterface(pstrName);
}

DuiLib::CDuiString CPMIItem::GetAccDisplayName() { return GetAccessibleText().GetString(); }
