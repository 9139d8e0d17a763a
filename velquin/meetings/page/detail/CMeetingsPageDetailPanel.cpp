#include "meetings/page/detail/CMeetingsPageDetailPanel.h"

#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "meetings/page/detail/CMeetingsPageDetailEventHandler.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "windows/CPTAccNotifyWnd.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

// The text format of the two show/hide-invitation links.
const wchar_t kInvitationLinkFormat[] = L"{f 1}{a}%s{/a}{/f}";
constexpr int kShowInvitationText = 20060;
constexpr int kCopiedText = 33124;

Text InvitationLinkText(int stringId) {
    Text text = kInvitationLinkFormat;
    text.Replace(L"%s", LoadResString(stringId).GetString());
    return text;
}

void ShowMeetingControl(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}

void SetMeetingControlText(DuiLib::CControlUI* control, const Text& text) {
    if (control) control->SetText(text.GetString());
}

// The controls whose clicks, links and focus the panel hears.
const wchar_t* const kMeetingDetailHooked[] = {
    L"detail_btn_start",        L"detail_btn_copy",        L"detail_btn_edit",
    L"detail_btn_delete",       L"detail_btn_join_from_a_room", L"pmi_btn_join_from_a_room",
    L"detail_link_show_invitation", L"pmi_detail_link_show_invitation", L"pmi_btn_start",
    L"pmi_btn_copy",            L"pmi_btn_edit"};
const wchar_t* const kMeetingDetailFitted[] = {L"detail_meeting_topic", L"detail_pmi_topic", L"detail_meeting_time"};

}  // namespace

CMeetingsPageDetailPanel::CMeetingsPageDetailPanel(DuiLib::CPaintManagerUI* manager,
                                                   DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kViewId) {
    DuiLib::CDialogBuilder builder;
    builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager, this);
}

CMeetingsPageDetailPanel::~CMeetingsPageDetailPanel() {
    Unhook();
    NotifyDestroy();
}

void CMeetingsPageDetailPanel::DoInit() {
    CContainerUI::DoInit();
    handler_ = dynamic_cast<CMeetingsPageDetailEventHandler*>(GetEventHandler());
    struct {
        const wchar_t* name;
        int text;
    } const texts[] = {{L"detail_no_meeting_title", 33104}, {L"detail_no_meeting_desc", 33105},
                       {L"detail_meeting_desc", 33169},     {L"detail_btn_start", 20056},
                       {L"pmi_btn_start", 20056},           {L"detail_btn_copy", 20057},
                       {L"pmi_btn_copy", 20057},            {L"detail_btn_edit", 20058},
                       {L"pmi_btn_edit", 20058},            {L"detail_btn_delete", 20059},
                       {L"detail_btn_join_from_a_room", 64113}, {L"pmi_btn_join_from_a_room", 64113},
                       {L"detail_pmi_topic", 11021},        {L"lb_pmi_meeting_link", 20108}};
    for (const auto& t : texts) SetMeetingControlText(Find(t.name), LoadResString(t.text));
    SetMeetingControlText(Find(L"detail_link_show_invitation"), InvitationLinkText(kShowInvitationText));
    SetMeetingControlText(Find(L"pmi_detail_link_show_invitation"), InvitationLinkText(kShowInvitationText));
    struct {
        const wchar_t* name;
        int text;
    } const names[] = {{L"detail_btn_start", 20082}, {L"pmi_btn_start", 20082},   {L"detail_btn_copy", 20083},
                       {L"pmi_btn_copy", 20083},     {L"detail_btn_edit", 20084}, {L"pmi_btn_edit", 20084},
                       {L"detail_btn_delete", 20085}, {L"detail_link_show_invitation", 20086},
                       {L"pmi_detail_link_show_invitation", 20086}};
    for (const auto& n : names)
        if (DuiLib::CControlUI* control = Find(n.name)) SetAccDisplayName(control, LoadResString(n.text));
    DuiLib::CControlUI* linkCaption = Find(L"lb_pmi_meeting_link");
    if (DuiLib::CControlUI* link = Find(L"detail_pmi_meeting_link"))
        SetAccPrefixName(link, linkCaption ? Text(linkCaption->GetText().GetData()) : Text());
    Hook();
    NotifyInit();
}

DuiLib::CControlUI* CMeetingsPageDetailPanel::Find(const wchar_t* name) const {
    return const_cast<CMeetingsPageDetailPanel*>(this)->FindSubControl(name);
}

