#include "meetings/page/CMeetingsPagePanel.h"

#include <regex>

#include "Cmm/QumoAppPropData.h"
#include "container/CHVWndContainer.h"
#include "contacts/ContactsMenuSkin.h"
#include "controls/AccessibilityNames.h"
#include "controls/ControlUtils.h"
#include "custom/CustomizationHooks.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/IMeetingControlUIManager.h"
#include "meetings/page/CFilterHostItem.h"
#include "meetings/page/CMeetingItem.h"
#include "meetings/page/CMeetingsPageEventHandler.h"
#include "meetings/page/CPMIItem.h"
#include "meetings/page/CRecordingItem.h"
#include "meetings/page/detail/CMeetingsPageDetailPanel.h"
#include "meetings/page/detail/CRecordingDetailPanel.h"
#include "menu/CSafeDrawMenu.h"
#include "menus/CMeetingFilterHostMenuHelper.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

constexpr wchar_t kLinkMarkup[] = L"{f 1}{a}%s{/a}{/f}";
constexpr wchar_t kSelectedMenuItem[] = L"MENU_ITEM_SELECTED.PNG";
constexpr int kCalendarTooltipText = 33134;
constexpr int kCalendarTooltipWidth = 180;
constexpr int kCalendarLinkText = 70088;
constexpr int kAddMenuSchedule = 80;
constexpr int kAddMenuScheduleText = 39007;
constexpr int kAddMenuSeparator = 2000;
constexpr int kAddMenuHook = 5;
constexpr int kAddMenuHookPoint = 77;
constexpr int kFilterAllText = 20141;
constexpr int kFilterMeText = 20140;
constexpr wchar_t kFilterHostKey[] = L"meetinglist.filter.hostid";
constexpr wchar_t kPropertySection[] = L"PT";

// Column widths of the two-pane layout (logical units).
constexpr int kWideFromWidth = 730;
constexpr int kMediumFromWidth = 650;
constexpr int kWideListColumn = 360;
constexpr int kMediumDetailWidth = 370;

struct ResText {
    const wchar_t* name;
    int id;
};
constexpr ResText kPageTexts[] = {{L"tbtn_meetinglist", 20072},   {L"tbtn_recordinglist", 20073},
                                  {L"add_calendar_detail", 20074}, {L"no_recording", 20075},
                                  {L"no_recording_detail", 20076}, {L"no_meeting", 20078},
                                  {L"no_meeting_detail", 20079},   {L"btn_add_calendar", 20016}};
constexpr ResText kPageAccNames[] = {{L"btn_refresh", 20080},      {L"btn_add", 20081},
                                     {L"btn_add_calendar", 15294}, {L"tbtn_meetinglist", 61154},
                                     {L"tbtn_recordinglist", 61155}, {L"meetinglist", 20093},
                                     {L"recordlist", 20094},       {L"link_add_calendar", 15294}};

struct RecordingMenuEntry {
    int command;
    int text;
};
constexpr RecordingMenuEntry kRecordingMenuEntries[] = {{29, 64114}, {30, 20071}, {31, 20068}, {32, 20069}};

DuiLib::CControlUI* CALLBACK FindMeetingsPageControl(DuiLib::CControlUI* control, LPVOID name) {
    return control->GetName() == static_cast<LPCTSTR>(name) ? control : nullptr;
}

WideText StripMarkup(const WideText& text) {
    static const std::wregex kTag(L"\\{[^\\{\\}]+\\}");
    return std::regex_replace(text.str(), kTag, L"").c_str();
}

}  // namespace

CMeetingsPagePanel::CMeetingsPagePanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kViewId), paintManager_(manager), callback_(callback) {
    DuiLib::CDialogBuilder builder;
    builder.Create(kLayout, L"xml", callback, manager, this);
}

CMeetingsPagePanel::~CMeetingsPagePanel() {
    FreeSpareMeetingRows();
    HookControls(false);
    if (addMenu_) addMenu_->Destroy();
    if (recordingMenu_) recordingMenu_->Destroy();
    NotifyDestroy();
}

