#include "meetings/page/CMeetingItem.h"

#include "contacts/ContactsRowLayout.h"

#include <new>

#include "Cmm/CmmConvert.h"
#include "controls/AccessibilityNames.h"
#include "custom/CustomizationHooks.h"
#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IMeetingListUIManager.h"
#include "meetings/calendar/CalendarTime.h"
#include "meetings/page/CMeetingsPageEventHandler.h"
#include "meetings/page/MeetingRowLook.h"
#include "meetings/page/MeetingsPageSinks.h"
#include "menus/CMeetingMenuHelper.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UITextUtils.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

constexpr int kStartText = 20056;
constexpr int kJoinUnknownText = 20065;
constexpr int kHostFormat = 20055;
constexpr int kIdFormat = 20054;
constexpr int kHostEditedIdFormat = 64023;
constexpr int kHostEditedIdFormatCustom = 5113;
constexpr int kJoinLinkIdFormat = 64118;
constexpr int kNoMeetingIdText = 33168;
constexpr int kStartBlockedText = 2151;
constexpr int kNoFixedTimeText = 64116;
constexpr int kStartAccName = 20082;
constexpr int kMoreAccName = 20087;
constexpr int kTopicAccPart = 20095;
constexpr int kTimeAccPart = 20096;
// The menu opens this far left of the "more" button's lower-left corner.
constexpr int kMenuLeftShift = 15;
constexpr int kTopicFontSelected = 20;
constexpr int kTopicFont = 15;
// Customization hook 0 at point 11 may switch the host-edited id format.
constexpr int kIdFormatHook = 0;
constexpr int kIdFormatPoint = 11;

IHVMeetingInterface* MeetingInterface() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->GetMeetingInterface() : nullptr;
}

bool IsTwoPaneLayout() { return GetMainFrameLayoutMode() != 0; }

WideText FormatText(int id, const WideText& argument) {
    WideText text;
    text.Format(LoadResString(id).GetString(), argument.GetString());
    return text;
}

WideText FormatClock(const Cmm::CTime& time) {
    return time.Format(IsLocale24HourClock() ? L"%#H:%M" : L"%#I:%M %p");
}

}  // namespace

CMeetingItem::CMeetingItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                           IMenuItemSink* sink, CMeetingsPageEventHandler* handler)
    : handler_(handler), sink_(sink) {
    endTime_ = Cmm::CTime(-1);
    // The layout is parsed once; every row builds from the parsed markup.
    static DuiLib::CDialogBuilder layout;
    DuiLib::CControlUI* root = layout.GetMarkup()->IsValid()
                                   ? layout.Create(callback, manager)
                                   : layout.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager);
    if (root) Add(root);
    FindControls();
}

CMeetingItem::~CMeetingItem() {
    const auto onButton = DuiLib::MakeDelegate(this, &CMeetingItem::OnButtonNotify);
    const auto onSize = DuiLib::MakeDelegate(this, &CMeetingItem::OnLabelSize);
    for (DuiLib::CButtonUI* button : {start_, more_})
        if (button) button->OnNotify -= onButton;
    for (DuiLib::CLabelUI* label : {topic_, time_, host_, id_})
        if (label) label->OnSize -= onSize;
}