void CMeetingsPageDetailPanel::Hook() {
    if (hooked_) return;
    hooked_ = true;
    auto notify = DuiLib::MakeDelegate(this, &CMeetingsPageDetailPanel::OnControlNotify);
    for (const wchar_t* name : kMeetingDetailHooked)
        if (DuiLib::CControlUI* control = Find(name)) control->OnNotify += notify;
    auto leave = DuiLib::MakeDelegate(this, &CMeetingsPageDetailPanel::OnCopyButtonEvent);
    for (const wchar_t* name : {L"detail_btn_copy", L"pmi_btn_copy"})
        if (DuiLib::CControlUI* control = Find(name)) control->OnEvent += leave;
    auto size = DuiLib::MakeDelegate(this, &CMeetingsPageDetailPanel::OnSizeEvent);
    for (const wchar_t* name : kMeetingDetailFitted)
        if (DuiLib::CControlUI* control = Find(name)) control->OnSize += size;
}

void CMeetingsPageDetailPanel::Unhook() {
    if (!hooked_) return;
    hooked_ = false;
    auto notify = DuiLib::MakeDelegate(this, &CMeetingsPageDetailPanel::OnControlNotify);
    for (const wchar_t* name : kMeetingDetailHooked)
        if (DuiLib::CControlUI* control = Find(name)) control->OnNotify -= notify;
    auto leave = DuiLib::MakeDelegate(this, &CMeetingsPageDetailPanel::OnCopyButtonEvent);
    for (const wchar_t* name : {L"detail_btn_copy", L"pmi_btn_copy"})
        if (DuiLib::CControlUI* control = Find(name)) control->OnEvent -= leave;
    auto size = DuiLib::MakeDelegate(this, &CMeetingsPageDetailPanel::OnSizeEvent);
    for (const wchar_t* name : kMeetingDetailFitted)
        if (DuiLib::CControlUI* control = Find(name)) control->OnSize -= size;
}

bool CMeetingsPageDetailPanel::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !msg->pSender) return true;
    const DuiLib::CDuiString& name = msg->pSender->GetName();
    const bool copyButton = name == L"detail_btn_copy" || name == L"pmi_btn_copy";
    if (msg->sType == DUI_MSGTYPE_KILLFOCUS && copyButton) {
        CloseCopiedTooltip();
        return true;
    }
    if (!handler_ || !GetEventHandler()) return true;
    if (msg->sType == DUI_MSGTYPE_CLICK) {
        if (name == L"detail_btn_start") handler_->OnStartClicked();
        else if (name == L"detail_btn_edit") handler_->OnEditClicked();
        else if (name == L"detail_btn_copy") handler_->OnCopyInvitationClicked();
        else if (name == L"detail_btn_delete") handler_->OnDeleteClicked();
        else if (name == L"detail_btn_join_from_a_room" || name == L"pmi_btn_join_from_a_room")
            handler_->OnJoinFromRoomClicked();
        else if (name == L"pmi_btn_start") handler_->OnStartPersonalMeetingClicked();
        else if (name == L"pmi_btn_copy") handler_->OnCopyPersonalInvitationClicked();
        else if (name == L"pmi_btn_edit") handler_->OnEditPersonalMeetingClicked();
    } else if (msg->sType == DUI_MSGTYPE_LINK) {
        if (name == L"detail_link_show_invitation" || name == L"pmi_detail_link_show_invitation")
            handler_->OnToggleInvitation();
    }
    return true;
}

bool CMeetingsPageDetailPanel::OnCopyButtonEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (event && event->Type == DuiLib::UIEVENT_MOUSELEAVE) CloseCopiedTooltip();
    return true;
}

bool CMeetingsPageDetailPanel::OnSizeEvent(void* param) {
    auto* control = static_cast<DuiLib::CControlUI*>(param);
    if (!control) return true;
    const DuiLib::CDuiString& name = control->GetName();
    if (name == L"detail_meeting_time") {
        if (auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(control)) {
            const SIZE need = edit->GetFitContentSize(edit->GetWidth());
            if (need.cx > 0 && need.cx != edit->GetFixedWidth(true)) edit->SetFixedWidth(need.cx, false);
        }
        return true;
    }
    FitLabelHeight(control, Find(name == L"detail_pmi_topic" ? L"detail_pmi_content" : L"detail_meeting_content"));
    return true;
}

void CMeetingsPageDetailPanel::FitLabelHeight(DuiLib::CControlUI* control, DuiLib::CControlUI* content) {
    if (FitLabelHeightToText(dynamic_cast<DuiLib::CLabelUI*>(control), true) && content) content->NeedUpdate();
}