DuiLib::CControlUI* CMeetingsPagePanel::Find(const wchar_t* name) const {
    // The page's own tree: the manager's name map is not complete while the
    // main window's layout is still being built.
    return const_cast<CMeetingsPagePanel*>(this)->FindControl(&FindMeetingsPageControl, const_cast<wchar_t*>(name),
                                                              UIFIND_ALL | UIFIND_ME_FIRST);
}

void CMeetingsPagePanel::DoInit() {
    CContainerUI::DoInit();
    handler_ = dynamic_cast<CMeetingsPageEventHandler*>(GetEventHandler());
    FindControls();
    ApplyTexts();
    HookControls(true);
    NotifyInit();
}

void CMeetingsPagePanel::Detach() {
    handler_ = nullptr;
    menuSink_ = nullptr;
    if (addMenu_) addMenu_->sink = nullptr;
    if (recordingMenu_) recordingMenu_->sink = nullptr;
    Bind(nullptr, nullptr, nullptr);
    ForEachRow<CMeetingItem>(1, [](CMeetingItem* row) { row->Detach(); });
    FreeSpareMeetingRows();
    ForEachRow<CPMIItem>(1, [](CPMIItem* row) { row->Detach(); });
    ForEachRow<CFilterHostItem>(1, [](CFilterHostItem* row) { row->Detach(); });
    ForEachRow<CRecordingItem>(2, [](CRecordingItem* row) { row->Detach(); });
}

void CMeetingsPagePanel::FindControls() {
    mainPage_ = Find(L"meeting_main_page");
    left_ = Find(L"vl_left");
    noMeetingPage_ = Find(L"meeting_nomeeting_page");
    noRecordingPage_ = Find(L"meeting_norecording_page");
    waitingPage_ = Find(L"meeting_waiting_page");
    waitingGif_ = Find(L"gif_waiting");
    detailPanel_ = Find(L"detail_panel");
    detailPage_ = Find(L"detail_page");
    meetingDetailHost_ = Find(L"meeting_detail");
    recordingDetailHost_ = Find(L"recording_detail");
    meetingDetail_ = dynamic_cast<CMeetingsPageDetailPanel*>(Find(L"meeting_detail_panel"));
    recordingDetail_ = dynamic_cast<CRecordingDetailPanel*>(Find(L"recording_detail_panel"));
    refresh_ = dynamic_cast<DuiLib::CButtonUI*>(Find(L"btn_refresh"));
    refreshPadding_ = Find(L"btn_refresh_padding");
    add_ = dynamic_cast<DuiLib::CButtonUI*>(Find(L"btn_add"));
    meetingsTab_ = dynamic_cast<DuiLib::COptionUI*>(Find(L"tbtn_meetinglist"));
    recordingsTab_ = dynamic_cast<DuiLib::COptionUI*>(Find(L"tbtn_recordinglist"));
    meetingList_ = dynamic_cast<DuiLib::CListUI*>(Find(L"meetinglist"));
    recordingList_ = dynamic_cast<DuiLib::CListUI*>(Find(L"recordlist"));
    listTabs_ = dynamic_cast<DuiLib::CTabLayoutUI*>(Find(L"panel_list"));
    calendarOffer_ = Find(L"vl_add_calendar");
    addCalendarLayout_ = Find(L"add_calendar_layout");
    noMeetingLayout_ = Find(L"nomeeting_layout");
    calendarRow_ = Find(L"hl_add_calendar");
    calendarImage_ = Find(L"image_add_calendar");
    calendarLink_ = dynamic_cast<DuiLib::CLabelUI*>(Find(L"link_add_calendar"));
    addCalendarButton_ = dynamic_cast<DuiLib::CButtonUI*>(Find(L"btn_add_calendar"));
    calendarError_ = Find(L"vl_calendar_err");
    calendarErrorText_ = dynamic_cast<DuiLib::CLabelUI*>(Find(L"txt_calendar_err"));
}

