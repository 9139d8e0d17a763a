#include "mainframe/home/CHomeUpcomingMeetingPanel.h"

#include <windowsx.h>

#include <regex>
#include <string>

#include "Cmm/CmmAppContext.h"
#include "Cmm/CmmTime.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "mainframe/home/CHomeUpcomingMeetingEventHandler.h"
#include "mainframe/home/CUpcomingMeetingItem.h"
#include "mainframe/home/HomeHeaderControls.h"
#include "managers/IMeetingListUIManager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UITextUtils.h"
#include "windows/CPTAccNotifyWnd.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr wchar_t kDefaultHeader[] = L"HOME_UPCOMING_MEETING_HEADER.png";
constexpr wchar_t kAddCalendarImage[] =
    L"res='ADD_CALENDAR.SVG' restype='QPIMGRES' dest='0,2,16,18' highcontrast_coloradaptive='true'";
constexpr wchar_t kAddCalendarHotImage[] =
    L"res='ADD_CALENDAR.SVG?hover' restype='QPIMGRES' dest='0,2,16,18' highcontrast_coloradaptive='true'";
constexpr int kAddCalendarTip = 33134;
const wchar_t* const kAddCalendarButtons[] = {L"btn_add_calendar", L"btn_add_calendar_bottom",
                                              L"btn_add_calendar_right_bottom"};

bool Contains(DuiLib::CControlUI* control, POINT pt) {
    if (!control || !control->IsVisible()) return false;
    const RECT rc = control->GetPos();
    return ::PtInRect(&rc, pt) != FALSE;
}

const wchar_t* const kClickable[] = {
    L"upcoming_meeting_header", L"list_upcoming_meetings", L"txt_calendar_err", L"btn_add_calendar",
    L"btn_add_calendar_bottom", L"btn_add_calendar_right_bottom", L"btn_change_image", L"btn_view_more_meetings",
    L"btn_meeting_action", L"btn_meeting_op_more", L"btn_meeting_topic"};

WideText Formatted(int id, const WideText& value) {
    WideText text;
    text.Format(LoadResString(id).GetString(), value.c_str());
    return text;
}

WideText Formatted(int id, int value) {
    WideText text;
    text.Format(LoadResString(id).GetString(), value);
    return text;
}

void SetControlText(DuiLib::CControlUI* control, const WideText& text) {
    if (control) control->SetText(text.c_str());
}

void Show(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}

LCID PanelLanguage() {
    int language = 0;
    if (Cmm::ISHVAppContext* context = Cmm::GetAppContext())
        context->ReadInt(L"com.client.langid", language, L"KovranoChat");
    return language ? static_cast<LCID>(language) : GetUserDefaultLCID();
}

}  // namespace

CHomeUpcomingMeetingPanel::CHomeUpcomingMeetingPanel() : CPTUIViewBase(7) {}

CHomeUpcomingMeetingPanel::~CHomeUpcomingMeetingPanel() {
    if (m_pManager) m_pManager->RemoveMessageFilter(this);
    for (DuiLib::CControlUI* control : clickable_)
        control->OnNotify -= DuiLib::MakeDelegate(this, &CHomeUpcomingMeetingPanel::OnControlNotify);
    for (const CalendarTip& tip : calendarTips_)
        if (tip.button) tip.button->OnEvent -= DuiLib::MakeDelegate(this, &CHomeUpcomingMeetingPanel::OnCalendarButtonEvent);
    if (DuiLib::CControlUI* card = Find(L"container_upcoming_meeting"))
        card->OnSize -= DuiLib::MakeDelegate(this, &CHomeUpcomingMeetingPanel::OnCardSize);
    NotifyDestroy();
}

bool CHomeUpcomingMeetingPanel::Build(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback) {
    DuiLib::CDialogBuilder builder;
    return builder.Create(347, L"xml", callback, manager, this) != nullptr;
}

void CHomeUpcomingMeetingPanel::DoInit() {
    CContainerUI::DoInit();
    NotifyInit();
}

