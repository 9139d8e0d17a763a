#include "chat/messages/items/CChatCommentInputItem.h"

#include <algorithm>

#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "controls/AccessibilityNames.h"
#include "controls/CNewAvatarUI.h"
#include "list/CListUIEx.h"
#include "notification/ThreadTimers.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

constexpr int kLayout = 830;
constexpr int kPlaceholderText = 33358;
constexpr int kEmojiButtonName = 39033;
constexpr int kScreenshotTip = 10541;
constexpr int kFileTip = 10543;
constexpr int kSnippetTip = 10902;
constexpr UINT kBlurMs = 500;
constexpr UINT kTypingMs = 1000;
constexpr int kMinHeight = 30;

const wchar_t kFrame[] = L"res='input_box.svg' restype='QPIMGRES' corner='8,8,8,8'";
const wchar_t kFrameFocused[] = L"res='input_box.svg?focus' restype='QPIMGRES' corner='8,8,8,8'";
const wchar_t kAvatarPlus[] = L"res='reply_avatar.svg' restype='QPIMGRES' halign='center' valign='center' ";
const wchar_t kAvatarPlusHot[] =
    L"res='reply_avatar.svg|:#FFE0E0E8|:#FF595966' restype='QPIMGRES' halign='center' valign='center' ";

int Scaled(DuiLib::CPaintManagerUI* manager, int value) { return manager ? manager->ScalePixel(value) : value; }

// The layout's avatar is the module's own control; anything else is asked
// of the list's builder callback.
class InputControlFactory : public DuiLib::IDialogBuilderCallback {
public:
    explicit InputControlFactory(DuiLib::IDialogBuilderCallback* outer) : outer_(outer) {}
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        if (className && wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
        return outer_ ? outer_->CreateControl(className) : nullptr;
    }

private:
    DuiLib::IDialogBuilderCallback* outer_;
};

}  // namespace

CChatCommentInputItem::CChatCommentInputItem(DuiLib::CPaintManagerUI* manager,
                                             DuiLib::IDialogBuilderCallback* callback, const Text& threadId,
                                             const Text& sessionId)
    : paintManager_(manager), sessionId_(sessionId), threadId_(threadId), timerStub_(this, &CChatCommentInputItem::OnTimer) {
    InputControlFactory factory(callback);
    DuiLib::CDialogBuilder builder;
    builder.Create(kLayout, L"xml", &factory, manager, this);
}

CChatCommentInputItem::~CChatCommentInputItem() {
    KillTimerOf(blurTimer_);
    KillTimerOf(typingTimer_);
    HookControls(false);
    helper_.Detach();
    if (handler_) handler_->DetachEdit();
    handler_.reset();
}

void CChatCommentInputItem::FindControls() {
    auto find = [this](const wchar_t* name) { return FindSubControl(name); };
    avatarPlus_ = find(L"chat_comment_avatar_plus");
    avatar_ = dynamic_cast<CNewAvatarUI*>(find(L"chat_comment_avatar"));
    placeholder_ = dynamic_cast<DuiLib::CButtonUI*>(find(L"chat_comment_btn_input"));
    editWindow_ = dynamic_cast<DuiLib::CContainerUI*>(find(L"win_chat_comment_edit_input"));
    edit_ = dynamic_cast<DuiLib::CRichEditUI*>(find(L"chat_comment_edit_input"));
    emojiButton_ = find(L"chat_comment_btn_emoji");
    fileButton_ = find(L"chat_comment_btn_file");
    snippetButton_ = find(L"chat_comment_btn_codesnippet");
    screenshotButton_ = find(L"chat_comment_btn_screenshot");
    focusHolder_ = find(L"input_focus_holder_ctrl");
}

