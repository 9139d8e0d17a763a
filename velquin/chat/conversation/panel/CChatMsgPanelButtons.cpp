// The header's and the toolbar's buttons, the typing labels and the list's date dividers.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/services/ChatPayloads.h"

#include <algorithm>

#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatTextFormat.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "meetings/MeetingAccountRules.h"
#include "menus/CMeetingOptionDataModel.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

// The meet button's pictures: normal, hot, pushed and disabled.
struct MeetImages {
    const wchar_t* normal;
    const wchar_t* hot;
    const wchar_t* pushed;
    const wchar_t* disabled;
};

#define VQ_MEET_IMAGE(file) L"res='" file L"' restype='QPIMGRES' halign='center' valign='center' highcontrast_coloradaptive='true'"
const MeetImages kVideoOn = {VQ_MEET_IMAGE(L"video_on_normal.svg"), VQ_MEET_IMAGE(L"NPT_CHAT_VIDEO.svg"),
                             VQ_MEET_IMAGE(L"video_on_press.svg"), VQ_MEET_IMAGE(L"video_on_disabled.svg")};
const MeetImages kVideoOff = {VQ_MEET_IMAGE(L"video_off_normal.svg"), VQ_MEET_IMAGE(L"NPT_CHAT_VIDEO_OFF.svg"),
                              VQ_MEET_IMAGE(L"NPT_CHAT_VIDEO_OFF_SEL.SVG"), VQ_MEET_IMAGE(L"video_off_disabled.svg")};
#undef VQ_MEET_IMAGE

void ShowControl(DuiLib::CControlUI* control, bool shown) {
    if (control) control->SetVisible(shown);
}

}  // namespace

void CChatMsgPanel::UpdateMeetButton() {
    auto* button = dynamic_cast<DuiLib::CButtonUI*>(meetButton);
    CMeetingOptionDataModel* options = GetDataModel3();
    if (!button || !GetHostAppAPI() || !options) return;
    const MeetImages& images = options->GetStartWithVideo() ? kVideoOn : kVideoOff;
    button->SetForeImage(images.normal);
    button->SetHotForeImage(images.hot);
    button->SetPushedForeImage(images.pushed);
    button->SetDisabledForeImage(images.disabled);
    const int rule = meetingState[2];
    if (rule == 0 || rule == 1 || rule == 2) button->SetEnabled(rule == 0 || (rule == 2 && !IsAccountTypeTwoWithOption16()));
    UpdateMeetButtonAccessibility(rule);
    UpdateMeetButtonTooltip();
}

void CChatMsgPanel::ShowMeetButtons(bool shown) {
    if (!meetButton || !meetOptionButton) return;
    meetButton->SetVisible(shown);
    meetOptionButton->SetVisible(shown);
    UpdateHeaderSeparators();
}

void CChatMsgPanel::ShowPhoneButton(bool shown) {
    ShowControl(phoneButton, shown);
    // The meet option keeps its distance from the phone button or the edge.
    if (meetOptionButton) meetOptionButton->SetPadding({0, 0, shown ? 0 : 15, 0});
    UpdateHeaderSeparators();
}

void CChatMsgPanel::ShowStarCheckBox(bool shown) {
    ShowControl(starCheckBox, shown);
    UpdateHeaderSeparators();
}

int CChatMsgPanel::HideInputToolbar() {
    for (DuiLib::CControlUI* control :
         {screenshotButton, screenshotOptionButton, uploadButton, codeSnippetButton, emojiButton, actionBar})
        ShowControl(control, false);
    if (inputArea) inputArea->SetPadding({8, 8, 8, 8}, false);
    return 0;
}

void CChatMsgPanel::ShowTypingLabels(bool shown) {
    if (!typingLabel || !typingLabel2) return;
    typingLabel->SetVisible(shown);
    typingLabel2->SetVisible(shown);
}

void CChatMsgPanel::SetTypingText(const WideText& text) {
    if (!typingLabel || !typingLabel2) return;
    typingLabel->SetText(text.c_str());
    WideText rest;
    rest.Format(LoadResString(4021).c_str(), L"");
    typingLabel2->SetText(rest.c_str());
}