void CHomeUpcomingMeetingPanel::SetPos(RECT rc, bool needInvalidate) {
    CContainerUI::SetPos(rc, needInvalidate);
    if (!bound_) NotifyInit();
}

DuiLib::CControlUI* CHomeUpcomingMeetingPanel::Find(const wchar_t* name) const {
    return const_cast<CHomeUpcomingMeetingPanel*>(this)->FindSubControl(name);
}

void CHomeUpcomingMeetingPanel::BindControls() {
    // During DuiLib's initialisation the controls are not found by name yet;
    // the first layout binds them then.
    if (bound_ || !Find(L"tab_panel")) return;
    bound_ = true;
    tab_ = static_cast<DuiLib::CTabLayoutUI*>(Find(L"tab_panel"));
    list_ = static_cast<DuiLib::CListUI*>(Find(L"list_upcoming_meetings"));
    header_ = dynamic_cast<CRoundVerticalLayout*>(Find(L"upcoming_meeting_header"));
    SetControlText(Find(L"btn_add_calendar"), LoadResString(70088));
    SetAccDisplayName(Find(L"btn_add_calendar"), LoadResString(15294));
    SetControlText(Find(L"lb_tip"), LoadResString(20015));
    SetAccDisplayName(Find(L"btn_meeting_op_more"), LoadResString(15271));
    SetControlText(Find(L"lb_not_qumo_meeting"), LoadResString(33168));
    SetControlText(Find(L"btn_add_calendar_bottom"), LoadResString(70088));
    SetAccDisplayName(Find(L"btn_add_calendar_bottom"), LoadResString(15294));
    SetAccDisplayName(Find(L"btn_add_calendar_right_bottom"), LoadResString(15294));
    SetControlText(Find(L"lb_loading"), LoadResString(1080));
    SetAccDisplayName(list_, LoadResString(64115));
    if (DuiLib::CControlUI* change = Find(L"btn_change_image")) {
        SetAccDisplayName(change, LoadResString(20018));
        change->SetToolTip(LoadResString(39012).c_str());
    }
    if (DuiLib::CControlUI* error = Find(L"txt_calendar_err")) {
        const WideText text = Formatted(20142, WideText());
        error->SetText(text.c_str());
        // Screen readers get the text without its markup runs.
        const std::wstring plain = std::regex_replace(std::wstring(text.c_str()), std::wregex(L"\\{[^\\{\\}]+\\}"), L"");
        SetAccDisplayName(error, WideText(plain.c_str()) + LoadResString(33188));
    }
    for (const wchar_t* name : kClickable) {
        if (DuiLib::CControlUI* control = Find(name)) {
            control->OnNotify += DuiLib::MakeDelegate(this, &CHomeUpcomingMeetingPanel::OnControlNotify);
            clickable_.push_back(control);
        }
    }
    for (int i = 0; i < 3; ++i) {
        calendarTips_[i].button = Find(kAddCalendarButtons[i]);
        if (calendarTips_[i].button)
            calendarTips_[i].button->OnEvent += DuiLib::MakeDelegate(this, &CHomeUpcomingMeetingPanel::OnCalendarButtonEvent);
    }
    if (DuiLib::CControlUI* card = Find(L"container_upcoming_meeting"))
        card->OnSize += DuiLib::MakeDelegate(this, &CHomeUpcomingMeetingPanel::OnCardSize);
    if (m_pManager) m_pManager->AddMessageFilter(this);
}

void CHomeUpcomingMeetingPanel::SelectPage(int page) {
    if (tab_) tab_->SelectItem(page);
}

int CHomeUpcomingMeetingPanel::GetPage() const { return tab_ ? tab_->GetCurSel() : -1; }

void CHomeUpcomingMeetingPanel::ShowEmptyPage(bool canOfferCalendar) {
    SelectPage(kPageNothing);
    Show(Find(L"btn_add_calendar"), canOfferCalendar);
    Show(Find(L"lb_tip"), !canOfferCalendar);
    SetBottomBarVisible(false);
}

void CHomeUpcomingMeetingPanel::SetBottomBarVisible(bool visible) { Show(Find(L"hor_bottom_bar"), visible); }