void CMeetingItem::FindControls() {
    if (found_) return;
    found_ = true;
    // Every row builds these: one walk of the row finds them all.
    DuiLib::CControlUI *labelBox = nullptr, *topic = nullptr, *time = nullptr, *host = nullptr, *id = nullptr,
                       *start = nullptr, *more = nullptr;
    NamedInRow wanted[] = {{L"item_container", &container_},
                           {L"label_container", &labelBox},
                           {L"lb_meetingtopic", &topic},
                           {L"lb_meeting_time_and_location", &time},
                           {L"lb_meeting_host", &host},
                           {L"lb_meeting_id", &id},
                           {L"vl_btns", &buttons_},
                           {L"btn_start", &start},
                           {L"btn_more", &more}};
    FindNamedInRow(this, wanted, static_cast<int>(sizeof(wanted) / sizeof(wanted[0])));
    labels_ = dynamic_cast<DuiLib::CContainerUI*>(labelBox);
    topic_ = dynamic_cast<DuiLib::CLabelUI*>(topic);
    time_ = dynamic_cast<DuiLib::CLabelUI*>(time);
    host_ = dynamic_cast<DuiLib::CLabelUI*>(host);
    id_ = dynamic_cast<DuiLib::CLabelUI*>(id);
    start_ = dynamic_cast<DuiLib::CButtonUI*>(start);
    more_ = dynamic_cast<DuiLib::CButtonUI*>(more);
    DuiLib::CLabelUI* labels[] = {topic_, time_, host_, id_};
    for (int i = 0; i < 4; ++i) colours_[i] = labels[i] ? labels[i]->GetTextColor() : 0;
    const auto onButton = DuiLib::MakeDelegate(this, &CMeetingItem::OnButtonNotify);
    for (DuiLib::CButtonUI* button : {start_, more_})
        if (button) button->OnNotify += onButton;
    const auto onSize = DuiLib::MakeDelegate(this, &CMeetingItem::OnLabelSize);
    for (DuiLib::CLabelUI* label : {topic_, time_, host_, id_})
        if (label) label->OnSize += onSize;
    if (start_) SetAccDisplayName(start_, LoadResString(kStartAccName));
    if (more_) SetAccDisplayName(more_, LoadResString(kMoreAccName));
}

void CMeetingItem::DoInit() {
    CMeetingItemPso::DoInit();
    FindControls();
}

void CMeetingItem::SetPos(RECT rc, bool bNeedInvalidate) { CContainerUI::SetPos(rc, bNeedInvalidate); }

void CMeetingItem::DoEvent(DuiLib::TEventUI& event) {
    CMeetingItemPso::DoEvent(event);
    if (event.Type != DuiLib::UIEVENT_MOUSEENTER && event.Type != DuiLib::UIEVENT_MOUSELEAVE) return;
    if (sink_ && !sink_->IsRecordingMenuVisible()) UpdateState();
}

void CMeetingItem::HoverItem(bool hover) {
    if (hover == IsHot()) return;
    CMeetingItemPso::HoverItem(hover);
    if (handler_) handler_->OnListItemHoverChanged(GetIndex(), hover);
}

bool CMeetingItem::OnLabelSize(void* param) {
    auto* control = static_cast<DuiLib::CControlUI*>(param);
    if (control == topic_) UpdateHeight();
    else if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(control)) ApplyEllipsisTooltip(label);
    return true;
}

// ---- filling ----

void CMeetingItem::SetMeeting(IHVMeetingItem* item) {
    if (!item) return;
    number_ = item->GetMeetingNumber();
    altNumber_ = item->GetAltMeetingNumber();
    eventId_ = WideText();
    passcode_ = WideText();
    meetingIdText_ = WideText();
    hostEdited_ = item->IsHostEdited() != 0;
    invitationAllowed_ = item->IsInvitationAllowed() != 0;
    noFixedTime_ = item->GetMeetingType() == 3;
    const Cmm::CTime start(item->GetStartTime());
    endTime_ = Cmm::CTime(item->GetStartTime() + int64_t(item->GetDurationMinutes()) * 60);
    hasEndTime_ = true;
    ApplyButtons();
    if (topic_) topic_->SetText(item->GetTopic().GetString());
    SetTimeText(item->HasNoFixedTime() != 0, start, endTime_, true);
    if (host_) host_->SetText(FormatText(kHostFormat, item->GetHostName()).GetString());
    SetIdText(FormatMeetingNumberText(Cmm::Int64ToString(number_), L"-"));
    ApplyLabelVisibility();
    UpdateHeight();
}