bool CChatMsgPanel::FitLabelHeight(void* param) {
    auto* label = dynamic_cast<DuiLib::CLabelUI*>(static_cast<DuiLib::CControlUI*>(param));
    if (!label) return true;
    if (!paintManager) return false;
    const RECT pos = label->GetPos();
    const RECT padding = label->GetTextPadding(true);
    const int width = std::max<int>(pos.right - pos.left, label->GetFixedWidth(true));
    RECT measure = {padding.left, 0, width - padding.right + 1, 9999};
    HDC dc = paintManager->GetPaintDC();
    const UINT style = label->GetTextStyle() | DT_CALCRECT;
    const DuiLib::CDuiString text = label->GetText();
    if (label->IsShowHtml()) {
        int links = 0;
        DuiLib::CRenderEngine::DrawHtmlText(dc, paintManager, measure, text, 0, nullptr, nullptr, links,
                                            label->GetFont(), style);
    } else {
        DuiLib::CRenderEngine::DrawText(dc, paintManager, measure, text, 0, label->GetFont(), style);
    }
    const int needed = (measure.bottom - measure.top) + padding.top + padding.bottom;
    if (needed != pos.bottom - pos.top) label->SetFixedHeight(needed, false);
    return false;
}

void CChatMsgPanel::RelabelDateSeparators() {
    CMessageItemBase* rows[] = {yesterdaySeparator, todaySeparator};
    yesterdaySeparator = nullptr;
    todaySeparator = nullptr;
    for (CMessageItemBase* row : rows) {
        auto* line = dynamic_cast<CSystemMsgItemUI*>(row);
        if (!line) continue;
        int today = 0, yesterday = 0;
        ChatText label;
        FormatRelativeDate(label, Cmm::CTime(line->GetTimes().first), &today, &yesterday);
        line->SetText(label);
        line->NeedUpdate();
        if (yesterday) yesterdaySeparator = row;
        if (today) todaySeparator = row;
    }
}

void CChatMsgPanel::ToggleItemUnreadMark(CTextMsgItemUI* item, DuiLib::CListUI* list, bool delayedHide) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostChatSession* session = item && list && messenger ? messenger->FindSession(sessionId) : nullptr;
    if (!session) return;
    // The row's mark, not its label: a label kept up by a delayed hide
    // belongs to a mark already cleared, so this toggle sets it again.
    const bool marked = item->GetMarkUnreadValue() != 0;
    const WideText messageId = item->GetMessageId();
    // Refused: the row and the counts stay as they are.
    if (!(marked ? session->UnmarkMessageUnread(messageId) : session->MarkMessageUnread(messageId))) return;
    item->SetMarkUnreadShown(marked ? 0 : 1, true, delayedHide);
    // A fresh mark is not stale: the unread button counts it and the next
    // sync keeps it.
    if (!marked) StampUnreadMark(item);
    SendRecord<NotifyCode::UnreadMarkToggled>(sessionId);
    SendRecord<NotifyCode::UnreadChanged>(sessionId);
}

void CChatMsgPanel::RequestSessionSyncOnce(const WideText& id) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (id.IsEmpty() || requestedIds.count(id) || !messenger) return;
    messenger->RequestSessionSync({id}, 1);
    requestedIds.insert(id);
}

void CChatMsgPanel::RefreshPeerValue() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostChatSession* session = messenger ? messenger->FindSession(sessionId) : nullptr;
    if (!session) return;
    peerValue = session->IsGroupSession() ? 0 : messenger->GetSessionPeerValue(sessionId);
}

void CChatMsgPanel::RequestGroupSessionUpdate() {
    CChatUIManager* chat = GetChatUIManagerImpl();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (sessionKind != 1 || !chat || !messenger) return;
    if (chat->IsCurrentSession(sessionId) || chat->IsDockedOut(sessionId)) messenger->RequestGroupUpdate(sessionId);
}
