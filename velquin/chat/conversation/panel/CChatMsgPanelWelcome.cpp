// The welcome of an empty conversation, the emoji-download prompt and docking.
#include "chat/conversation/panel/CChatMsgPanel.h"

#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "toolkit/list/CListUIEx.h"

namespace {

constexpr int kWelcomeNameLimit = 60;
// The prompt's height beyond its tip text, and the do-not-remind row's.
constexpr int kPromptExtra = 79;
constexpr int kNoRemindRow = 23;
constexpr wchar_t kDockedOutImage[] =
    L"res='chat_dock_in.svg' restype='QPIMGRES' halign='center' valign='center'  highcontrast_coloradaptive='true'";
constexpr wchar_t kDockedInImage[] =
    L"res='chat_dock_out.svg' restype='QPIMGRES' halign='center' valign='center'  highcontrast_coloradaptive='true'";

using WideText = CChatMsgPanel::WideText;

// Replaces the first `token` in `text` with `value` (values are not searched again).
void ReplaceFirst(WideText& text, const wchar_t* token, const WideText& value) {
    const std::wstring source(text.c_str());
    const size_t at = source.find(token);
    if (at == std::wstring::npos) return;
    std::wstring out = source.substr(0, at) + value.c_str() + source.substr(at + wcslen(token));
    text = out.c_str();
}

}  // namespace

// The welcome text reads: string 2968 with the peer's name and a quoted
// greeting, the greeting in bold. The emoji package is not asked for here:
// the greeting is the plain text form.
void CChatMsgPanel::ShowWelcomeText(bool show) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || sessionId.IsEmpty() || IsOwnConversation()) return;
    if (!messageList || !welcomeArea || !welcomeText || !welcomeButton) return;
    if (!show) {
        welcomeArea->SetVisible(false);
        return;
    }
    if (messageList->GetCount() > 0) return;
    welcomeButton->SetText(LoadResString(2970).c_str());
    const WideText greeting = LoadResString(2969);
    WideText quoted = L"\"";
    quoted += greeting;
    quoted += L"\"";
    WideText name;
    service->GetSessionDisplayName(name, sessionId, 0);
    if (name.GetLength() > kWelcomeNameLimit) {
        name = WideText(name.c_str(), kWelcomeNameLimit);
        name += L"...";
    }
    WideText text = LoadResString(2968);
    // The name goes in last so a "%ls" in it is never taken for the greeting's place.
    const std::wstring pattern(text.c_str());
    const size_t greetingAt = pattern.find(L"%ls");
    const size_t nameAt = pattern.find(L"%s");
    if (greetingAt != std::wstring::npos && nameAt != std::wstring::npos && nameAt < greetingAt) {
        ReplaceFirst(text, L"%s", name);
        ReplaceFirst(text, L"%ls", quoted);
    } else {
        ReplaceFirst(text, L"%ls", quoted);
        ReplaceFirst(text, L"%s", name);
    }
    welcomeText->SetText(text.c_str());
    welcomeText->SetFont(1);
    if (auto* label = static_cast<DuiLib::CLabelUI*>(welcomeButton->GetInterface(L"Label"))) label->SetFont(0);
    const std::wstring shown(welcomeText->GetText().GetData());
    const size_t at = shown.find(greeting.c_str());
    if (at != std::wstring::npos) {
        welcomeText->SetSel(static_cast<long>(at), static_cast<long>(at + greeting.GetLength()));
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        format.dwMask = CFM_BOLD;
        format.dwEffects = CFE_BOLD;
        welcomeText->SetSelectionCharFormat(format);
        welcomeText->SetSelNone();
    }
    welcomeArea->SetVisible(true);
}

void CChatMsgPanel::SetWelcomeButtonEnabled(bool enabled) {
    if (welcomeButton) welcomeButton->SetEnabled(enabled);
}

void CChatMsgPanel::SetRichTextWithEmoji(DuiLib::CRichEditUI* edit, const WideText& text) {
    if (edit) edit->SetText(text.c_str());
}

void CChatMsgPanel::CheckEmojiForDownload(DuiLib::CListUI* /*list*/) {}

void CChatMsgPanel::OfferEmojiDownload() {}

int CChatMsgPanel::HideEmojiDownloadPrompt(bool /*remember*/) {
    if (emojiDownloadArea) emojiDownloadArea->SetVisible(false);
    return 0;
}

void CChatMsgPanel::LayoutEmojiDownloadPrompt() {
    if (!emojiDownloadText || !emojiDownloadArea || !emojiNoRemindArea) return;
    int height = emojiDownloadText->GetFixedHeight() + kPromptExtra;
    if (!emojiNoRemindArea->IsOwnVisible()) height -= kNoRemindRow;
    emojiDownloadArea->SetFixedHeight(height);
    PlaceEmojiDownloadPrompt();
}

void CChatMsgPanel::PlaceEmojiDownloadPrompt() {
    if (!emojiDownloadArea || !messageList) return;
    const RECT list = messageList->GetPos();
    const int height = emojiDownloadArea->GetFixedHeight();
    emojiDownloadArea->SetPos(RECT{list.left, list.top, list.right, list.top + (height ? height : 9999)});
}

void CChatMsgPanel::ToggleDock() {
    IPTUIChatManager* chat = GetChatUIManager();
    if (!chat) return;
    if (chat->IsDockedOut(sessionId))
        chat->DockInSession(sessionId);
    else
        chat->DockOutSession(sessionId);
    if (dockButton) dockButton->SetForeImage(chat->IsDockedOut(sessionId) ? kDockedOutImage : kDockedInImage);
    ReadSessionReadTime();
    RefreshNewMessageHint(false);
    UpdateDockButtonTooltip();
}
