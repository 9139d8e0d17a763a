#include "meetings/page/CRecordingItem.h"

#include "contacts/ContactsRowLayout.h"

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTime.h"
#include "controls/AccessibilityNames.h"
#include "custom/CustomizationHooks.h"
#include "host/HostServices.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/IMeetingListUIManager.h"
#include "managers/IRecordControlUIManager.h"
#include "meetings/page/CMeetingsPageEventHandler.h"
#include "meetings/page/MeetingRowLook.h"
#include "meetings/page/MeetingsPageSinks.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

constexpr int kOpenText = 20067;
constexpr int kOpenAccName = 20089;
constexpr int kMoreRecordingAccName = 20088;
constexpr int kCloudOpenAccName = 33188;
constexpr int kRecordingTopicAccPart = 20097;
constexpr int kRecordingTimeAccPart = 20098;
constexpr int kRecordingMenuLeftShift = 15;
constexpr int kRecordingTopicFontSelected = 20;
constexpr int kRecordingTopicFont = 15;
// Customization hook 3 at point 74 formats the time parts in the user
// interface's language.
constexpr int kTimeFormatHook = 3;
constexpr int kTimeFormatPoint = 74;
constexpr int kTimeBufferSize = 260;

WideText FormatPart(const Cmm::CTime& time, const wchar_t* format) {
    wchar_t buffer[kTimeBufferSize] = {};
    RunHook(kTimeFormatHook, kTimeFormatPoint, 4, time.GetTime(), static_cast<wchar_t*>(buffer), kTimeBufferSize,
            format);
    return time.Format(format);
}

}  // namespace

CRecordingItem::CRecordingItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                               IMenuItemSink* sink, CMeetingsPageEventHandler* handler)
    : handler_(handler), sink_(sink) {
    static DuiLib::CDialogBuilder layout;
    DuiLib::CControlUI* root = layout.GetMarkup()->IsValid()
                                   ? layout.Create(callback, manager)
                                   : layout.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager);
    if (root) Add(root);
    SetFixedHeight(kMinHeight);
    FindControls();
}

CRecordingItem::~CRecordingItem() {
    const auto onButton = DuiLib::MakeDelegate(this, &CRecordingItem::OnButtonNotify);
    for (DuiLib::CButtonUI* button : {open_, more_})
        if (button) button->OnNotify -= onButton;
    const auto onSize = DuiLib::MakeDelegate(this, &CRecordingItem::OnLabelSize);
    for (DuiLib::CLabelUI* label : {topic_, time_})
        if (label) label->OnSize -= onSize;
}

void CRecordingItem::FindControls() {
    if (found_) return;
    found_ = true;
    container_ = FindNamedInRow(this, L"item_container");
    buttons_ = FindNamedInRow(this, L"vl_btns");
    labels_ = dynamic_cast<DuiLib::CContainerUI*>(FindNamedInRow(this, L"label_container"));
    topic_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(this, L"lb_meetingtopic"));
    time_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(this, L"lb_recording_time"));
    open_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamedInRow(this, L"btn_open"));
    more_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamedInRow(this, L"btn_more"));
    colours_[0] = topic_ ? topic_->GetTextColor() : 0;
    colours_[1] = time_ ? time_->GetTextColor() : 0;
    const auto onButton = DuiLib::MakeDelegate(this, &CRecordingItem::OnButtonNotify);
    for (DuiLib::CButtonUI* button : {open_, more_})
        if (button) button->OnNotify += onButton;
    const auto onSize = DuiLib::MakeDelegate(this, &CRecordingItem::OnLabelSize);
    for (DuiLib::CLabelUI* label : {topic_, time_})
        if (label) label->OnSize += onSize;
    if (open_) SetAccDisplayName(open_, LoadResString(kOpenAccName));
    if (more_) SetAccDisplayName(more_, LoadResString(kMoreRecordingAccName));
}

void CRecordingItem::DoInit() {
    CCustomizeHoverListContainerElementUI::DoInit();
    FindControls();
}

void CRecordingItem::HoverItem(bool hover) {
    if (hover == IsHot()) return;
    CCustomizeHoverListContainerElementUI::HoverItem(hover);
    if (handler_) handler_->OnListItemHoverChanged(GetIndex(), hover);
}

bool CRecordingItem::OnLabelSize(void* param) {
    if (param == topic_) UpdateHeight();
    else if (param == time_) ApplyEllipsisTooltip(time_);
    return true;
}

WideText CRecordingItem::FormatStartTime(int64_t start) {
    const Cmm::CTime time(start);
    WideText text;
    text.Format(L"%s %s", FormatPart(time, L"%a, %b %d, %Y").GetString(), FormatPart(time, L"%I:%M %p").GetString());
    return text;
}

