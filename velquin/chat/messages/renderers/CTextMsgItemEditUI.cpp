// The in-place editor's controls, loading and fitting. Saving is in
// CTextMsgItemEditUISave.cpp.
#include "chat/messages/renderers/CTextMsgItemEditUI.h"

#include <richedit.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "chat/conversation/compose/ComposeStyleRanges.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const UINT kEditorLayout = 755;
const int kStringCancel = 6017;
const int kStringSave = 6075;
const int kStringEditFailed = 10781;
const wchar_t kAllSuffix[] = L".atall";

void SetStringText(DuiLib::CControlUI* control, int id) {
    if (control) control->SetText(LoadResString(id).c_str());
}

using EmojiSpans = std::vector<std::pair<int32_t, int32_t>>;

// Where a position of the body lands once the emoji `pictures` replaced
// ([start, end) of the body, in order) are one character each; a position
// inside an emoji lands on its picture.
int32_t ShownPosition(int32_t at, const EmojiSpans& pictures) {
    int32_t shift = 0;
    for (const auto& span : pictures) {
        if (at < span.first) break;
        if (at < span.second) return span.first - shift;
        shift += span.second - span.first - 1;
    }
    return at - shift;
}

// The emoji of `body` that show as pictures in `input` ([start, end) of the
// body, in order): an emoji shows as one picture at its place less what the
// pictures before it saved; one without a picture keeps its characters.
EmojiSpans PictureSpans(const Text& body, const EmojiIdentitySet& legacy, DuiLib::CRichEditUI* input) {
    std::vector<EmojiRun> runs;
    CTextMsgEmojiParser().FindEmojiRunsWithMap(body, legacy, runs);
    std::sort(runs.begin(), runs.end(), [](const EmojiRun& a, const EmojiRun& b) { return a.start < b.start; });
    std::set<LONG> objects;
    for (const auto& object : input->GetObjectIds()) objects.insert(object.first);
    EmojiSpans spans;
    int32_t shift = 0, done = 0;
    for (const EmojiRun& run : runs) {
        if (run.start < done || run.start >= run.end || !objects.count(run.start - shift)) continue;
        spans.emplace_back(run.start, run.end);
        shift += run.end - run.start - 1;
        done = run.end;
    }
    return spans;
}

// Every legacy emoji: their characters are private-use code points, so in a
// sent body each one is an emoji.
EmojiIdentitySet LegacyEmoji() {
    EmojiIdentitySet legacy;
    if (CEmojiHelper* helper = GetEmojiHelper()) legacy.insert(helper->GetLegacySet().begin(), helper->GetLegacySet().end());
    return legacy;
}

}  // namespace

CTextMsgItemEditUI::CTextMsgItemEditUI(DuiLib::CPaintManagerUI* manager, CTextMsgItemUI* owner)
    : builderManager_(manager), owner_(owner) {
    DuiLib::CVerticalLayoutUI::SetManager(manager, nullptr, false);
    DuiLib::CDialogBuilder builder;
    builder.Create(kEditorLayout, L"xml", nullptr, manager, this);
}

CTextMsgItemEditUI::~CTextMsgItemEditUI() {
    inputBoxHelper_.SetEmojiButton(nullptr);
    inputBoxHelper_.Detach();
    if (input_) {
        input_->OnNotify -= DuiLib::MakeDelegate(this, &CTextMsgItemEditUI::OnInputNotify);
        input_->OnEvent -= DuiLib::MakeDelegate(this, &CTextMsgItemEditUI::OnInputEvent);
    }
    for (DuiLib::CControlUI* button : {cancelButton_, saveButton_})
        if (button) button->OnNotify -= DuiLib::MakeDelegate(this, &CTextMsgItemEditUI::OnButtonClick);
    if (inputHandler_) inputHandler_->DetachEdit();
}

void CTextMsgItemEditUI::SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init) {
    inputBoxHelper_.SetPaintManager(manager);
    DuiLib::CVerticalLayoutUI::SetManager(manager, parent, init);
}