void CMeetingsPagePanel::ApplyTexts() {
    for (const ResText& text : kPageTexts)
        if (DuiLib::CControlUI* control = Find(text.name)) control->SetText(LoadResString(text.id));
    if (calendarLink_) {
        WideText link;
        link.Format(kLinkMarkup, LoadResString(kCalendarLinkText).GetString());
        calendarLink_->SetText(link);
    }
    WideText errorText;
    if (calendarErrorText_) {
        errorText.Format(LoadResString(20142).GetString(), L"");
        calendarErrorText_->SetText(errorText);
        calendarErrorText_->SetUserData(StripMarkup(errorText).GetString());
    }
    for (const ResText& name : kPageAccNames) SetAccDisplayName(Find(name.name), LoadResString(name.id));
    if (refresh_) refresh_->SetToolTip(LoadResString(20080));
    if (add_) add_->SetToolTip(LoadResString(33108));
    if (calendarErrorText_)
        SetAccDisplayName(calendarErrorText_,
                          WideText(calendarErrorText_->GetUserData().GetData()) + LoadResString(33188));
}

void CMeetingsPagePanel::HookControls(bool hook) {
    if (hook == hooked_) return;
    hooked_ = hook;
    const auto onNotify = DuiLib::MakeDelegate(this, &CMeetingsPagePanel::OnNotify);
    const auto onEvent = DuiLib::MakeDelegate(this, &CMeetingsPagePanel::OnControlEvent);
    DuiLib::CControlUI* notifying[] = {refresh_,      add_,           addCalendarButton_, calendarLink_,
                                       calendarErrorText_, meetingsTab_, recordingsTab_, meetingList_,
                                       recordingList_};
    for (DuiLib::CControlUI* control : notifying) {
        if (!control) continue;
        if (hook) control->OnNotify += onNotify;
        else control->OnNotify -= onNotify;
    }
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(calendarLink_), calendarImage_}) {
        if (!control) continue;
        if (hook) control->OnEvent += onEvent;
        else control->OnEvent -= onEvent;
    }
    if (calendarRow_) {
        const auto onSize = DuiLib::MakeDelegate(this, &CMeetingsPagePanel::OnCalendarRowSize);
        if (hook) calendarRow_->OnSize += onSize;
        else calendarRow_->OnSize -= onSize;
    }
}

bool CMeetingsPagePanel::OnNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    DuiLib::CControlUI* sender = msg->pSender;
    const DuiLib::CDuiString& type = msg->sType;
    if (type == DUI_MSGTYPE_SELECTCHANGED) {
        OnTabChanged(sender);
    } else if (type == DUI_MSGTYPE_SETFOCUS && sender == calendarLink_) {
        ShowCalendarTooltip(true);
    } else if (type == DUI_MSGTYPE_KILLFOCUS && sender == calendarLink_) {
        if (reinterpret_cast<DuiLib::CControlUI*>(msg->wParam) != calendarLink_) CloseCalendarTooltip(true);
    }
    if (!handler_) return true;
    if (type == DUI_MSGTYPE_CLICK) {
        if (sender == refresh_) handler_->OnRefreshClicked();
        else if (sender == add_) handler_->OnAddClicked();
        else if (sender == addCalendarButton_) handler_->OnOpenWebPortal();
    } else if (type == DUI_MSGTYPE_LINK) {
        if (sender == calendarLink_ || sender == calendarErrorText_) handler_->OnOpenWebPortal();
    } else if (type == DUI_MSGTYPE_ITEMSELECT) {
        if (sender == meetingList_)
            handler_->OnMeetingItemSelected(static_cast<int>(msg->wParam), meetingList_->IsLatestSelectByKeyboard());
        else if (sender == recordingList_)
            handler_->OnRecordingItemSelected(static_cast<int>(msg->wParam),
                                              recordingList_->IsLatestSelectByKeyboard());
    } else if (type == L"listupdated") {
        if (sender == meetingList_) handler_->OnMeetingListFilled();
        else if (sender == recordingList_) handler_->OnRecordingListFilled();
    }
    return true;
}