void CRecordingItem::SetRecording(IHVRecordingItem* recording) {
    IRecordControlUIManager* recordings = GetRecordingControlUIManager();
    if (!recording || !recordings) return;
    cloud_ = recording->IsCloudRecording() != 0;
    recordingId_ = recording->GetRecordingId();
    secondId_ = recording->GetMeetingNumber();
    idText_ = cloud_ ? recording->GetCloudId() : Cmm::Int64ToString(recordingId_);
    // A local recording's folders are kept URL-escaped: the row holds them
    // decoded, as they are opened.
    const WideText location = recording->GetLocation();
    location_ = cloud_ ? location : DecodeRecordingLocation(location);
    playEntry_ = !cloud_ && !recordings->HasPlayableFile(location_);
    audio_ = !cloud_ && recordings->HasAudioFile(location_);
    UpdateHeight();
    if (topic_) topic_->SetText(recording->GetTopic().GetString());
    if (time_) time_->SetText(FormatStartTime(recording->GetStartTime()).GetString());
    ApplyButtons();
}

void CRecordingItem::ApplyButtons() {
    if (!open_ || !more_ || !buttons_) return;
    more_->SetVisible(!cloud_);
    open_->SetText(LoadResString(kOpenText));
    const int width = open_->GetMinWidth() > open_->GetFixedWidth() ? open_->GetMinWidth() : open_->GetFixedWidth();
    more_->SetFixedWidth(width);
    open_->SetAutoCalcWidth(false);
    more_->SetAutoCalcWidth(false);
    const RECT padding = open_->GetPadding();
    buttons_->SetFixedWidth(width + padding.left + padding.right);
    SetAccDisplayName(open_, LoadResString(cloud_ ? kCloudOpenAccName : kOpenAccName));
    // A cloud recording opens as a link (ROLE_SYSTEM_LINK), a local one as a
    // push button (ROLE_SYSTEM_PUSHBUTTON).
    SetAccRole(open_, cloud_ ? 0x1E : 0x2B);
}

std::vector<int> CRecordingItem::GetMenuCommands() const {
    std::vector<int> commands;
    commands.push_back(playEntry_ ? 30 : 29);
    if (audio_) commands.push_back(31);
    commands.push_back(32);
    return commands;
}

bool CRecordingItem::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != DUI_MSGTYPE_CLICK) return true;
    IRecordControlUIManager* recordings = GetRecordingControlUIManager();
    if (!recordings) return true;
    if (msg->pSender == open_) {
        if (cloud_) recordings->OpenCloudRecording(location_);
        else recordings->OpenRecordingFolder(location_);
    } else if (msg->pSender == more_ && sink_ && !cloud_) {
        const RECT r = more_->GetPos();
        sink_->ShowRecordingMenu({r.left - kRecordingMenuLeftShift, r.bottom}, GetMenuCommands(), recordingId_);
    }
    return true;
}

void CRecordingItem::UpdateState() {
    if (buttons_) {
        IMeetingListUIManager* list = GetMeetingListUIManager();
        const bool always = list && list->AlwaysShowRowButtons();
        buttons_->SetVisible((always || IsHot()) && GetMainFrameLayoutMode() == 0);
    }
    MeetingRowLookParts parts;
    parts.container = container_;
    parts.labels[0] = topic_;
    parts.labels[1] = time_;
    parts.labelColours[0] = colours_[0];
    parts.labelColours[1] = colours_[1];
    parts.primary = open_;
    parts.secondary = more_;
    ApplyItemLook(RowLookOf(IsSelected(), IsHot()), parts);
    if (topic_) topic_->SetFont(IsSelected() ? kRecordingTopicFontSelected : kRecordingTopicFont);
    UpdateHeight();
}

void CRecordingItem::UpdateHeight() { FitRowToTopic(this, container_, labels_, topic_, {time_}, kMinHeight); }

WideText CRecordingItem::GetAccessibleText() {
    accessibleText_ = WideText();
    if (topic_ && topic_->IsVisible())
        accessibleText_ += LoadResString(kRecordingTopicAccPart) + topic_->GetText().GetData() + L"; ";
    if (time_ && time_->IsVisible())
        accessibleText_ += LoadResString(kRecordingTimeAccPart) + time_->GetText().GetData() + L"; ";
    return accessibleText_;
}

LPVOID CRecordingItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"AccListItemContainer") == 0)
        return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return CCustomizeHoverListContainerElementUI::GetInterface(pstrName);
}

DuiLib::CDuiString CRecordingItem::GetAccDisplayName() { return GetAccessibleText().GetString(); }
