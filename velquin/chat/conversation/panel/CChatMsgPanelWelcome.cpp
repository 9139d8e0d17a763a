// The welcome of an empty conversation, the emoji-download prompt and docking.
#include "chat/conversation/panel/CChatMsgPanel.h"

#include <algorithm>

#include "CHighDpi.h"
#include "chat/conversation/panel/EmojiPromptClicks.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/EmojiPictures.h"
#include "images/TPictureData.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "toolkit/list/CListUIEx.h"

namespace {

constexpr int kWelcomeNameLimit = 60;
// Emoji in a text with words beside them, and emoji standing alone.
constexpr int kInlineEmojiSize = 20;
constexpr int kEmojiOnlySize = 32;
// Stands where an emoji's picture could not be drawn.
constexpr wchar_t kMissingEmoji[] = L"\u2BF0";
// A waving hand, after the greeting when the emoji can be drawn.
constexpr wchar_t kWavingHand[] = L"\xD83D\xDC4B";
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

bool EmojiReady() {
    CEmojiHelper* helper = GetEmojiHelper();
    return helper && helper->IsEmojiSetLoaded();
}

// The emoji item behind a display run, or null.
IEmojiItem* ItemOfRun(const EmojiRun& run) {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!helper) return nullptr;
    if (run.type == CEmojiItem::kLegacy) return helper->GetEmojiBySetAndId(0, static_cast<int>(run.ref));
    return reinterpret_cast<IEmojiItem*>(run.ref);
}

// The run's picture, at most `size` square (logical), for `edit`; null when
// there is none.
HBITMAP DrawRun(DuiLib::CRichEditUI* edit, const EmojiRun& run, int size) {
    IEmojiItem* item = ItemOfRun(run);
    TPictureData image;
    if (!item || !LoadEmojiPicture(item, image)) return nullptr;
    int width = std::min(image.GetWidth(), size), height = std::min(image.GetHeight(), size);
    DuiLib::CPaintManagerUI* manager = edit->GetManager();
    const UINT factor = manager ? manager->GetScaleFactor() : 100;
    if (factor != 100) {
        width = DuiLib::CHighDpi::ToPixelByFactor(width, factor);
        height = DuiLib::CHighDpi::ToPixelByFactor(height, factor);
    }
    const DWORD bk = edit->GetBkColor();
    const COLORREF background = bk ? RGB((bk >> 16) & 0xFF, (bk >> 8) & 0xFF, bk & 0xFF) : RGB(255, 255, 255);
    return DrawEmojiOnBackground(image, width, height, height, background);
}

}  // namespace

// The welcome text reads: string 2968 with the peer's name and a quoted
// greeting, the greeting in bold;
// with the emoji package the greeting waves.
void CChatMsgPanel::ShowWelcomeText(bool show) {
    CChatSessionService* service = GetChatSessionService();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!service || !messenger || sessionId.IsEmpty() || !messenger->FindSession(sessionId) || IsOwnConversation())
        return;
    if (!messageList || !welcomeArea || !welcomeText || !welcomeButton) return;
    if (!show) {
        welcomeArea->SetVisible(false);
        return;
    }
    if (messageList->GetCount() > 0) return;
    welcomeButton->SetText(LoadResString(2970).c_str());
    const bool emojiReady = EmojiReady();
    const WideText greeting = LoadResString(2969);
    WideText quoted = L"\"";
    quoted += greeting;
    if (emojiReady) {
        quoted += L" ";
        quoted += kWavingHand;
    }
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
    if (emojiReady)
        SetRichTextWithEmoji(welcomeText, text);
    else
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
    if (!edit) return;
    CTextMsgEmojiParser parser;
    std::vector<EmojiRun> runs;
    WideText plain;
    parser.ParseForDisplay(text, runs, plain);
    WideText words = plain;
    words.Trim();
    const int size = words.IsEmpty() ? kEmojiOnlySize : kInlineEmojiSize;
    edit->SetText(plain.c_str());
    // The runs are places in `plain`, which holds none of the emoji: each
    // picture or placeholder put in takes one character and moves the
    // later places by one.
    long offset = 0;
    for (const EmojiRun& run : runs) {
        if (run.start != run.end || run.start < 0) continue;
        const long at = run.start + offset;
        edit->SetSel(at, at);
        HBITMAP bitmap = DrawRun(edit, run, size);
        if (!bitmap || !InsertEmojiBitmapAt(edit, bitmap, 0)) {
            edit->SetSel(at, at);
            edit->ReplaceSel(kMissingEmoji, false);
        }
        ++offset;
    }
    edit->SetSelNone();
}