void CTextMsgItemEditUI::DoInit() {
    if (initialized_) return;
    initialized_ = true;
    input_ = dynamic_cast<DuiLib::CRichEditUI*>(FindSubControl(L"textmsg_edit_input"));
    emojiButton_ = FindSubControl(L"textmsg_btn_sendemoji");
    cancelButton_ = FindSubControl(L"textmsg_btn_cancel_edit");
    saveButton_ = FindSubControl(L"textmsg_btn_save_edit");
    buttonBar_ = FindSubControl(L"textmsg_bar");
    errorLabel_ = FindSubControl(L"textmsg_edit_error");
    if (owner_ && input_) {
        inputHandler_.reset(new CSessionEditInputHandler(&inputBoxHelper_, input_, GetChatDataManager()));
        inputHandler_->AttachEdit(input_);
    }
    if (input_) {
        input_->OnNotify += DuiLib::MakeDelegate(this, &CTextMsgItemEditUI::OnInputNotify);
        input_->OnEvent += DuiLib::MakeDelegate(this, &CTextMsgItemEditUI::OnInputEvent);
    }
    for (DuiLib::CControlUI* button : {cancelButton_, saveButton_})
        if (button) button->OnNotify += DuiLib::MakeDelegate(this, &CTextMsgItemEditUI::OnButtonClick);
    SetStringText(cancelButton_, kStringCancel);
    SetStringText(saveButton_, kStringSave);
    SetStringText(errorLabel_, kStringEditFailed);
    if (owner_ && input_) inputBoxHelper_.Init(owner_->GetSessionId(), input_, inputHandler_.get());
    inputBoxHelper_.SetPaintManager(GetManager());
    inputBoxHelper_.SetEmojiButton(emojiButton_);
}

ISessionEditInputHandler* CTextMsgItemEditUI::GetInputHandler() const { return inputHandler_.get(); }

// The body goes in as written, then its emoji become pictures as in the
// compose box; the mentions and styles, placed by the body's positions,
// move onto the shown text.
void CTextMsgItemEditUI::LoadMessage(const std::vector<ChatEmojiRange>& emoji, const std::vector<Text>& mentionedIds,
                                     const std::vector<Text>& mentionNames, const FontStyleMap& fontStyles,
                                     const std::vector<ChatMention>& atMentions, const Text& body) {
    DoInit();
    ClearInput();
    loadedMessage_ = TextMsgRenderInput();
    loadedMessage_.body = body;
    loadedMessage_.emojiRanges = emoji;
    loadedMessage_.mentionedIds = mentionedIds;
    loadedMessage_.mentionNames = mentionNames;
    loadedMessage_.fontStyles = fontStyles;
    loadedMessage_.atMentions = atMentions;
    if (!owner_ || !input_ || !inputHandler_) return;
    // Positions from here on are the input's, whose line ends are one
    // character each.
    const TextMsgRenderInput kept = AsStoredInEdit(loadedMessage_);
    input_->SetText(kept.body.c_str());
    // The whole text in the handler's colour and no marks of the bubble.
    input_->SetSelAll();
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR | CFM_BOLD | CFM_LINK | CFM_BACKCOLOR | CFM_UNDERLINETYPE;
    const DWORD argb = input_->GetTextColor();
    format.crTextColor = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    format.crBackColor = ::GetSysColor(COLOR_WINDOW);
    format.bUnderlineType = CFU_UNDERLINENONE;
    input_->SetSelectionCharFormat(format);
    // The handler may have turned some emoji into pictures already, as the
    // text went in.
    const EmojiIdentitySet legacy = LegacyEmoji();
    inputHandler_->ConvertEmojiCodes(0, input_->GetTextLength(), legacy);
    const EmojiSpans pictures = PictureSpans(kept.body, legacy, input_);
    std::vector<ChatMention> shownMentions = kept.atMentions;
    for (ChatMention& m : shownMentions) {
        m.start = ShownPosition(m.start, pictures);
        m.end = ShownPosition(m.end, pictures);
    }
    RestoreMentions(shownMentions);
    FontStyleMap styles = kept.fontStyles;
    for (auto& kind : styles)
        for (StyleRange& range : kind.second) {
            range.start = ShownPosition(range.start, pictures);
            range.end = ShownPosition(range.end, pictures);
        }
    ClipTextStyleRanges(Text(input_->GetText().GetData()), styles);
    inputHandler_->SetFontStyles(styles);
    inputBoxHelper_.ApplyFontStyles(styles);
    const long end = input_->GetTextLength();
    input_->SetSel(end, end);
}