void CMeetingsPagePanel::OnTabChanged(DuiLib::CControlUI* sender) {
    // The tab that lost the selection reports too: only the chosen one counts.
    auto* option = dynamic_cast<DuiLib::COptionUI*>(sender);
    if (!meetingsTab_ || !recordingsTab_ || !option || !option->IsSelected()) return;
    const bool meetings = sender == meetingsTab_;
    meetingsTab_->SetFixedWidth(meetings ? 108 : 100);
    meetingsTab_->SetTextPadding(meetings ? RECT{0, 0, 0, 0} : RECT{8, 0, 0, 0});
    recordingsTab_->SetFixedWidth(meetings ? 100 : 108);
    recordingsTab_->SetTextPadding(meetings ? RECT{0, 0, 8, 0} : RECT{0, 0, 0, 0});
    if (!handler_) return;
    if (meetings) handler_->OnMeetingsTabSelected();
    else handler_->OnRecordingsTabSelected();
}

bool CMeetingsPagePanel::OnControlEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event) return true;
    if (event->Type == DuiLib::UIEVENT_MOUSEENTER) ShowCalendarTooltip(false);
    else if (event->Type == DuiLib::UIEVENT_MOUSELEAVE) CloseCalendarTooltip(false);
    return true;
}

void CMeetingsPagePanel::DoEvent(DuiLib::TEventUI& event) { CContainerUI::DoEvent(event); }

void CMeetingsPagePanel::ShowCalendarTooltip(bool byFocus) {
    if (!tooltipByHover_ && !tooltipByFocus_ && calendarRow_) {
        const WideText text = LoadResString(kCalendarTooltipText);
        CHVWndContainer::GetInstance().ShowTooltip(calendarRow_, text, kCalendarTooltipWidth, 0, 0, WideText(), 0);
        AnnounceText(text.GetString());
    }
    (byFocus ? tooltipByFocus_ : tooltipByHover_) = true;
}

void CMeetingsPagePanel::CloseCalendarTooltip(bool byFocus) {
    const bool other = byFocus ? tooltipByHover_ : tooltipByFocus_;
    const bool own = byFocus ? tooltipByFocus_ : tooltipByHover_;
    if (own && !other) CHVWndContainer::GetInstance().CloseTooltip();
    (byFocus ? tooltipByFocus_ : tooltipByHover_) = false;
}

bool CMeetingsPagePanel::OnCalendarRowSize(void*) {
    if (!calendarLink_ || !calendarRow_) return true;
    const int width = MeasureLabelTextWidth(LoadResString(kCalendarLinkText), calendarLink_, false);
    if (width <= 0) return true;
    calendarLink_->SetFixedWidth(ToLogical(width));
    const int image = calendarImage_ ? calendarImage_->GetFixedWidth() : 0;
    calendarRow_->SetFixedWidth(calendarLink_->GetFixedWidth() + image);
    return true;
}

// ---- page states ----

void CMeetingsPagePanel::Reset() {
    ClearList(1);
    ClearList(2);
    SelectTab(1);
    if (noMeetingPage_) noMeetingPage_->SetVisible(true);
    if (meetingDetailHost_) meetingDetailHost_->SetVisible(true);
    for (DuiLib::CControlUI* hidden : {noRecordingPage_, waitingPage_, mainPage_, recordingDetailHost_})
        if (hidden) hidden->SetVisible(false);
}

void CMeetingsPagePanel::SelectTab(int tab) {
    if (tab == 1 && meetingsTab_) meetingsTab_->Selected(true);
    else if (tab == 2 && recordingsTab_) recordingsTab_->Selected(true);
}

void CMeetingsPagePanel::ShowPage(int state) {
    DuiLib::CControlUI* pages[] = {mainPage_, noMeetingPage_, noRecordingPage_, waitingPage_};
    for (DuiLib::CControlUI* page : pages)
        if (page) page->SetVisible(false);
    auto* gif = dynamic_cast<DuiLib::CGifAnimUI*>(waitingGif_);
    if (gif) gif->StopGif();
    if (state < kPageList || state > kPageWaiting) return;
    if (DuiLib::CControlUI* page = pages[state - 1]) page->SetVisible(true);
    if (state == kPageWaiting && gif) gif->PlayGif();
}

bool CMeetingsPagePanel::IsTwoPaneLayout() const { return GetMainFrameLayoutMode() != 0; }