void CMeetingItem::SetCalendarEvent(const MeetingInfoRecord& record) {
    number_ = record.meetingNumber;
    eventId_ = record.eventId;
    passcode_ = record.passcode;
    joinLink_ = record.joinLink;
    meetingIdText_ = record.meetingIdText;
    calendarWithMeeting_ = number_ != 0 || !joinLink_.IsEmpty();
    calendarWithoutMeeting_ = !calendarWithMeeting_;
    hostEdited_ = invitationAllowed_ = noFixedTime_ = false;
    // An end that is not an ISO time leaves the empty time.
    Cmm::CTime end;
    hasEndTime_ = ParseIso8601Time(end, record.endTime);
    endTime_ = end;
    IMeetingListUIManager* list = GetMeetingListUIManager();
    if (calendarWithMeeting_ && list) {
        meetingKnown_ = list->HasMeetingItem(number_) != 0;
        organizerIsMe_ = list->IsCurrentUserEmail(record.organizer) != 0;
    }
    ApplyButtons();
    if (topic_) topic_->SetText(record.topic.GetString());
    Cmm::CTime start;
    const bool hasStart = ParseIso8601Time(start, record.startTime);
    SetTimeText(record.noFixedTime != 0, start, end, hasStart && hasEndTime_);
    const WideText organizer = record.hostName.IsEmpty() ? record.organizer : record.hostName;
    noHostName_ = organizer.IsEmpty();
    if (host_) host_->SetText(FormatText(kHostFormat, organizer).GetString());
    if (calendarWithoutMeeting_) SetIdText(LoadResString(kNoMeetingIdText));
    else if (number_ != 0) SetIdText(FormatMeetingNumberText(Cmm::Int64ToString(number_), L"-"));
    else SetIdText(joinLink_);
    ApplyLabelVisibility();
    UpdateHeight();
}

void CMeetingItem::SetTimeText(bool noFixedTime, const Cmm::CTime& start, const Cmm::CTime& end, bool hasTimes) {
    if (!time_) return;
    if (noFixedTime) {
        time_->SetText(LoadResString(kNoFixedTimeText).GetString());
        return;
    }
    // A time that cannot be read shows no clock times.
    WideText text;
    if (hasTimes) text.Format(L"%s-%s", FormatClock(start).GetString(), FormatClock(end).GetString());
    time_->SetText(text.GetString());
    if (IMeetingListUIManager* list = GetMeetingListUIManager()) dateText_ = list->FormatDayText(start);
}

void CMeetingItem::SetIdText(const WideText& argument) {
    if (!id_) return;
    int format = 0;
    if (hostEdited_ && !invitationAllowed_) {
        int custom = 0;
        RunHook(kIdFormatHook, kIdFormatPoint, 1, &custom);
        format = custom ? kHostEditedIdFormatCustom : kHostEditedIdFormat;
    } else if (!calendarWithoutMeeting_) {
        format = number_ != 0 || joinLink_.IsEmpty() ? kIdFormat : kJoinLinkIdFormat;
    }
    WideText text = argument;
    if (format) text = FormatText(format, argument);
    if (IMeetingControlUIManager* control = GetMeetingControlUIManager()) {
        if (control->IsMeetingActionBlocked(ActionKey())) text = LoadResString(kStartBlockedText);
        id_->SetText(text.GetString());
    }
}

void CMeetingItem::ApplyLabelVisibility() {
    IHVMeetingSettings* settings = GetMeetingSettings();
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host_ || !time_ || !GetMeetingListUIManager() || !host || !settings) return;
    const bool forOthers = host->GetScheduleForCount() > 0 && settings->CanScheduleForOthers();
    host_->SetVisible((settings->IsCalendarConnected() || forOthers) && !(calendarWithMeeting_ && organizerIsMe_) &&
                      !noHostName_);
    time_->SetVisible(!noFixedTime_);
}

// ---- buttons ----

void CMeetingItem::ApplyButtons() {
    if (start_) {
        start_->SetText(LoadResString(calendarWithMeeting_ && !meetingKnown_ ? kJoinUnknownText : kStartText));
        SetAccDisplayName(start_, accessibleText_);
    }
    ApplyButtonState();
    EqualizeRowButtons(start_, more_, buttons_, true);
}

void CMeetingItem::ApplyButtonState() {
    IHVMeetingInterface* meeting = MeetingInterface();
    if (start_ && more_ && meeting) {
        const bool hostMeeting = !calendarWithMeeting_ && !calendarWithoutMeeting_;
        start_->SetVisible(hostMeeting || calendarWithMeeting_);
        more_->SetVisible(hostMeeting || (calendarWithMeeting_ && meeting->IsRoomJoinAvailable()));
    }
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    if (start_ && more_ && meeting && control) {
        start_->SetEnabled(meeting->GetMeetingState() == 0 && !control->IsMeetingActionBlocked(ActionKey()));
        more_->SetEnabled(GetMeetingMenuHelper()->HasMeetingMenuItems(number_, altNumber_, calendarWithMeeting_));
    }
    if (buttons_) {
        IMeetingListUIManager* list = GetMeetingListUIManager();
        const bool always = list && list->AlwaysShowRowButtons();
        buttons_->SetVisible((always || IsHot()) && !IsTwoPaneLayout());
    }
}