void CChatCommentInputItem::HookControls(bool hook) {
    if (hook == hooked_) return;
    hooked_ = hook;
    auto wire = [hook](DuiLib::CEventSource& source, const DuiLib::CDelegateBase& d) {
        if (hook) source += d;
        else source -= d;
    };
    for (DuiLib::CControlUI* c : {avatarPlus_, static_cast<DuiLib::CControlUI*>(placeholder_)}) {
        if (!c) continue;
        wire(c->OnNotify, DuiLib::MakeDelegate(this, &CChatCommentInputItem::OnButtonNotify));
        wire(c->OnEvent, DuiLib::MakeDelegate(this, &CChatCommentInputItem::OnButtonEvent));
    }
    if (edit_) {
        wire(edit_->OnNotify, DuiLib::MakeDelegate(this, &CChatCommentInputItem::OnEditNotify));
        wire(edit_->OnSize, DuiLib::MakeDelegate(this, &CChatCommentInputItem::OnRecalcEvent));
    }
    for (DuiLib::CControlUI* c : {screenshotButton_, fileButton_, snippetButton_})
        if (c) wire(c->OnNotify, DuiLib::MakeDelegate(this, &CChatCommentInputItem::OnAttachButtonClick));
    if (focusHolder_) wire(focusHolder_->OnEvent, DuiLib::MakeDelegate(this, &CChatCommentInputItem::OnFocusHolderEvent));
}

void CChatCommentInputItem::DoInit() {
    if (initialised_) return;
    RECT inset = GetInset();
    inset.right = 80;
    SetInset(inset);
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    FindControls();
    if (avatarPlus_) avatarPlus_->SetKeyboardEnabled(false);
    UpdateMyAvatar();
    if (placeholder_) {
        placeholder_->SetText(LoadResString(kPlaceholderText).c_str());
        placeholder_->SetKeyboardEnabled(false);
    }
    if (edit_) {
        edit_->SetWantCtrlReturn(true);
        edit_->SetPromptText(LoadResString(kPlaceholderText).c_str());
        edit_->SetKeyboardEnabled(false);
    }
    if (emojiButton_) {
        emojiButton_->SetKeyboardEnabled(false);
        SetAccDisplayName(emojiButton_, LoadResString(kEmojiButtonName));
    }
    if (screenshotButton_) screenshotButton_->SetToolTip(LoadResString(kScreenshotTip).c_str());
    if (fileButton_) fileButton_->SetToolTip(LoadResString(kFileTip).c_str());
    if (snippetButton_) snippetButton_->SetToolTip(LoadResString(kSnippetTip).c_str());
    HookControls(true);
    BindInputHandler();
    SetFixedHeight(kMinHeight);
    UpdateAttachButtons();
    initialised_ = true;
}

void CChatCommentInputItem::BindInputHandler() {
    if (!edit_) return;
    if (!handler_) {
        auto* handler = new CSessionEditInputHandler(&helper_, edit_, GetChatDataManager());
        handler_.reset(handler);
    }
    handler_->AttachEdit(edit_);
    CChatSessionService* service = GetChatSessionService();
    handler_->EnableMentionTrigger(service && service->IsGroupSession(sessionId_));
    handler_->EnableSlashFilter(false);
    helper_.Init(sessionId_, edit_, handler_.get());
    helper_.SetReplyThreadId(threadId_);
    helper_.SetEmojiButton(emojiButton_);
    helper_.SetPaintManager(paintManager_);
}

void CChatCommentInputItem::SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit) {
    if (pManager) paintManager_ = pManager;
    if (initialised_) helper_.SetPaintManager(pManager);
    DuiLib::CContainerUI::SetManager(pManager, pParent, bInit);
}

void CChatCommentInputItem::ReLayout() {
    DuiLib::CContainerUI::ReLayout();
    if (edit_ && handler_) helper_.ResetCharFormat();
}

bool CChatCommentInputItem::HasControls() const {
    return edit_ && screenshotButton_ && fileButton_ && emojiButton_ && snippetButton_ && focusHolder_ && avatarPlus_;
}

bool CChatCommentInputItem::ControlFocused(DuiLib::CControlUI* control) const {
    return control && paintManager_ && paintManager_->GetFocus() == control;
}

bool CChatCommentInputItem::IsAnyControlFocused() {
    if (!HasControls()) return false;
    for (DuiLib::CControlUI* c : {static_cast<DuiLib::CControlUI*>(edit_), screenshotButton_, fileButton_, emojiButton_,
                                  focusHolder_, snippetButton_})
        if (ControlFocused(c)) return true;
    return helper_.IsEmojiPickerShown() || screenshotPending_;
}

bool CChatCommentInputItem::IsInUse(bool collapsing) {
    if (!HasControls() || !owner_) return false;
    bool inUse = IsAnyControlFocused() || ControlFocused(avatarPlus_) || edit_->GetTextLength() > 0;
    if (!inUse && !collapsing) inUse = (owner_->GetThreadUiFlags() & 1) != 0;
    return inUse;
}