void CHomeUpcomingMeetingPanel::SetBottomAddCalendarVisible(bool visible) {
    Show(Find(L"btn_add_calendar_bottom"), visible);
    Show(Find(L"control_sep"), visible);
}

void CHomeUpcomingMeetingPanel::SetViewMoreState(int remaining, bool canOffer) {
    DuiLib::CControlUI* more = Find(L"btn_view_more_meetings");
    if (!canOffer && remaining < 1) return;
    const bool showMore = remaining >= 1;
    Show(more, showMore);
    Show(Find(L"btn_add_calendar_right_bottom"), canOffer && showMore);
    Show(Find(L"btn_add_calendar_bottom"), canOffer && !showMore);
    Show(Find(L"control_sep"), canOffer && !showMore);
    if (showMore && more) {
        const WideText text = Formatted(20017, remaining);
        more->SetText(text.c_str());
        ApplyEllipsisTooltip(static_cast<DuiLib::CLabelUI*>(more));
    }
}

void CHomeUpcomingMeetingPanel::ShowSingleMeeting(const UpcomingMeetingEntry& entry, bool showHost) {
    cardKey_ = entry.key, cardNumber_ = entry.meetingNumber, cardSecond_ = entry.secondNumber;
    cardIdText_ = entry.meetingIdText, cardIsMeeting_ = entry.isMeeting, cardPassword_ = entry.password;
    for (const wchar_t* name : {L"btn_meeting_topic", L"lb_meeting_time"}) {
        auto* label = static_cast<DuiLib::CLabelUI*>(Find(name));
        SetControlText(label, name[0] == L'b' ? entry.topic : entry.timeText);
        ApplyEllipsisTooltip(label);
    }
    const bool noMeeting = entry.meetingNumber == 0 && entry.meetingIdText.IsEmpty();
    if (DuiLib::CControlUI* id = Find(L"lb_meeting_id")) {
        id->SetVisible(!noMeeting);
        WideText text;
        if (entry.actionBlocked) text = LoadResString(2151);
        else if (entry.meetingNumber == 0) text = Formatted(64118, entry.meetingIdText);
        else text = Formatted(entry.specialFlag ? 64023 : 5113, FormatMeetingNumber(entry.meetingNumber, L"-"));
        if (!noMeeting) id->SetText(text.c_str());
    }
    if (DuiLib::CControlUI* host = Find(L"lb_meeting_host")) {
        host->SetText(Formatted(5174, entry.hostName).c_str());
        host->SetVisible(showHost && !entry.hostName.IsEmpty());
    }
    auto* source = dynamic_cast<CHomeUpcomingMeetingDataSource*>(GetDataSource());
    const bool menu = source && source->IsCalendarMeetingMenuEnabled();
    Show(Find(L"btn_meeting_op_more"), !(entry.kind == 2 || (entry.isMeeting && !menu)));
    const WideText action = UpcomingActionText(entry.kind);
    if (DuiLib::CControlUI* button = Find(L"btn_meeting_action")) {
        button->SetText(action.c_str());
        button->SetVisible(!action.IsEmpty());
    }
    Show(Find(L"lb_not_qumo_meeting"), noMeeting);
    SetCardAccessibleName();
}

void CHomeUpcomingMeetingPanel::FillMeetingList(const std::vector<UpcomingMeetingEntry*>& entries) {
    if (!list_) return;
    list_->RemoveAll();
    auto* handler = dynamic_cast<CHomeUpcomingMeetingEventHandler*>(GetEventHandler());
    auto* source = dynamic_cast<CHomeUpcomingMeetingDataSource*>(GetDataSource());
    for (const UpcomingMeetingEntry* entry : entries) {
        auto* item = new CUpcomingMeetingItem(m_pManager, handler, source);
        list_->Add(item);
        item->SetFixedHeight(51);
        item->FillFromEntry(*entry);
    }
    MarkSelectedRowKeyboard();
}