void CMeetingsPagePanel::ShowDetail(int kind) {
    if (!meetingDetail_ || !recordingDetail_ || !meetingList_ || !detailPanel_) return;
    const bool pmiSelected = meetingList_->GetCurSel() == 0 && IsPMIItemAt(0);
    const bool noMeeting = GetMeetingCount() == 0;
    const bool noRecording = GetRecordingCount() == 0;
    meetingDetail_->ShowContent(kind == kDetailMeeting, kind == kDetailMeeting && pmiSelected, noMeeting);
    recordingDetail_->ShowContent(kind == kDetailRecording, noRecording);
    if (meetingDetailHost_) meetingDetailHost_->SetVisible(kind == kDetailMeeting);
    if (recordingDetailHost_) recordingDetailHost_->SetVisible(kind == kDetailRecording);
    detailPanel_->SetVisible(IsTwoPaneLayout());
}

void CMeetingsPagePanel::ShowRefreshButton(bool show) {
    if (refresh_) refresh_->SetVisible(show);
    if (refreshPadding_) refreshPadding_->SetFixedWidth(show ? 16 : 36);
}

void CMeetingsPagePanel::ShowAddCalendarLayout(bool offer) {
    if (addCalendarLayout_) addCalendarLayout_->SetVisible(offer);
    if (noMeetingLayout_) noMeetingLayout_->SetVisible(!offer);
}

void CMeetingsPagePanel::ShowCalendarOffer(bool show) {
    if (calendarOffer_) calendarOffer_->SetVisible(show);
}

void CMeetingsPagePanel::ShowCalendarError(bool show) {
    if (calendarError_) calendarError_->SetVisible(show);
}

void CMeetingsPagePanel::ShowListOfTab(int tab) {
    if (listTabs_ && (tab == 1 || tab == 2)) listTabs_->SelectItem(tab - 1, false);
}

int CMeetingsPagePanel::ToLogical(int pixels) const {
    return paintManager_ ? DuiLib::CHighDpi::ToLogicByFactor(pixels, paintManager_->GetScaleFactor()) : pixels;
}

void CMeetingsPagePanel::SetPos(RECT rc, bool bNeedInvalidate) {
    ApplyColumnWidths(rc, true);
    CContainerUI::SetPos(rc, bNeedInvalidate);
}

void CMeetingsPagePanel::ApplyColumnWidths(RECT rect, bool pixels) {
    if (!IsTwoPaneLayout() || !detailPanel_ || !left_) return;
    const int width = pixels ? ToLogical(rect.right - rect.left) : rect.right - rect.left;
    if (width > kWideFromWidth) {
        left_->SetFixedWidth(kWideListColumn);
        detailPanel_->SetFixedWidth(0);
    } else if (width > kMediumFromWidth) {
        left_->SetFixedWidth(width - kMediumDetailWidth);
        detailPanel_->SetFixedWidth(kMediumDetailWidth);
    }
}

void CMeetingsPagePanel::ApplyLayoutMode(bool twoPane) {
    if (twoPane) ApplyColumnWidths(GetPos(), true);
    else if (left_) left_->SetFixedWidth(0);
    if (detailPanel_) detailPanel_->SetVisible(twoPane);
}

// ---- host filter ----

void CMeetingsPagePanel::RefreshFilterHostTitle() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingSettings* settings = GetMeetingSettings();
    IHVMeetingService* service = GetMeetingService();
    if (!host || !settings || !service) return;
    filterTitle_ = WideText();
    WideText id;
    if (auto* properties = Cmm::GetQumoAppPropData()) properties->ReadValue(kFilterHostKey, id, kPropertySection);
    bool matched = false;
    if (!id.IsEmpty() && id == GetCurrentUserId()) {
        filterTitle_ = LoadResString(kFilterMeText);
        matched = true;
    } else if (!id.IsEmpty()) {
        for (int i = 0, n = host->GetScheduleForCount(); i < n && !matched; ++i) {
            tagHVScheduleForUser user;
            if (!host->GetScheduleForUser(i, user) || user.hostId != id) continue;
            matched = true;
            filterTitle_ = ScheduleForUserMenuText(user);
        }
    }
    if (filterTitle_.IsEmpty()) filterTitle_ = LoadResString(kFilterAllText);
    // A stored id that belongs to nobody filters nothing.
    if (!matched) id = WideText();
    GetMeetingFilterHostMenuHelper()->currentFilterHostId = id;
    service->SetHostFilter(id);
}