bool CChatCommentInputItem::IsEditingFocused() { return ControlFocused(placeholder_) || ControlFocused(edit_); }

bool CChatCommentInputItem::HasFocus() { return ControlFocused(placeholder_) || ControlFocused(emojiButton_); }

void CChatCommentInputItem::ShowEditWindow() {
    if (placeholder_) placeholder_->SetVisible(false);
    if (avatarPlus_) avatarPlus_->SetVisible(false);
    if (editWindow_) editWindow_->SetVisible(true);
    if (avatar_) avatar_->SetVisible(true);
}

void CChatCommentInputItem::OpenEditor(bool focus, bool viaHolder) {
    if (!edit_ || !paintManager_) return;
    if (placeholder_) ShowEditWindow();
    if (focus) {
        if (viaHolder && focusHolder_) {
            focusHolder_->SetFocus();
        } else {
            // Taken away first, so that the edit gets the focus anew.
            if (ControlFocused(edit_)) paintManager_->SetFocus(nullptr);
            edit_->SetFocus();
        }
    }
    RecalcHeight();
}

void CChatCommentInputItem::FocusFirst() {
    if (placeholder_ && placeholder_->IsVisible()) placeholder_->SetFocus();
    else if (edit_ && edit_->IsVisible()) OpenEditor(true);
}

void CChatCommentInputItem::SetKeyboardEnabled(bool enabled) {
    for (DuiLib::CControlUI* c : {static_cast<DuiLib::CControlUI*>(placeholder_), static_cast<DuiLib::CControlUI*>(edit_), emojiButton_})
        if (c) c->SetKeyboardEnabled(enabled);
}

void CChatCommentInputItem::UpdateAttachButtons() {
    CChatDataManager* data = GetChatDataManager();
    if (!data) return;
    if (screenshotButton_) screenshotButton_->SetVisible(data->IsMessengerFeatureD());
    if (fileButton_) fileButton_->SetVisible(!data->IsFileRestricted());
    if (snippetButton_)
        snippetButton_->SetVisible(!sessionId_.IsEmpty() && data->IsPolicy161Set() && data->IsMessengerFeatureC() &&
                                   data->IsFileServiceState1());
}

DuiLib::CDuiString CChatCommentInputItem::GetText() const {
    if (!handler_) return DuiLib::CDuiString();
    Text text;
    handler_->GetPlainText(text);
    return text.c_str();
}

void CChatCommentInputItem::SetDraftText(const Text& text) {
    if (!edit_ || !placeholder_ || !editWindow_ || !handler_) return;
    ShowEditWindow();
    suppressTextChange_ = true;
    edit_->SetText(L"");
    edit_->SetText(text.c_str());
    handler_->OnTextChanged();
    previousText_ = text;
    suppressTextChange_ = false;
    RecalcHeight();
}

void CChatCommentInputItem::InsertText(const Text& text) {
    if (!edit_) return;
    if (placeholder_) ShowEditWindow();
    edit_->SetSel(-1, -1);
    edit_->ReplaceSel(text.c_str(), false);
}

void CChatCommentInputItem::InsertPicture(HBITMAP bitmap, const Text& path) {
    const bool inserted = edit_ && bitmap && edit_->InsertBitmapWithID(bitmap, static_cast<DWORD>(nextPictureId_));
    if (inserted) pictures_[nextPictureId_++] = path;
    OpenEditor(true, !inserted);
    screenshotPending_ = false;
}

void CChatCommentInputItem::InsertSenderMention(const ChatMessageItem& record) {
    if (!edit_ || !handler_) return;
    Text text(edit_->GetText().GetData());
    if (!text.IsEmpty() && text[0] == L' ') {
        edit_->SetSel(0, 1);
        edit_->ReplaceSel(L"", false);
    }
    CChatSessionService* service = GetChatSessionService();
    if (!record.senderJid.IsEmpty() && service) {
        Text name;
        service->GetDisplayName(name, record.senderJid, 0);
        edit_->SetSel(0, 0);
        handler_->InsertMention(record.senderJid, L"@" + name, 1);
    }
    edit_->EmptyUndoBuffer();
    edit_->SetSel(-1, -1);
}