std::vector<CUpcomingMeetingItem*> CHomeUpcomingMeetingPanel::GetItems() const {
    std::vector<CUpcomingMeetingItem*> items;
    for (int i = 0; list_ && i < list_->GetCount(); ++i)
        if (auto* item = dynamic_cast<CUpcomingMeetingItem*>(list_->GetItemAt(i))) items.push_back(item);
    return items;
}

void CHomeUpcomingMeetingPanel::MarkSelectedRowKeyboard() {
    const std::vector<CUpcomingMeetingItem*> items = GetItems();
    const int selected = list_ ? list_->GetCurSel() : -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        items[i]->SetActionKeyboardEnabled(i == selected ? 1 : 0);
        items[i]->SetMoreKeyboardEnabled(i == selected ? 1 : 0);
    }
}

void CHomeUpcomingMeetingPanel::SetCardCountdown(const WideText& text, bool flag, bool actionEnabled,
                                                 bool moreEnabled) {
    const bool shown = flag && !text.IsEmpty();
    auto* countdown = static_cast<DuiLib::CLabelUI*>(Find(L"lb_meeting_countdown"));
    if (countdown) {
        countdown->SetText(text.c_str());
        countdown->SetVisible(shown);
        countdown->SetTextColor(text == LoadResString(20380) ? 0xFFBF5726 : 0xFF0E71EB);
    }
    Show(Find(L"ctrl_vertical_line"), shown);
    auto* action = static_cast<DuiLib::CButtonUI*>(Find(L"btn_meeting_action"));
    ApplyActionButtonLook(action, flag);
    if (action) action->SetEnabled(actionEnabled);
    if (DuiLib::CControlUI* more = Find(L"btn_meeting_op_more")) more->SetEnabled(moreEnabled);
    SetCardAccessibleName();
}

void CHomeUpcomingMeetingPanel::SetListCountdown(const WideText& text, bool flag, const std::vector<bool>& actionEnabled,
                                                 const std::vector<bool>& moreEnabled) {
    if (DuiLib::CControlUI* heading = Find(L"lb_upcoming_meetings_time")) {
        heading->SetText(text.c_str());
        SetAccDisplayName(heading, text);
    }
    const std::vector<CUpcomingMeetingItem*> items = GetItems();
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->SetButtonStates(flag, i < actionEnabled.size() && actionEnabled[i],
                                  i < moreEnabled.size() && moreEnabled[i]);
}

void CHomeUpcomingMeetingPanel::SetCardAccessibleName() {
    DuiLib::CControlUI* card = Find(L"container_upcoming_meeting");
    if (!card) return;
    WideText name;
    if (DuiLib::CControlUI* topic = Find(L"btn_meeting_topic")) name += topic->GetText().GetData();
    name += L",";
    if (DuiLib::CControlUI* time = Find(L"lb_meeting_time")) name += time->GetText().GetData();
    for (const wchar_t* part : {L"lb_meeting_countdown", L"lb_meeting_id", L"lb_meeting_host", L"lb_not_qumo_meeting"}) {
        DuiLib::CControlUI* control = Find(part);
        if (control && control->IsVisible()) name += WideText(L" ") + control->GetText().GetData();
    }
    SetAccDisplayName(card, name);
}

void CHomeUpcomingMeetingPanel::UpdateClock() {
    DuiLib::CControlUI* dateLabel = Find(L"lb_date");
    DuiLib::CControlUI* timeLabel = Find(L"lb_time");
    if (!dateLabel || !timeLabel) return;
    const Cmm::CTime now = Cmm::CTime::GetTickCount();
    SYSTEMTIME local = now.GetSystemTime();
    wchar_t date[128] = {};
    GetDateFormatW(PanelLanguage(), DATE_LONGDATE, &local, nullptr, date, 128);
    const WideText time = now.Format(IsLocale24HourClock() ? L"%#H:%M" : L"%I:%M %p");
    dateLabel->SetText(date);
    timeLabel->SetText(time.c_str());
    if (header_) header_->SetText((WideText(date) + L" " + time).c_str());
}