void CTextMsgItemEditUI::RestoreMentions(const std::vector<ChatMention>& atMentions) {
    if (!inputHandler_ || !owner_) return;
    inputHandler_->ClearMentions();
    std::vector<ComposeMention> mentions;
    for (const ChatMention& at : atMentions) {
        Text id = at.jid;
        const int suffix = static_cast<int>(wcslen(kAllSuffix));
        if (id.GetLength() >= suffix && id.Right(suffix).CompareNoCase(kAllSuffix) == 0) id = id.Left(id.GetLength() - suffix);
        if (at.start < 0 || at.end < at.start) continue;
        mentions.push_back(ComposeMention{id, at.start, at.end, at.mentionKind});
    }
    inputHandler_->SetMentions(mentions);
}

bool CTextMsgItemEditUI::OnInputNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->pSender != input_) return true;
    if (msg->sType == DUI_MSGTYPE_TEXTCHANGED) {
        FitInputHeight();
    } else if (msg->sType == DUI_MSGTYPE_RETURN && saveButton_ && GetManager()) {
        GetManager()->SendNotify(saveButton_, DUI_MSGTYPE_CLICK);
    }
    return true;
}

// A resize of the input (its width follows the row) fits it again.
bool CTextMsgItemEditUI::OnInputEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (event && event->Type == DuiLib::UIEVENT_WINDOWSIZE) FitInputHeight();
    return true;
}

bool CTextMsgItemEditUI::OnButtonClick(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != DUI_MSGTYPE_CLICK) return true;
    if (msg->pSender == cancelButton_) {
        // The row frees the editor: nothing of it is touched after this.
        if (owner_) owner_->EndInlineEdit();
        return false;
    }
    if (msg->pSender == saveButton_) OnSaveClick();
    return true;
}

void CTextMsgItemEditUI::SetButtonsState(const Text& saveText, bool enabled) {
    for (DuiLib::CControlUI* button : {emojiButton_, cancelButton_, saveButton_})
        if (button) button->SetEnabled(enabled);
    if (saveButton_) saveButton_->SetText(saveText.c_str());
}

void CTextMsgItemEditUI::ShowEditError(bool shown) {
    if (errorLabel_) errorLabel_->SetVisible(shown);
}

int CTextMsgItemEditUI::GetEditorHeight() {
    if (!input_) return 0;
    const RECT padding = input_->GetPadding(true);
    const int bar = buttonBar_ ? buttonBar_->GetFixedHeight(true) : 0;
    return input_->GetFixedHeight(true) + padding.top + padding.bottom + bar + Scale(1);
}

void CTextMsgItemEditUI::FitInputHeight() {
    if (!input_) return;
    if (FitInputTo(0) && owner_) owner_->RecalcHeight();
    // A fitted input shows its lines from where it stood.
    input_->LineScroll(-1);
    input_->LineScroll(1);
}

bool CTextMsgItemEditUI::FitInputTo(int width) {
    if (!input_) return false;
    const RECT inset = input_->GetInset(true);
    const RECT at = input_->GetPos();
    if (at.right > at.left) width = at.right - at.left;
    if (width <= 0) return false;
    const int inner = std::max<int>(1, width - inset.left - inset.right);
    int content = 0;
    if (input_->GetTextLength() == 0) {
        input_->SetText(L" ");
        content = input_->GetFitContentSize(inner).cy;
        input_->SetText(L"");
    } else {
        content = input_->GetFitContentSize(inner).cy;
    }
    int height = content + inset.top + inset.bottom;
    const int most = input_->GetMaxHeight(true);
    if (most > 0) height = std::min(height, most);
    height = std::max(height, input_->GetMinHeight(true));
    if (height == input_->GetFixedHeight(true)) return false;
    input_->SetFixedHeight(height, false);
    return true;
}

void CTextMsgItemEditUI::ClearInput() {
    if (input_) input_->SetText(L"");
    if (inputHandler_) {
        inputHandler_->ClearMentions();
        inputHandler_->ClearFontStyles();
        inputHandler_->ClearEmbeddedObjects();
    }
}
