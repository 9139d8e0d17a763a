// A voice message row: the bubble with its play button, the waves while it
// plays and the spinner while its file downloads.
#include "chat/messages/renderers/CVoiceMsgItemUI.h"

#include "Cmm/CmmFileName.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/services/ChatMessageItem.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr UINT kVoiceLayout = 243;
constexpr int kStringVoice = 2644;
constexpr int kStringExternal = 20296;
constexpr UINT kWavePeriodMs = 500;

const wchar_t kStopImages[3][80] = {
    L"res='btn_StopVoiceMessage_normal.png' restype='QPIMGRES' ",
    L"res='btn_StopVoiceMessage_pressed.png' restype='QPIMGRES' ",
    L"res='btn_StopVoiceMessage_hover.png' restype='QPIMGRES' ",
};
const wchar_t kPlayImages[3][80] = {
    L"res='btn_VoiceMessagePlay_normal.png' restype='QPIMGRES' ",
    L"res='btn_VoiceMessagePlay_pressed.png' restype='QPIMGRES' ",
    L"res='btn_VoiceMessagePlay_hover.png' restype='QPIMGRES' ",
};

}  // namespace

CVoiceMsgItemUI::CVoiceMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                 IVoiceMessageItemSink* sink)
    : CMessageItemWithHeaderAndAvatar(manager, callback), sink_(sink) {
    BuildRowBody();
}

CVoiceMsgItemUI::~CVoiceMsgItemUI() {
    if (GetManager()) GetManager()->KillTimer(this, kWaveTimer);
    if (voiceBubble_) voiceBubble_->OnNotify -= DuiLib::MakeDelegate(this, &CVoiceMsgItemUI::OnBubbleNotify);
    for (DuiLib::CControlUI* control : {waveLabel_, durationLabel_, playButton_})
        if (control) control->OnNotify -= DuiLib::MakeDelegate(this, &CVoiceMsgItemUI::OnPlayClick);
}

void CVoiceMsgItemUI::BuildRowBody() {
    DuiLib::CControlUI* body = BuildLayout(kVoiceLayout, L"XML", bodyContainer_);
    if (!body) return;
    if (bodyContainer_ && bodyContainer_->GetCount() == 0) bodyContainer_->Add(body);
    static const wchar_t* const kNames[] = {L"win_msg",     L"win_msgbk",     L"lb_voiceplay",
                                            L"lb_voicemsg", L"btn_playvoice", L"gif_waitingdownload"};
    DuiLib::CControlUI* found[6] = {};
    FindNamed(body, kNames, found, 6);
    msgContainer_ = found[0];
    voiceBubble_ = found[1];
    waveLabel_ = found[2];
    durationLabel_ = found[3];
    playButton_ = found[4];
    downloadAnimation_ = found[5];
    if (voiceBubble_) voiceBubble_->OnNotify += DuiLib::MakeDelegate(this, &CVoiceMsgItemUI::OnBubbleNotify);
    for (DuiLib::CControlUI* control : {waveLabel_, durationLabel_, playButton_})
        if (control) control->OnNotify += DuiLib::MakeDelegate(this, &CVoiceMsgItemUI::OnPlayClick);
}

void CVoiceMsgItemUI::DoInit() {
    const bool first = !IsRowInitialised();
    CMessageItemWithHeaderAndAvatar::DoInit();
    if (!first) return;
    MarkRowInitialised();
    if (auto* spinner = dynamic_cast<DuiLib::CGifAnimUI*>(downloadAnimation_)) spinner->StopGif();
    RecalcHeight();
}

bool CVoiceMsgItemUI::IsRecordFileReady(const ChatMessageItem& record) {
    return record.transferFlag != 0 && !record.body.IsEmpty() && Cmm::CFileName(record.body).IsExists();
}

void CVoiceMsgItemUI::SetSenderId(const Text& id) {
    senderId_ = id;
    CMessageItemWithHeaderAndAvatar::SetSenderId(id);
}

void CVoiceMsgItemUI::SetVoiceData(const Text& filePath, const Text& messageId, int durationSeconds) {
    voiceFilePath_ = filePath;
    messageId_ = messageId;
    if (!durationLabel_) return;
    Text seconds;
    seconds.Format(L" %d\"", durationSeconds);
    durationLabel_->SetText((LoadResString(kStringVoice) + seconds).c_str());
}

// Only a change of the file's state asks the sink again: the list passes
// the state on every update of the message, and asking while the message
// plays would start it over.
void CVoiceMsgItemUI::SetVoiceFileReady(bool ready) {
    const bool changed = ready != fileReady_;
    fileReady_ = ready;
    if (playRequested_ && changed && sink_) playRequested_ = sink_->PlayVoiceMessage(sessionId_, messageId_, !ready);
    RefreshPlayState();
}

void CVoiceMsgItemUI::SetPlayRequested(bool requested) {
    playRequested_ = requested;
    RefreshPlayState();
}