void CHomeUpcomingMeetingPanel::SetHeaderPicture(const WideText& path) {
    if (header_ && Find(L"lb_time") && Find(L"lb_date")) header_->SetImage(path.c_str(), false);
}

void CHomeUpcomingMeetingPanel::ShowDefaultHeaderPicture() {
    if (header_ && Find(L"lb_time") && Find(L"lb_date")) header_->SetImage(kDefaultHeader, true);
}

void CHomeUpcomingMeetingPanel::SetCalendarErrorVisible(bool visible) { Show(Find(L"vl_calendar_err"), visible); }

bool CHomeUpcomingMeetingPanel::OnCardSize(void*) {
    DuiLib::CContainerUI* card = static_cast<DuiLib::CContainerUI*>(Find(L"container_upcoming_meeting"));
    if (!card) return true;
    const RECT inset = card->GetInset();
    WideText image;
    image.Format(L"res='HOME_UPCOMING_MEETING_BG.SVG' restype='QPIMGRES' dest='%d,%d,%d,%d' corner='12,12,12,12'",
                 static_cast<int>(inset.left), static_cast<int>(inset.top),
                 static_cast<int>(card->GetWidth() - inset.right),
                 static_cast<int>(card->GetHeight() - inset.top - inset.bottom));
    card->SetBkImage(image.c_str());
    return true;
}

bool CHomeUpcomingMeetingPanel::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    auto* handler = dynamic_cast<CHomeUpcomingMeetingEventHandler*>(GetEventHandler());
    if (!msg || !msg->pSender) return true;
    const DuiLib::CDuiString name = msg->pSender->GetName();
    if (msg->sType == DUI_MSGTYPE_ITEMSELECT && msg->pSender == list_) {
        MarkSelectedRowKeyboard();
        return true;
    }
    if (msg->sType == DUI_MSGTYPE_SETFOCUS || msg->sType == DUI_MSGTYPE_KILLFOCUS) {
        if (name == L"upcoming_meeting_header" || name == L"btn_change_image") {
            headerFocused_ = msg->sType == DUI_MSGTYPE_SETFOCUS;
            Show(Find(L"btn_change_image"), headerFocused_);
        }
        return true;
    }
    const bool click = msg->sType == DUI_MSGTYPE_CLICK || (msg->sType == DUI_MSGTYPE_LINK && name == L"txt_calendar_err");
    if (!click || !handler) return true;
    if (name == L"btn_change_image") {
        PostMethodInvoke(GetMethodInvokeWnd(),
                         NewMethodInvoke(handler, &CHomeUpcomingMeetingEventHandler::ChooseHeaderPicture));
    } else if (name == L"btn_add_calendar" || name == L"btn_add_calendar_bottom" ||
               name == L"btn_add_calendar_right_bottom" || name == L"txt_calendar_err") {
        handler->OnAddCalendar();
    } else if (name == L"btn_meeting_action") {
        handler->OnMeetingAction(cardKey_);
    } else if (name == L"btn_meeting_op_more") {
        const RECT rc = msg->pSender->GetPos();
        POINT at = {rc.left - 9, rc.bottom};
        if (m_pManager && m_pManager->GetPaintWindow()) ClientToScreen(m_pManager->GetPaintWindow(), &at);
        handler->ShowMeetingMoreMenu(cardNumber_, cardSecond_, cardIdText_, cardPassword_, cardIsMeeting_, at);
    } else if (name == L"btn_view_more_meetings") {
        handler->ViewMoreMeetings();
    } else if (name == L"btn_meeting_topic") {
        handler->ShowEntryOnMeetingsPage(cardKey_);
    }
    return true;
}

CHomeUpcomingMeetingPanel::CalendarTip* CHomeUpcomingMeetingPanel::TipOf(const DuiLib::CControlUI* button) {
    for (CalendarTip& tip : calendarTips_)
        if (tip.button && tip.button == button) return &tip;
    return nullptr;
}

bool CHomeUpcomingMeetingPanel::IsCalendarTipShownByHover(const DuiLib::CControlUI* button) const {
    const CalendarTip* tip = const_cast<CHomeUpcomingMeetingPanel*>(this)->TipOf(button);
    return tip && tip->byHover;
}