// While the emoji package is missing and the user still wants to hear of it,
// the first row in view whose emoji could not be drawn brings the prompt.
void CChatMsgPanel::CheckEmojiForDownload(DuiLib::CListUI* list) {
    CChatDataManager* data = GetChatDataManager();
    CEmojiHelper* helper = GetEmojiHelper();
    if (!data || !helper || !data->GetDownloadReminder() || helper->IsEmojiSetLoaded() || emojiPromptCancelled)
        return;
    if (!emojiDownloadArea || emojiDownloadArea->IsVisible() || !list || list->GetCount() == 0) return;
    CChatMessageListHelper* rowsHelper = GetListHelperFor(list);
    if (!rowsHelper) return;
    std::vector<CMessageItemBase*> rows;
    rowsHelper->CollectMessageItems(rows);
    for (CMessageItemBase* row : rows) {
        if (!row->NeedsReactionImageReload()) continue;
        emojiDownloadState.Empty();
        if (CChatSessionService* service = GetChatSessionService())
            service->GetSessionDisplayName(emojiDownloadState, row->GetSenderId(), 0);
        emojiDownloadArea->SetVisible(true);
        OfferEmojiDownload();
        return;
    }
}

void CChatMsgPanel::OfferEmojiDownload() {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!emojiDownloadArea || !emojiDownloadIcon || !emojiDownloadText || !emojiDownloadButton || !emojiNoRemindArea ||
        !emojiNoRemindCheckBox || !helper)
        return;
    // Nothing to offer: the package is there, or on its way.
    if ((!helper->IsPackageNeeded() && helper->IsEmojiSetLoaded()) || helper->IsDownloading()) {
        HideEmojiDownloadPrompt(false);
        return;
    }
    emojiDownloadText->SetText(LoadResString(10808).c_str());
    emojiDownloadButton->SetText(LoadResString(10805).c_str());
    emojiDownloadButton->SetVisible(true);
    emojiDownloadIcon->SetVisible(true);
    CChatDataManager* data = GetChatDataManager();
    emojiNoRemindArea->SetVisible(!data || !data->GetEmojiFlag());
    LayoutEmojiDownloadPrompt();
}

int CChatMsgPanel::HideEmojiDownloadPrompt(bool remember) {
    if (emojiDownloadArea) emojiDownloadArea->SetVisible(false);
    CChatDataManager* data = GetChatDataManager();
    if (!remember || !data) return 0;
    data->SetDownloadReminder(0);
    return 1;
}

void CChatMsgPanel::LayoutEmojiDownloadPrompt() {
    if (!emojiDownloadText || !emojiDownloadArea || !emojiNoRemindArea) return;
    int height = emojiDownloadText->GetFixedHeight() + kPromptExtra;
    if (!emojiNoRemindArea->IsOwnVisible()) height -= kNoRemindRow;
    emojiDownloadArea->SetFixedHeight(height);
    PlaceEmojiDownloadPrompt();
}

// The prompt has its place in the panel's layout, right above the message
// list, as wide as it: shown, it takes its height from the list's top and
// covers no row; hidden, it leaves no band behind.
void CChatMsgPanel::PlaceEmojiDownloadPrompt() {
    if (emojiDownloadArea) emojiDownloadArea->NeedParentUpdate();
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

void DownloadEmojiFromPrompt(CChatMsgPanel& panel) {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!helper) return;
    Cmm::CStringT<wchar_t> version;
    if (helper->CheckEmojiPackage(version) && !version.IsEmpty()) {
        helper->StartPackageDownload(version);
        panel.HideEmojiDownloadPrompt(false);
        panel.GetInputBoxHelper().ShowEmojiPicker(true);
    } else {
        helper->StartLoadJobs();
    }
    panel.OfferEmojiDownload();
}

void DismissEmojiPrompt(CChatMsgPanel& panel) {
    auto* remember = dynamic_cast<DuiLib::COptionUI*>(panel.emojiNoRemindCheckBox);
    panel.HideEmojiDownloadPrompt(remember && remember->IsSelected());
    panel.emojiPromptCancelled = true;
    if (CChatDataManager* data = GetChatDataManager()) data->SetEmojiFlag(0);
}
