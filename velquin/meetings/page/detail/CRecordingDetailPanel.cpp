#include "meetings/page/detail/CRecordingDetailPanel.h"

#include "controls/AccessibilityNames.h"
#include "meetings/page/detail/CRecordingDetailEventHandler.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const wchar_t* const kRecordingButtons[] = {L"detail_recording_open", L"detail_recording_play",
                                            L"detail_recording_play_audio", L"detail_recording_delete"};

void ShowRecordingControl(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}

}  // namespace

CRecordingDetailPanel::CRecordingDetailPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kViewId) {
    DuiLib::CDialogBuilder builder;
    builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager, this);
}

CRecordingDetailPanel::~CRecordingDetailPanel() {
    Unhook();
    NotifyDestroy();
}

void CRecordingDetailPanel::DoInit() {
    CContainerUI::DoInit();
    handler_ = dynamic_cast<CRecordingDetailEventHandler*>(GetEventHandler());
    source_ = dynamic_cast<CRecordingDetailDataSource*>(GetDataSource());
    if (DuiLib::CControlUI* title = Find(L"detail_no_recording_title")) title->SetText(LoadResString(33106).GetString());
    if (DuiLib::CControlUI* desc = Find(L"detail_no_recording_desc")) desc->SetText(LoadResString(33107).GetString());
    const int names[] = {20089, 20090, 20091, 20092};
    for (int i = 0; i < 4; ++i)
        if (DuiLib::CControlUI* button = Find(kRecordingButtons[i])) SetAccDisplayName(button, LoadResString(names[i]));
    Hook();
    NotifyInit();
}

DuiLib::CControlUI* CRecordingDetailPanel::Find(const wchar_t* name) const {
    return const_cast<CRecordingDetailPanel*>(this)->FindSubControl(name);
}

void CRecordingDetailPanel::Hook() {
    if (hooked_) return;
    hooked_ = true;
    auto notify = DuiLib::MakeDelegate(this, &CRecordingDetailPanel::OnControlNotify);
    for (const wchar_t* name : kRecordingButtons)
        if (DuiLib::CControlUI* button = Find(name)) button->OnNotify += notify;
    if (DuiLib::CControlUI* topic = Find(L"detail_recording_topic"))
        topic->OnSize += DuiLib::MakeDelegate(this, &CRecordingDetailPanel::OnSizeEvent);
}

void CRecordingDetailPanel::Unhook() {
    if (!hooked_) return;
    hooked_ = false;
    auto notify = DuiLib::MakeDelegate(this, &CRecordingDetailPanel::OnControlNotify);
    for (const wchar_t* name : kRecordingButtons)
        if (DuiLib::CControlUI* button = Find(name)) button->OnNotify -= notify;
    if (DuiLib::CControlUI* topic = Find(L"detail_recording_topic"))
        topic->OnSize -= DuiLib::MakeDelegate(this, &CRecordingDetailPanel::OnSizeEvent);
}

bool CRecordingDetailPanel::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !msg->pSender || !handler_ || msg->sType != DUI_MSGTYPE_CLICK) return true;
    const DuiLib::CDuiString& name = msg->pSender->GetName();
    if (name == L"detail_recording_open") handler_->OnOpenClicked();
    else if (name == L"detail_recording_play") handler_->OnPlayClicked();
    else if (name == L"detail_recording_play_audio") handler_->OnPlayAudioClicked();
    else if (name == L"detail_recording_delete") handler_->OnDeleteClicked();
    return true;
}

// The topic takes the lines its text needs, up to its maximum height; a
// longer one shows its whole text as tooltip.
bool CRecordingDetailPanel::OnSizeEvent(void* param) {
    auto* label = dynamic_cast<DuiLib::CLabelUI*>(static_cast<DuiLib::CControlUI*>(param));
    if (FitLabelHeightToText(label, false))
        if (DuiLib::CControlUI* content = Find(L"detail_recording_content")) content->NeedUpdate();
    return true;
}

void CRecordingDetailPanel::ShowContent(bool visible, bool noRecording) {
    ShowRecordingControl(Find(L"detail_no_recording"), noRecording);
    ShowRecordingControl(Find(L"detail_recording_content"), !noRecording);
    SetVisible(visible);
}

DuiLib::CControlUI* CRecordingDetailPanel::ButtonByNumber(int number) const {
    if (number < kButtonOpen || number > kButtonDelete) return nullptr;
    return Find(kRecordingButtons[number - kButtonOpen]);
}

void CRecordingDetailPanel::SetButtonVisible(int number, bool visible) {
    ShowRecordingControl(ButtonByNumber(number), visible);
}

void CRecordingDetailPanel::SetButtonText(int number, const Text& text) {
    if (DuiLib::CControlUI* button = ButtonByNumber(number)) button->SetText(text.GetString());
}

void CRecordingDetailPanel::SetOpenButtonRole(const Text& role) {
    if (DuiLib::CControlUI* open = Find(L"detail_recording_open"))
        open->SetAttribute(L"customize_acc_role", role.GetString());
}

void CRecordingDetailPanel::SetOpenButtonName(const Text& name) {
    if (DuiLib::CControlUI* open = Find(L"detail_recording_open")) SetAccDisplayName(open, name);
}

void CRecordingDetailPanel::SetTopic(const Text& text) {
    DuiLib::CControlUI* topic = Find(L"detail_recording_topic");
    if (!topic) return;
    topic->SetText(text.GetString());
    OnSizeEvent(topic);
}

void CRecordingDetailPanel::SetTime(const Text& text) {
    if (DuiLib::CControlUI* time = Find(L"detail_recording_time")) time->SetText(text.GetString());
}

void CRecordingDetailPanel::SetPath(const Text& text) {
    if (DuiLib::CControlUI* path = Find(L"detail_recording_path")) path->SetText(text.GetString());
}