// ---- operations ----

void CMeetingsPageDetailPanel::ShowContent(bool visible, bool pmi, bool noMeeting) {
    if (pmi) {
        ShowMeetingControl(Find(L"detail_pmi_content"), true);
        ShowMeetingControl(Find(L"detail_meeting_content"), false);
        ShowMeetingControl(Find(L"detail_no_meeting"), false);
    } else {
        ShowMeetingControl(Find(L"detail_no_meeting"), noMeeting);
        ShowMeetingControl(Find(L"detail_meeting_content"), !noMeeting);
        ShowMeetingControl(Find(L"detail_pmi_content"), false);
    }
    SetVisible(visible);
}

void CMeetingsPageDetailPanel::ShowNoMeeting() {
    ShowMeetingControl(Find(L"detail_no_meeting"), true);
    ShowMeetingControl(Find(L"detail_meeting_content"), false);
    ShowMeetingControl(Find(L"detail_pmi_content"), false);
}

void CMeetingsPageDetailPanel::SetTopic(const Text& text) {
    DuiLib::CControlUI* topic = Find(L"detail_meeting_topic");
    DuiLib::CControlUI* content = Find(L"detail_meeting_content");
    if (!topic || !content) return;
    topic->SetText(text.GetString());
    // A shorter topic gives its lines back at once, not at the next resize.
    FitLabelHeight(topic, content);
    content->NeedUpdate();
}

void CMeetingsPageDetailPanel::SetTime(const Text& time, const Text& status, bool showStatus) {
    SetMeetingControlText(Find(L"detail_meeting_time"), time);
    DuiLib::CControlUI* countdown = Find(L"detail_meeting_countdown");
    ShowMeetingControl(countdown, showStatus);
    ShowMeetingControl(Find(L"ctrl_vertical_line"), showStatus);
    if (!countdown) return;
    countdown->SetText(status.GetString());
    const DWORD colour = showStatus && status == LoadResString(20380) ? kStatusUrgentColour : kStatusColour;
    if (auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(countdown)) edit->SetTextColor(colour);
    else if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(countdown)) label->SetTextColor(colour);
}

DWORD CMeetingsPageDetailPanel::GetStatusColour() const {
    DuiLib::CControlUI* countdown = Find(L"detail_meeting_countdown");
    if (auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(countdown)) return edit->GetTextColor();
    if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(countdown)) return label->GetTextColor();
    return 0;
}

void CMeetingsPageDetailPanel::SetLocation(const Text& text) {
    SetMeetingControlText(Find(L"detail_meeting_location"), text);
}

void CMeetingsPageDetailPanel::HideLocation() { ShowMeetingControl(Find(L"detail_meeting_location"), false); }

void CMeetingsPageDetailPanel::SetHost(const Text& text) { SetMeetingControlText(Find(L"detail_meeting_host"), text); }

void CMeetingsPageDetailPanel::ShowHost(bool show) { ShowMeetingControl(Find(L"detail_meeting_host"), show); }

void CMeetingsPageDetailPanel::ShowMeetingId(bool show) { ShowMeetingControl(Find(L"detail_meeting_id"), show); }

void CMeetingsPageDetailPanel::SetMeetingId(const Text& text) {
    SetMeetingControlText(Find(L"detail_meeting_id"), text);
}

void CMeetingsPageDetailPanel::ShowDescription(bool show) { ShowMeetingControl(Find(L"detail_meeting_desc"), show); }

DuiLib::CControlUI* CMeetingsPageDetailPanel::ButtonByNumber(int number) const {
    switch (number) {
    case kButtonStart: return Find(L"detail_btn_start");
    case kButtonCopy: return Find(L"detail_btn_copy");
    case kButtonEdit: return Find(L"detail_btn_edit");
    case kButtonDelete: return Find(L"detail_btn_delete");
    case kButtonJoinFromRoom: return Find(L"detail_btn_join_from_a_room");
    case kButtonPmiStart: return Find(L"pmi_btn_start");
    case kButtonPmiEdit: return Find(L"pmi_btn_edit");
    case kButtonPmiJoinFromRoom: return Find(L"pmi_btn_join_from_a_room");
    default: return nullptr;
    }
}

void CMeetingsPageDetailPanel::SetButtonVisible(int number, bool visible) {
    ShowMeetingControl(ButtonByNumber(number), visible);
}