void CChatCommentInputItem::CloseEditPopups() {
    if (edit_ && edit_->IsVisible() && ControlFocused(edit_)) {
        helper_.SetMentionListVisible(false);
        helper_.SetSlashCommandListVisible(false);
    }
}

void CChatCommentInputItem::UpdateMyAvatar() {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    Text id, name;
    service->GetMyJid(id);
    if (id.IsEmpty()) return;
    service->GetDisplayName(name, id, 0);
    myId_ = id;
    myName_ = name;
    if (avatar_) {
        avatar_->SetUserId(id);
        avatar_->SetDisplayName(name);
        avatar_->SetBkColor(GetColorForName(id));
        avatar_->SetImagePath(service->GetAvatarPath(id));
    }
    Invalidate();
}

void CChatCommentInputItem::UpdateEditFrame() {
    if (editWindow_) editWindow_->SetBkImage(ControlFocused(edit_) ? kFrameFocused : kFrame);
}

bool CChatCommentInputItem::OnRecalcEvent(void*) {
    RecalcHeight();
    return true;
}

void CChatCommentInputItem::RecalcHeight() {
    if (!edit_ || !placeholder_ || !editWindow_) return;
    int height = 0;
    if (editWindow_->IsVisible()) {
        const int width = edit_->GetPos().right - edit_->GetPos().left;
        int content = width > 0 ? edit_->GetFitContentSize(width).cy : 0;
        if (content == 0) {
            // An empty edit measures one line of a blank.
            suppressTextChange_ = true;
            edit_->SetText(L" ");
            content = edit_->GetFitContentSize(9999).cy;
            edit_->SetText(L"");
            suppressTextChange_ = false;
        }
        const RECT inset = editWindow_->GetInset(true);
        height = std::min<int>(content + inset.top + inset.bottom, edit_->GetMaxHeight());
        if (editWindow_->GetFixedHeight() != height) editWindow_->SetFixedHeight(height);
    } else if (placeholder_->IsVisible()) {
        height = placeholder_->GetFixedHeight();
    }
    height = std::max(height, Scaled(paintManager_, kMinHeight));
    if (GetFixedHeight() != height) SetFixedHeight(height);
}

void CChatCommentInputItem::OnTextChanged() {
    RecalcHeight();
    const Text text = edit_ ? Text(edit_->GetText().GetData()) : Text();
    if (text.IsEmpty() && !previousText_.IsEmpty() && handler_) {
        handler_->ClearFontStyles();
        helper_.ResetCharFormat();
    }
    previousText_ = text;
}

bool CChatCommentInputItem::OnEditNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->pSender != edit_) return true;
    const DuiLib::CDuiString& type = msg->sType;
    if (type == DUI_MSGTYPE_TEXTCHANGED) {
        if (suppressTextChange_) return true;
        OnTextChanged();
        KillTimerOf(typingTimer_);
        SetTimerOn(typingTimer_, kTypingMs, &timerStub_);
    } else if (type == L"richeditreqsize") {
        OnTextChanged();
    } else if (type == DUI_MSGTYPE_RETURN) {
        SendComment();
        if (edit_ && edit_->GetTextLength() == 0) helper_.ResetCharFormat();
    } else if (type == DUI_MSGTYPE_KILLFOCUS) {
        if (msg->wParam == 1) return true;
        KillTimerOf(blurTimer_);
        SetTimerOn(blurTimer_, kBlurMs, &timerStub_);
        UpdateEditFrame();
    } else if (type == DUI_MSGTYPE_SETFOCUS) {
        if (!suppressFocusScroll_ && owner_) owner_->ScrollInputIntoView();
        if (msg->pSender == edit_) edit_->SetKeyboardEnabled(true);
        UpdateEditFrame();
    }
    return true;
}

void CChatCommentInputItem::SetPlaceholderHover(bool hover) {
    if (placeholder_) placeholder_->SetTextColor(hover ? 0xFF232333 : 0xFF747487);
    if (avatarPlus_) avatarPlus_->SetBkImage(hover ? kAvatarPlusHot : kAvatarPlus);
}