bool CHomeUpcomingMeetingPanel::IsCalendarTipShownByFocus(const DuiLib::CControlUI* button) const {
    const CalendarTip* tip = const_cast<CHomeUpcomingMeetingPanel*>(this)->TipOf(button);
    return tip && tip->byFocus;
}

// The mouse and the keyboard share one tooltip per button: it comes with
// the first of the two and goes only when neither holds any more.
bool CHomeUpcomingMeetingPanel::OnCalendarButtonEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    CalendarTip* tip = event ? TipOf(event->pSender) : nullptr;
    if (!tip) return true;
    const bool enter = event->Type == DuiLib::UIEVENT_MOUSEENTER || event->Type == DuiLib::UIEVENT_SETFOCUS;
    const bool leave = event->Type == DuiLib::UIEVENT_MOUSELEAVE || event->Type == DuiLib::UIEVENT_KILLFOCUS;
    if (!enter && !leave) return true;
    const bool byMouse = event->Type == DuiLib::UIEVENT_MOUSEENTER || event->Type == DuiLib::UIEVENT_MOUSELEAVE;
    bool& cause = byMouse ? tip->byHover : tip->byFocus;
    const bool other = byMouse ? tip->byFocus : tip->byHover;
    if (enter) {
        if (!cause && !other) {
            const WideText text = LoadResString(kAddCalendarTip);
            CHVWndContainer::GetInstance().ShowTooltip(tip->button, text, 180, 3, 0, WideText(), 0);
            AnnounceText(text.c_str());
        }
        cause = true;
    } else {
        if (cause && !other) CHVWndContainer::GetInstance().CloseTooltip();
        cause = false;
    }
    return true;
}

void CHomeUpcomingMeetingPanel::SetAddCalendarHot(bool hot) {
    auto* button = static_cast<DuiLib::CButtonUI*>(Find(L"btn_add_calendar"));
    if (!button) return;
    button->SetNormalImage(hot ? kAddCalendarHotImage : kAddCalendarImage);
    button->SetTextColor(hot ? 0xFF0E71EB : 0xFF232333);
}

void CHomeUpcomingMeetingPanel::TrackMouse(POINT pt) {
    if (!IsVisible() || !Contains(this, pt)) {
        if (overPanel_) OnMouseLeftPanel();
        return;
    }
    overPanel_ = true;
    const bool header = Contains(header_, pt);
    const bool pages = Contains(tab_, pt);
    if (header && !overHeader_) Show(Find(L"btn_change_image"), true);
    if (pages && !overPages_) SetAddCalendarHot(true);
    overHeader_ = header;
    overPages_ = pages;
}

void CHomeUpcomingMeetingPanel::OnMouseLeftPanel() {
    overPanel_ = overHeader_ = overPages_ = false;
    if (!headerFocused_) Show(Find(L"btn_change_image"), false);
    SetAddCalendarHot(false);
}

LRESULT CHomeUpcomingMeetingPanel::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == WM_MOUSEMOVE) {
        TrackMouse(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    }
    if (message == WM_MOUSELEAVE) {
        if (overPanel_) OnMouseLeftPanel();
        return 0;
    }
    if (message != WM_KEYDOWN || (wParam != VK_UP && wParam != VK_DOWN) || !list_ || !IsVisible()) return 0;
    const std::vector<CUpcomingMeetingItem*> items = GetItems();
    const int count = static_cast<int>(items.size());
    const int selected = list_->GetCurSel();
    const bool focused = list_->IsFocused() || (selected >= 0 && selected < count && items[selected]->IsActionFocused());
    if (!focused || count == 0) return 0;
    int next = selected + (wParam == VK_DOWN ? 1 : -1);
    if (next >= count) next = list_->IsWrapSelect() ? 0 : count - 1;
    if (next < 0) next = list_->IsWrapSelect() ? count - 1 : 0;
    list_->SelectItem(next);
    list_->EnsureVisible(next);
    MarkSelectedRowKeyboard();
    handled = true;
    return 0;
}