void CMeetingsPageDetailPanel::SetStartButtonText(const Text& text) {
    SetMeetingControlText(Find(L"detail_btn_start"), text);
}

void CMeetingsPageDetailPanel::SetButtonEnabled(int number, bool enabled) {
    if (DuiLib::CControlUI* button = ButtonByNumber(number)) button->SetEnabled(enabled);
}

void CMeetingsPageDetailPanel::ShowInvitationLink(bool show) {
    ShowMeetingControl(Find(L"detail_link_show_invitation"), show);
}

void CMeetingsPageDetailPanel::SetInvitationLinkText(int stringId, bool pmi) {
    DuiLib::CControlUI* link = Find(pmi ? L"pmi_detail_link_show_invitation" : L"detail_link_show_invitation");
    if (!link) return;
    link->SetText(InvitationLinkText(stringId).GetString());
    SetAccDisplayName(link, LoadResString(stringId));
}

void CMeetingsPageDetailPanel::SetInvitationText(const Text& text, bool pmi) {
    SetMeetingControlText(Find(pmi ? L"pmi_invitation_info" : L"invitation_info"), text);
}

void CMeetingsPageDetailPanel::ShowInvitation(bool show, bool pmi) {
    ShowMeetingControl(Find(pmi ? L"pmi_invitation_info" : L"invitation_info"), show);
}

bool CMeetingsPageDetailPanel::IsInvitationShown(bool pmi) const {
    DuiLib::CControlUI* text = Find(pmi ? L"pmi_invitation_info" : L"invitation_info");
    return text && text->IsVisible();
}

bool CMeetingsPageDetailPanel::IsInvitationLinkShowText(bool pmi) const {
    DuiLib::CControlUI* link = Find(pmi ? L"pmi_detail_link_show_invitation" : L"detail_link_show_invitation");
    return !link || InvitationLinkText(kShowInvitationText) == link->GetText().GetData();
}

void CMeetingsPageDetailPanel::SyncInvitationVisibility() {
    DuiLib::CControlUI* link = Find(L"detail_link_show_invitation");
    DuiLib::CControlUI* text = Find(L"invitation_info");
    if (!link || !text) return;
    text->SetVisible(!IsInvitationLinkShowText(false));
}

void CMeetingsPageDetailPanel::SetPMINumber(const Text& text) {
    DuiLib::CControlUI* number = Find(L"detail_pmi");
    if (!number) return;
    number->SetText(text.GetString());
    SetAccPrefixName(number, LoadResString(33114));
}

void CMeetingsPageDetailPanel::SetPMILink(const Text& text) {
    DuiLib::CControlUI* link = Find(L"detail_pmi_meeting_link");
    if (!link) return;
    if (DuiLib::CControlUI* row = link->GetParent()) row->SetVisible(!text.IsEmpty());
    if (!text.IsEmpty()) link->SetText(text.GetString());
}

void CMeetingsPageDetailPanel::ShowWaiting(bool pmi, bool show) {
    auto* gif = dynamic_cast<DuiLib::CGifAnimUI*>(Find(pmi ? L"pmi_gif_waiting" : L"gif_waiting"));
    if (!gif) return;
    gif->SetVisible(show);
    if (show) gif->PlayGif();
    else gif->StopGif();
}

bool CMeetingsPageDetailPanel::IsWaiting(bool pmi) const {
    auto* gif = dynamic_cast<DuiLib::CGifAnimUI*>(Find(pmi ? L"pmi_gif_waiting" : L"gif_waiting"));
    return gif && gif->IsVisible();
}

void CMeetingsPageDetailPanel::ShowCopiedTooltip(bool pmi) {
    DuiLib::CControlUI* button = Find(pmi ? L"pmi_btn_copy" : L"detail_btn_copy");
    const Text text = LoadResString(kCopiedText);
    if (button) CHVWndContainer::GetInstance().ShowDarkTooltip(button, text);
    AnnounceText(text.GetString());
}

void CMeetingsPageDetailPanel::CloseCopiedTooltip() { CHVWndContainer::GetInstance().CloseDarkTooltip(); }

void CMeetingsPageDetailPanel::FocusTopic() {
    DuiLib::CControlUI* pmiTopic = Find(L"detail_pmi_topic");
    DuiLib::CControlUI* topic = Find(L"detail_meeting_topic");
    if (pmiTopic && pmiTopic->IsVisible()) pmiTopic->SetFocus();
    else if (topic && topic->IsVisible()) topic->SetFocus();
}