// The placeholder and the avatar plus.
bool CChatCommentInputItem::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == DUI_MSGTYPE_CLICK) {
        OpenEditor(true);
    } else if (msg->sType == L"mouseenter" || msg->sType == L"mouseleave") {
        SetPlaceholderHover(msg->sType == L"mouseenter");
    } else if (msg->sType == DUI_MSGTYPE_SETFOCUS && msg->pSender == placeholder_) {
        if (CListUIEx* list = owner_ ? owner_->GetMainList() : nullptr) list->EnsureItemVisible(placeholder_);
    }
    return true;
}

// The stand-in reports hover only as events: entering and leaving either
// control sets the placeholder's hover look as the notifications would.
bool CChatCommentInputItem::OnButtonEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (event && (event->Type == DuiLib::UIEVENT_MOUSEENTER || event->Type == DuiLib::UIEVENT_MOUSELEAVE))
        SetPlaceholderHover(event->Type == DuiLib::UIEVENT_MOUSEENTER);
    return true;
}

void CChatCommentInputItem::SetPos(RECT rc, bool bNeedInvalidate) {
    DuiLib::CContainerUI::SetPos(rc, bNeedInvalidate);
    HandOverKeyboard(IsEditOutOfView());
}

bool CChatCommentInputItem::IsEditOutOfView() {
    CListUIEx* list = owner_ && edit_ ? owner_->GetMainList() : nullptr;
    if (!list) return false;
    const RECT view = list->GetPos();
    // Out of view the row does not place its parts: its own place tells.
    const RECT row = owner_->GetPos();
    if (row.bottom <= view.top || row.top >= view.bottom) return true;
    const RECT at = edit_->GetPos();
    return at.bottom <= view.top || at.top >= view.bottom;
}

void CChatCommentInputItem::OnRowOutOfView() { HandOverKeyboard(true); }

// An edit out of the list's view does not keep the keyboard: the holder
// takes it until the edit shows again (keys reaching it go on to the edit).
void CChatCommentInputItem::HandOverKeyboard(bool editOutOfView) {
    if (!owner_ || !edit_ || !focusHolder_) return;
    if (!ControlFocused(edit_) && !ControlFocused(focusHolder_)) return;
    CListUIEx* list = owner_->GetMainList();
    if (!list) return;
    if (editOutOfView && ControlFocused(edit_) && !list->IsScrollAnchor(edit_)) {
        suppressFocusScroll_ = true;
        focusHolder_->SetFocus();
        suppressFocusScroll_ = false;
    } else if (!editOutOfView && ControlFocused(focusHolder_)) {
        suppressFocusScroll_ = true;
        edit_->SetFocus();
        suppressFocusScroll_ = false;
    }
}

// Keys that reach the holder while the edit is scrolled away go to the
// edit; losing the focus from the holder counts as leaving the input.
bool CChatCommentInputItem::OnFocusHolderEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !edit_) return true;
    if (event->Type > DuiLib::UIEVENT__KEYBEGIN && event->Type < DuiLib::UIEVENT__KEYEND) {
        suppressFocusScroll_ = true;
        edit_->SetFocus();
        suppressFocusScroll_ = false;
        DuiLib::TEventUI copy = *event;
        copy.pSender = edit_;
        edit_->Event(copy);
        if (DuiLib::CControlUI* parent = GetParent()) parent->NeedUpdate();
        // Still out of view, the holder takes the keyboard back.
        HandOverKeyboard(IsEditOutOfView());
        return false;
    }
    if (event->Type == DuiLib::UIEVENT_KILLFOCUS && !ControlFocused(edit_)) {
        KillTimerOf(blurTimer_);
        SetTimerOn(blurTimer_, kBlurMs, &timerStub_);
    }
    return true;
}

void CChatCommentInputItem::OnTimer(UINT_PTR timerId) {
    if (timerId == blurTimer_) {
        KillTimerOf(blurTimer_);
        OnBlurTimer();
    } else if (timerId == typingTimer_) {
        KillTimerOf(typingTimer_);
        if (owner_) owner_->SaveCommentDraft();
    }
}

// 500 ms after the focus left: an input nobody uses in a thread without
// comments goes away.
void CChatCommentInputItem::OnBlurTimer() {
    if (!owner_ || owner_->CloseIfUnused() || IsInUse(false)) return;
    OpenEditor(false);
    if (owner_->GetShownCommentCount() > 0) return;
    SetVisible(false);
    if (edit_) edit_->SetText(L"");
    owner_->RecalcHeight();
}