bool CMeetingItem::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != DUI_MSGTYPE_CLICK) return true;
    if (msg->pSender == start_) OnStartClicked();
    else if (msg->pSender == more_) OnMoreClicked();
    return true;
}

void CMeetingItem::OnStartClicked() {
    IMeetingControlUIManager* control = GetMeetingControlUIManager();
    if (!control || !start_) return;
    // A calendar event joins as the detail pane joins it: by its number's
    // join address with the passcode, else by its id text with its link.
    if (!calendarWithMeeting_) control->StartMeetingByNumber(number_);
    else control->JoinCalendarMeeting(number_, meetingIdText_, joinLink_, passcode_);
}

void CMeetingItem::OnMoreClicked() {
    if (!sink_ || !more_ || !GetMeetingControlUIManager()) return;
    const RECT r = more_->GetPos();
    sink_->ShowMeetingMenu({r.left - kMenuLeftShift, r.bottom}, number_, altNumber_, meetingIdText_, joinLink_,
                           passcode_, calendarWithMeeting_);
    Select(true);
}

// ---- state and height ----

void CMeetingItem::PrepareForReuse() {
    number_ = altNumber_ = 0;
    eventId_ = passcode_ = dateText_ = joinLink_ = meetingIdText_ = accessibleText_ = WideText();
    endTime_ = Cmm::CTime(-1);
    hasEndTime_ = calendarWithMeeting_ = hostEdited_ = invitationAllowed_ = noFixedTime_ = false;
    calendarWithoutMeeting_ = noHostName_ = false;
    meetingKnown_ = organizerIsMe_ = true;
    if (IsHot()) CMeetingItemPso::HoverItem(false);
    // The labels lose their places and tooltips: the next layout measures
    // the new texts as it does a new row's.
    const auto onSize = DuiLib::MakeDelegate(this, &CMeetingItem::OnLabelSize);
    for (DuiLib::CLabelUI* label : {topic_, time_, host_, id_}) {
        if (!label) continue;
        label->OnSize -= onSize;
        label->SetPos(RECT{}, false);
        label->SetToolTip(L"");
        label->SetVisible(true);
        label->OnSize += onSize;
    }
    if (id_) id_->SetText(L"");
    for (DuiLib::CButtonUI* button : {start_, more_}) {
        if (!button) continue;
        button->SetVisible(true);
        button->SetEnabled(true);
    }
    if (buttons_) buttons_->SetVisible(false);
    ApplyLook();
}

void CMeetingItem::ApplyLook() {
    MeetingRowLookParts parts;
    parts.container = container_;
    DuiLib::CLabelUI* labels[] = {topic_, time_, host_, id_};
    for (int i = 0; i < 4; ++i) {
        parts.labels[i] = labels[i];
        parts.labelColours[i] = colours_[i];
    }
    parts.primary = start_;
    parts.secondary = more_;
    ApplyItemLook(RowLookOf(IsSelected(), IsHot()), parts);
    if (topic_) topic_->SetFont(IsSelected() ? kTopicFontSelected : kTopicFont);
}

void CMeetingItem::UpdateState() {
    ApplyLook();
    ApplyButtonState();
    UpdateHeight();
}

void CMeetingItem::UpdateHeight() { FitRowToTopic(this, container_, labels_, topic_, {id_, host_, time_}, kMinHeight); }

WideText CMeetingItem::GetAccessibleText() {
    accessibleText_ = WideText();
    if (topic_ && topic_->IsVisible())
        accessibleText_ += LoadResString(kTopicAccPart) + topic_->GetText().GetData() + L"; ";
    if (time_ && time_->IsVisible())
        accessibleText_ += LoadResString(kTimeAccPart) + dateText_ + L" " + time_->GetText().GetData() + L"; ";
    for (DuiLib::CLabelUI* line : {host_, id_})
        if (line && line->IsVisible()) accessibleText_ += WideText(line->GetText().GetData()) + L"; ";
    return accessibleText_;
}

LPVOID CMeetingItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AccListItemContainer") == 0)
        return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return CMeetingItemPso::GetInterface(pstrName);
}

DuiLib::CDuiString CMeetingItem::GetAccDisplayName() { return GetAccessibleText().GetString(); }