void CMeetingsPagePanel::SetFilterHost(const WideText& text) {
    const bool second = RowAt<CFilterHostItem>(1, 1) != nullptr;
    if (!second && !RowAt<CFilterHostItem>(1, 0)) return;
    filterTitle_ = text;
    if (CFilterHostItem* row = RowAt<CFilterHostItem>(1, second ? 1 : 0)) row->SetHostName(text);
    if (refresh_) refresh_->SetFocus();
}

// ---- menus ----

void CMeetingsPagePanel::InitMenus(IDrawMenuSink* sink) {
    HWND window = GetHostWindow();
    menuSink_ = sink;
    if (!addMenu_) addMenu_.reset(new (std::nothrow) CSafeDrawMenu());
    if (!recordingMenu_) recordingMenu_.reset(new (std::nothrow) CSafeDrawMenu());
    for (CSafeDrawMenu* menu : {addMenu_.get(), recordingMenu_.get()})
        InitContactsMenuSkin(menu, window, sink, kSelectedMenuItem, nullptr);
}

void CMeetingsPagePanel::ShowAddMenu(POINT point, bool scalable) {
    (void)scalable;
    IHVMeetingSettings* settings = GetMeetingSettings();
    if (!addMenu_ || !GetMeetingControlUIManager() || !settings) return;
    addMenu_->RemoveAllItems();
    AddDrawMenuTextItem(addMenu_.get(), kAddMenuSchedule, kAddMenuScheduleText);
    if (!settings->IsPersonalMeetingIdDisabled()) {
        addMenu_->AddItem(kAddMenuSeparator, L"", nullptr, -1, -1, true, 9, 0, nullptr, nullptr);
        RunHook(kAddMenuHook, kAddMenuHookPoint, 1, static_cast<IDrawMenu*>(addMenu_.get()));
    }
    TrackContactsMenu(addMenu_.get(), GetHostWindow(), menuSink_, point, add_);
}

void CMeetingsPagePanel::BuildRecordingMenu(POINT point, const std::vector<int>& commands) {
    if (!recordingMenu_) return;
    recordingMenu_->RemoveAllItems();
    for (int command : commands) {
        int text = 0;
        for (const RecordingMenuEntry& entry : kRecordingMenuEntries)
            if (entry.command == command) text = entry.text;
        recordingMenu_->AddItem(command, text ? LoadResString(text).GetString() : L"", nullptr, -1, -1, false, 32, 0,
                                nullptr, nullptr);
    }
    HWND window = GetHostWindow();
    if (!window) return;
    ::ClientToScreen(window, &point);
    // The menu opens once the click that asked for it has been handled.
    ::PostMessageW(window, kTrackMenuMessage, static_cast<WPARAM>(point.x), static_cast<LPARAM>(point.y));
}

void CMeetingsPagePanel::TrackRecordingMenu(POINT point) {
    if (!recordingMenu_ || !GetHostWindow()) return;
    TrackContactsMenu(recordingMenu_.get(), GetHostWindow(), menuSink_, point, this);
}

bool CMeetingsPagePanel::IsRecordingMenuVisible() const {
    HWND window = recordingMenu_ ? recordingMenu_->GetWindow() : nullptr;
    return window && ::IsWindow(window) && ::IsWindowVisible(window);
}

HWND CMeetingsPagePanel::GetHostWindow() const { return paintManager_ ? paintManager_->GetPaintWindow() : nullptr; }

bool CMeetingsPagePanel::GetAddButtonScreenCentre(POINT& out) const {
    if (!add_) return false;
    const RECT r = add_->GetPos();
    return GetControlScreenPoint(&out, add_, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}) != 0;
}