void CVoiceMsgItemUI::SetSentByMe(bool mine) {
    sentByMe_ = mine;
    if (senderName_) senderName_->SetAttribute(L"cursor", mine ? L"arrow" : L"hand");
    if (voiceBubble_)
        voiceBubble_->SetAttribute(L"bkimage", mine ? L"res='text_bubble_sending.png' restype='QPIMGRES' corner='15,15,15,15' "
                                                    : L"res='text_bubble_normal.png' restype='QPIMGRES' corner='15,15,15,15' ");
}

void CVoiceMsgItemUI::RefreshPlayState() {
    const bool waiting = playRequested_ && !fileReady_;
    const bool playing = playRequested_ && fileReady_;
    if (auto* spinner = dynamic_cast<DuiLib::CGifAnimUI*>(downloadAnimation_)) {
        if (waiting) spinner->PlayGif();
        else spinner->StopGif();
    }
    if (downloadAnimation_) downloadAnimation_->SetVisible(waiting);
    if (playButton_) {
        const auto& images = playing ? kStopImages : kPlayImages;
        playButton_->SetAttribute(L"normalimage", images[0]);
        playButton_->SetAttribute(L"pushedimage", images[1]);
        playButton_->SetAttribute(L"hotimage", images[2]);
    }
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (playing) {
        if (manager) manager->SetTimer(this, kWaveTimer, kWavePeriodMs);
        return;
    }
    if (manager) manager->KillTimer(this, kWaveTimer);
    SetWaveFrame(0);
}

void CVoiceMsgItemUI::SetWaveFrame(int frame) {
    waveFrame_ = frame;
    if (!waveLabel_) return;
    Text image;
    image.Format(L"res='VoiceMessageAudio%d.png' restype='QPIMGRES' ", frame);
    waveLabel_->SetAttribute(L"bkimage", image.c_str());
}

void CVoiceMsgItemUI::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_TIMER && event.wParam == kWaveTimer) SetWaveFrame((waveFrame_ + 1) % 3);
    CMessageItemWithHeaderAndAvatar::DoEvent(event);
}

// A click asks to play, or to stop what plays; a click while the file is
// still coming only drops the wish.
bool CVoiceMsgItemUI::OnPlayClick(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != L"click" || !sink_) return false;
    if (msg->pSender != playButton_ && msg->pSender != waveLabel_ && msg->pSender != durationLabel_) return false;
    if (playRequested_) {
        if (!fileReady_) playRequested_ = false;
        else if (sink_->StopVoiceMessage(sessionId_, messageId_)) playRequested_ = false;
    } else if (sink_->PlayVoiceMessage(sessionId_, messageId_, !fileReady_)) {
        playRequested_ = true;
    }
    RefreshPlayState();
    return false;
}

bool CVoiceMsgItemUI::OnBubbleNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg && msg->sType == L"menu") ShowContextMenu(0);
    return true;
}

void CVoiceMsgItemUI::ShowContextMenu(int menuKind) {
    if (!sink_ || !sink_->PrepareContextMenu()) return;
    sink_->ShowContextMenu(sessionId_, messageId_, GetItemKind(), this, Text(), menuKind, this, 0);
}

int CVoiceMsgItemUI::GetContextMenuItemCount(int menuKind) {
    return sink_ ? sink_->CountContextMenuItems(sessionId_, messageId_, GetItemKind(), this, Text(), menuKind) : 0;
}

SIZE CVoiceMsgItemUI::MeasureBody() {
    if (!msgContainer_ || !voiceBubble_ || !waveLabel_ || !durationLabel_ || !playButton_) return SIZE{0, 0};
    // The duration takes the width its text needs ("Voice message 12"" and
    // longer counts), never less than the layout gives it.
    auto* duration = dynamic_cast<DuiLib::CLabelUI*>(durationLabel_);
    if (duration && duration->GetManager()) {
        const int needed = duration->GetFitContentSize(9999).cx;
        if (needed > duration->GetFixedWidth(true)) duration->SetFixedWidth(needed, false);
    }
    // The bubble holds its parts with their paddings inside its own inset.
    const RECT padding = voiceBubble_->GetPadding(true);
    auto* bubble = dynamic_cast<DuiLib::CContainerUI*>(voiceBubble_);
    const RECT inset = bubble ? bubble->GetInset(true) : RECT{0, 0, 0, 0};
    int width = padding.left + padding.right + inset.left + inset.right;
    for (DuiLib::CControlUI* part : {playButton_, waveLabel_, durationLabel_}) {
        const RECT around = part->GetPadding(true);
        width += part->GetFixedWidth(true) + around.left + around.right;
    }
    voiceBubble_->SetFixedWidth(width, false);
    return SIZE{0, msgContainer_->GetFixedHeight(true)};
}

CMessageItemBase::Text CVoiceMsgItemUI::GetAccessibleText() {
    if (!senderName_ || !timeLabel_) return Text();
    Text text = Text(senderName_->GetText().GetData()) + L" ";
    if (externalBadge_ && externalBadge_->IsVisible()) text += LoadResString(kStringExternal) + L" ";
    text += Text(timeLabel_->GetText().GetData()) + L" Voice";
    accessibleText_ = text;
    return text;
}

DuiLib::CDuiString CVoiceMsgItemUI::GetAccDisplayName() { return GetAccessibleText().c_str(); }
