// The chat views' popups and side windows, one of each kind module-wide:
// the input popups of a compose box, the reaction windows, code snippets,
// channel windows, shared files and the outdated-messages tip.
#include <set>

#include "chat/page/CChatMsgController.h"
#include "chat/popups/CAppTemplateMessageContentEditWnd.h"
#include "chat/popups/CAtListWnd.h"
#include "chat/popups/CChannelMembersActionWindow.h"
#include "chat/popups/CChatCreateChannelWnd.h"
#include "chat/popups/CChatCreateCustomGroupWnd.h"
#include "chat/popups/CChatJoinChannelWnd.h"
#include "chat/popups/CChatSlashCommandWnd.h"
#include "chat/popups/CCodeSnippetDownloadWnd.h"
#include "chat/popups/CCodeSnippetEditWnd.h"
#include "chat/popups/CCodeSnippetPreviewWnd.h"
#include "chat/popups/CEditChannelWindow.h"
#include "chat/popups/CEmojiReactionBuddyListTooltipWnd.h"
#include "chat/popups/CEmojiReactionFullBuddyListWnd.h"
#include "chat/popups/CEmojiNotificationWnd.h"
#include "chat/popups/CEmojiReactionSelectWindow.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/popups/CLeaveChannelConfirmWindow.h"
#include "chat/messages/items/COutdatedMessagesTipsWnd.h"
#include "chat/popups/CSessionSharedFilesWindow.h"
#include "toolkit/windows/CShareFileWnd.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "container/ContainerWindowOps.h"
#include "container/WindowFactory.h"
#include "container/WindowSlot.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/main/CMainFrameController.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "chat/popups/CBuddySelectBoxSearchResultWnd.h"
#include "toolkit/windows/CFontStyleWnd.h"

using namespace containerwnd;
using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr UINT kEditorReady = 0x8023;
constexpr wchar_t kDefaultSnippetName[] = L"snippet.txt";

HWND PaintWindowOf(DuiLib::CPaintManagerUI* manager) {
    return manager ? manager->GetPaintWindow() : nullptr;
}

HWND OwnerOf(const DuiLib::CWindowWnd* window) {
    return HasWindow(window) ? ::GetWindow(window->GetHWND(), GW_OWNER) : nullptr;
}

// The window takes the asking paint manager's DPI and lays itself out again.
void FollowDpi(CQUIWindowBaseImpl& window, DuiLib::CPaintManagerUI* manager) {
    const UINT old = window.GetDpi();
    const UINT dpi = manager->GetDPI();
    if (old == dpi) return;
    window.SetDpi(dpi);
    window.SetScaleFactor(manager->GetScaleFactor());
    window.ReLayoutForDpi(old, dpi);
}

// An id of a share request is cut before its first U+0000.
WideText CutAtSeparator(const WideText& id) {
    const std::wstring text(id.GetString(), id.GetLength());
    const size_t separator = text.find(L'\0');
    return separator == std::wstring::npos ? id : WideText(text.substr(0, separator).c_str());
}

// The type of a file (".pdf"), from its name.
WideText FileType(const WideText& name) {
    const std::wstring text = name.GetString();
    const size_t dot = text.find_last_of(L'.');
    const size_t slash = text.find_last_of(L"\\/");
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return L".";
    return WideText(text.substr(dot).c_str());
}

}  // namespace

// --- input popups ---------------------------------------------------------------

bool CHVWndContainer::PrepareEmojiPicker(DuiLib::CPaintManagerUI* paintManager) {
    if (closed_ || !paintManager) return false;
    const HWND paint = PaintWindowOf(paintManager);
    if (emojiPicker_) {
        if (PaintWindowOf(emojiPicker_->paintManager) != paint || !HasWindow(emojiPicker_)) {
            DestroySlotWindow(emojiPicker_);
            emojiPicker_->BindOwnerPaintManager(paintManager);
            emojiPicker_->CreatePicker(paint, 0, -1);
        }
    } else {
        if (!(emojiPicker_ = NewWindowObject<CEmojiSelectWnd>(paintManager))) return false;
        emojiPicker_->CreatePicker(paint, 0, -1);
    }
    HideEmojiNotification();
    return true;
}

void CHVWndContainer::ShowEmojiPicker(DuiLib::CPaintManagerUI* paintManager, int valueA, int valueB, int valueC,
                                      int valueD, int flag) {
    if (!PrepareEmojiPicker(paintManager)) return;
    emojiPicker_->flag = static_cast<uint8_t>(flag);
    emojiPicker_->shownByRequest = 1;
    emojiPicker_->ShowAt(valueA, valueB, valueD, valueC);
}

void CHVWndContainer::ShowAtList(HWND parent, const AtListRequest& request) {
    if (closed_) return;
    if (mentionList_ && !mentionList_->IsSameRequest(request, parent)) CloseSlot(mentionList_);
    if (!mentionList_) {
        if (!(mentionList_ = NewWindowObject<CAtListWnd>(request, parent))) return;
        // Made at the asking panel's scale, hidden until it is placed.
        const int scale = request.scale > 0 ? request.scale : 100;
        mentionList_->Create(CheckedParent(parent), L"", kBarePopup, kInputPopupEx, 0, 0,
                             MulDiv(CAtListWnd::kInitialWidth, scale, 100),
                             MulDiv(CAtListWnd::kInitialHeight, scale, 100), nullptr,
                             request.scale > 0 ? MulDiv(request.scale, 96, 100) : -1);
        if (HasWindow(mentionList_)) mentionList_->ShowWindowCmd(SW_HIDE);
    }
    if (!request.candidates.empty() && request.show) {
        if (request.kind == 1 || request.kind == 2) mentionList_->FillMembers(request.candidates);
        else if (request.kind == 3) mentionList_->FillChannels(request.candidates);
    }
    mentionList_->AdjustPosition(request.point);
}

void CHVWndContainer::HideAtList() {
    if (mentionList_) mentionList_->Hide();
}

bool CHVWndContainer::IsAtListVisible() {
    return IsShown(mentionList_);
}

void CHVWndContainer::ShowSlashCommandList(HWND parent, const SlashCommandRequest& request) {
    if (closed_) return;
    // Both stand above the caret: the newer one takes the place and the keys.
    if (IsShown(mentionList_)) mentionList_->Hide();
    if (slashCommands_) {
        slashCommands_->Reset(request.sessionId, request.sink);
    } else {
        slashCommands_ = NewWindowObject<CChatSlashCommandWnd>(request.sessionId, request.sink, parent);
        if (!slashCommands_) return;
        CreateIn(*slashCommands_, parent, L"", kBarePopup, kInputPopupEx);
    }
    if (!request.commands.empty()) slashCommands_->Fill(request.commands, request.withLastUsed != 0);
    slashCommands_->ShowAtCaret(request.caret.x, request.caret.y);
}

bool CHVWndContainer::IsSlashCommandListVisible() {
    return IsShown(slashCommands_);
}

void CHVWndContainer::HideSlashListOnDeactivate(HWND active) {
    if (!IsShown(slashCommands_)) return;
    if (active && ::GetWindow(slashCommands_->GetHWND(), GW_OWNER) == active) return;
    slashCommands_->ShowWindowCmd(SW_HIDE);
}

void CHVWndContainer::HideInputPopups() {
    if (IsShown(mentionList_)) mentionList_->Hide();
    // The popup's own hide also tells its sink and takes its shadow along.
    if (IsShown(slashCommands_)) slashCommands_->Hide();
    // The bar's own hide takes its frame along.
    if (HasWindow(fontStyle_)) fontStyle_->Hide();
}

void CHVWndContainer::ShowFontStyleWindow(const FontStyleRequest& request, DuiLib::CPaintManagerUI* paintManager) {
    if (closed_ || !paintManager) return;
    const bool replace = !HasWindow(fontStyle_) || fontStyle_->key.CompareNoCase(request.key.GetString()) != 0 ||
                         fontStyle_->kind != request.kind || fontStyle_->paintManager != paintManager;
    if (replace) {
        CloseSlot(fontStyle_);
        if (!(fontStyle_ = NewWindowObject<CFontStyleWnd>(request.key, request.sink, paintManager))) return;
        fontStyle_->kind = request.kind;
        fontStyle_->Create(PaintWindowOf(paintManager), request.dpiHint);
        if (HasWindow(fontStyle_)) fontStyle_->ShowWindowCmd(SW_HIDE);
    }
    if (!HasWindow(fontStyle_)) return;
    FollowDpi(*fontStyle_, paintManager);
    fontStyle_->anchor = request.point;
    fontStyle_->ShowWithStates(request.states);
}

void CHVWndContainer::FocusFontStyleWindow() {
    if (HasWindow(fontStyle_)) ForceForegroundWindow(fontStyle_->GetHWND(), true);
}

bool CHVWndContainer::IsFontStyleWindowVisible() {
    return IsShown(fontStyle_);
}

void CHVWndContainer::UpdateFontStyleButtons(int stateA, int stateB, int stateC, int stateD) {
    if (IsShown(fontStyle_)) fontStyle_->UpdateButtons(stateA, stateB, stateC, stateD);
}

void CHVWndContainer::HideEmojiNotification() {
    if (emojiNotification_) emojiNotification_->Hide();
}

void CHVWndContainer::ShowEmojiNotification(const WideText& sessionId, const WideText& anchorText) {
    if (closed_) return;
    const WideText id = sessionId.IsEmpty() && emojiNotification_ ? emojiNotification_->sessionId : sessionId;
    IPTUIChatManager* chat = GetChatUIManager();
    auto* session = chat ? dynamic_cast<CChatMsgController*>(chat->GetSessionHost(id)) : nullptr;
    DuiLib::CControlUI* button = session ? session->FindViewControl(L"btn_sendemoji") : nullptr;
    if (!button || !button->IsVisible()) return;
    if (PaintWindowOf(button->GetManager()) != ::GetActiveWindow()) return;
    CMainFrameController* frame = GetMainFrameController();
    if (frame && frame->IsSearchDetailViewVisible()) return;
    if (!emojiNotification_ && !(emojiNotification_ = NewWindowObject<CEmojiNotificationWnd>())) return;
    emojiNotification_->Hide();
    if (IsShown(emojiPicker_)) return;
    emojiNotification_->sessionId = id;
    emojiNotification_->ShowAtButton(button, anchorText);
}

// --- reaction windows -------------------------------------------------------------

template <class T>
void CHVWndContainer::ShowReactionWindow(T*& slot, DuiLib::CPaintManagerUI* paintManager,
                                         const std::function<void(T&)>& show) {
    if (closed_ || !paintManager) return;
    if (!slot && !(slot = NewWindowObject<T>())) return;
    const HWND paint = PaintWindowOf(paintManager);
    if (HasWindow(slot) && OwnerOf(slot) != paint) DestroySlotWindow(slot);
    if (!HasWindow(slot)) slot->CreatePopup(paint, 0, -1);
    if (!HasWindow(slot)) return;
    FollowDpi(*slot, paintManager);
    show(*slot);
}

void CHVWndContainer::ShowReactionPicker(DuiLib::CPaintManagerUI* paintManager, const ReactionRequest& request,
                                         const RECT& anchor) {
    ShowReactionWindow<CEmojiReactionSelectWindow>(
        reactionPicker_, paintManager, [&](CEmojiReactionSelectWindow& w) {
            w.BindOwnerPaintManager(paintManager);
            w.ShowFor(request, anchor);
        });
}

void CHVWndContainer::ShowReactionBuddyListTooltip(DuiLib::CPaintManagerUI* paintManager, const RECT& anchor,
                                                   const ReactionRequest& requestA, const ReactionRequest& requestB,
                                                   const std::vector<WideText>& ids) {
    ShowReactionWindow<CEmojiReactionBuddyListTooltipWnd>(
        reactionBuddyTooltip_, paintManager,
        [&](CEmojiReactionBuddyListTooltipWnd& w) {
            w.BindOwnerPaintManager(paintManager);
            w.ShowFor(anchor, requestA, requestB, ids);
        });
}

void CHVWndContainer::ShowReactionFullBuddyList(DuiLib::CPaintManagerUI* paintManager, const ReactionRequest& request,
                                                int value) {
    ShowReactionWindow<CEmojiReactionFullBuddyListWnd>(
        reactionFullList_, paintManager, [&](CEmojiReactionFullBuddyListWnd& w) {
            w.BindOwnerPaintManager(paintManager);
            w.ShowFor(request, value);
        });
}

void CHVWndContainer::ShowEmojiSelectWnd(DuiLib::CPaintManagerUI* paintManager, IEmojiSelectWndSink* sink,
                                         const RECT& anchor, int mode, int noHover, int skinned) {
    if (!PrepareEmojiPicker(paintManager)) return;
    emojiPicker_->skinned = skinned;
    emojiPicker_->SetArrowEnabled(skinned != 0);
    emojiPicker_->Show(sink, anchor, noHover, mode);
}

// The bar for a sink; nothing when its window cannot be made.
void CHVWndContainer::ShowReactionSelectWindow(DuiLib::CPaintManagerUI* paintManager,
                                               IEmojiReactionSelectWindowSink* sink, const RECT& anchor) {
    ShowReactionWindow<CEmojiReactionSelectWindow>(
        reactionPicker_, paintManager,
        [&](CEmojiReactionSelectWindow& w) { w.Show(sink, paintManager, anchor); });
}

// --- contact search results ---------------------------------------------------

void CHVWndContainer::ShowContactSearchResults(const ContactSearchRequest& request, DuiLib::CControlUI* owner) {
    if (closed_) return;
    CBuddySelectBoxSearchResultWnd*& results = contactSearchResults_;
    // Another box or another owner window gets a popup of its own.
    if (results && (!HasWindow(results) || OwnerOf(results) != CheckedParent(request.parent) ||
                    results->GetContext() != owner)) {
        CloseSlot(results);
    }
    if (!results && !(results = NewWindowObject<CBuddySelectBoxSearchResultWnd>())) return;
    if (!HasWindow(results)) {
        results->SetStyle(request.style);
        DuiLib::CPaintManagerUI* ownerManager = owner ? owner->GetManager() : nullptr;
        const int dpi = ownerManager ? static_cast<int>(ownerManager->GetDPI()) : -1;
        results->Create(CheckedParent(request.parent), L"", kBarePopup, WS_EX_NOACTIVATE | WS_EX_WINDOWEDGE, 0, 0, 0,
                        0, nullptr, dpi);
    }
    if (!HasWindow(results)) return;
    results->SetSearchContext(request);
    results->SetContext(owner);
    if (request.refill && !request.results.empty())
        results->FillResults(request.results, request.selectedIds, request.mode, request.resetSelection != 0,
                             request.typedText);
    results->SetMaxRows(request.rowLimit);
    results->PlaceBelow(request.width, request.point);
}

bool CHVWndContainer::IsContactSearchResultsVisible(DuiLib::CControlUI* owner) {
    return IsShown(contactSearchResults_) && (!owner || contactSearchResults_->GetContext() == owner);
}

void CHVWndContainer::HideBuddySelectResults() {
    if (!contactSearchResults_) return;
    contactSearchResults_->SetSink(nullptr);
    if (HasWindow(contactSearchResults_)) contactSearchResults_->ShowWindowCmd(SW_HIDE);
}

// --- code snippets and app templates -------------------------------------------

void CHVWndContainer::ShowCodeSnippetEditor(HWND parent, int mode, const WideText& sessionId, const WideText& title,
                                            const WideText& extraText, const WideText& displayText,
                                            const WideText& language, const WideText& code) {
    if (closed_) return;
    if (!codeSnippetEdit_ && !(codeSnippetEdit_ = NewWindowObject<CCodeSnippetEditWnd>())) return;
    CCodeSnippetEditWnd& editor = *codeSnippetEdit_;
    DestroySlotWindow(&editor);
    if (!CreateIn(editor, parent, LoadResString(8011).GetString(), kSizable | WS_MAXIMIZEBOX, 0)) return;
    editor.mode = mode;
    if (!language.IsEmpty()) {
        editor.SelectLanguage(language);
        editor.SetLabelText(displayText);
    }
    if (!code.IsEmpty()) editor.SetCode(code);
    editor.sessionId = sessionId;
    editor.title = title;
    IPTUIChatManager* chat = GetChatUIManager();
    if (!chat || !chat->GetSessionHost(sessionId)) return;
    editor.extraText = extraText;
    ForceForegroundWindow(CheckedParent(parent), true);
    editor.PostMessage(kEditorReady);
    editor.CenterWindowFromParent(CheckedParent(parent));
    editor.ShowWindowCmd(SW_SHOW);
}

void CHVWndContainer::ShowCodeSnippetPreview(HWND parent, WideText path, WideText text) {
    if (closed_) return;
    if (!codeSnippetPreview_ && !(codeSnippetPreview_ = NewWindowObject<CCodeSnippetPreviewWnd>())) return;
    CCodeSnippetPreviewWnd& preview = *codeSnippetPreview_;
    DestroySlotWindow(&preview);
    if (!CreateIn(preview, parent, LoadResString(8011).GetString(), kSizable | WS_MAXIMIZEBOX, 0)) return;
    const std::wstring full = path.GetString();
    const size_t slash = full.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? full : full.substr(slash + 1);
    preview.SetTitleText(name.empty() ? WideText(kDefaultSnippetName) : WideText(name.c_str()));
    preview.LoadFile(path);
    if (!text.IsEmpty()) preview.SetSecondText(text);
    CentreShowFront(preview, parent, true);
}

void CHVWndContainer::ShowCodeSnippetDownload(HWND parent, const WideText& title, const WideText& file,
                                              const WideText& sessionId) {
    if (closed_) return;
    if (!codeSnippetDownload_ && !(codeSnippetDownload_ = NewWindowObject<CCodeSnippetDownloadWnd>())) return;
    CCodeSnippetDownloadWnd& download = *codeSnippetDownload_;
    download.parent = parent;
    download.title = title;
    download.file = file;
    download.sessionId = sessionId;
    if (!HasWindow(&download) && !CreateIn(download, parent, LoadResString(8011).GetString(), kCaptioned, 0)) return;
    CentreShowFront(download, parent, true);
}

void CHVWndContainer::ShowAppTemplateContentEditor(HWND parent, int kind, const WideText (&texts)[5]) {
    if (closed_) return;
    CloseSlot(appTemplateEdit_);
    if (!(appTemplateEdit_ = NewWindowObject<CAppTemplateMessageContentEditWnd>())) return;
    if (!CreateIn(*appTemplateEdit_, parent, L"Qumo", kCaptioned, WS_EX_WINDOWEDGE)) return;
    appTemplateEdit_->Fill(kind, texts);
    ForceForegroundWindow(CheckedParent(parent), true);
    appTemplateEdit_->PostMessage(kEditorReady);
    appTemplateEdit_->CenterWindowFromParent(CheckedParent(parent));
}

void CHVWndContainer::CloseAppTemplateContentEditWnd() {
    if (appTemplateEdit_) appTemplateEdit_->CloseEditor();
}

bool CHVWndContainer::IsAppTemplateContentEditWndVisible() {
    return IsShown(appTemplateEdit_);
}

// --- channel and session windows --------------------------------------------------

void CHVWndContainer::ShowEditChannelWindow(HWND parent, const WideText& channelId) {
    if (closed_) return;
    CloseSlot(editChannel_);
    if (!(editChannel_ = NewWindowObject<CEditChannelWindow>())) return;
    const WideText caption = LoadResString(8011);
    if (!CreateIn(*editChannel_, parent, caption.GetString(), kCaptioned, WS_EX_TOPMOST | WS_EX_WINDOWEDGE)) return;
    editChannel_->channelId = channelId;
    editChannel_->Fill();
    CentreShowFront(*editChannel_, parent, true);
}

void CHVWndContainer::ShowChannelMembersActionWindow(HWND parent, const WideText& channelId, int action) {
    if (closed_) return;
    CloseSlot(channelMembersAction_);
    if (!(channelMembersAction_ = NewWindowObject<CChannelMembersActionWindow>())) return;
    CChannelMembersActionWindow& window = *channelMembersAction_;
    if (!CreateIn(window, parent, LoadResString(8011).GetString(), kCaptioned, WS_EX_TOPMOST | WS_EX_WINDOWEDGE)) return;
    window.channelId = channelId;
    window.Start(action);
    CentreShowFront(window, parent, true);
    window.StartFocusTimer();
}

void CHVWndContainer::ShowLeaveChannelConfirm(HWND parent, const WideText& channelId, int option) {
    if (closed_) return;
    CloseSlot(leaveChannelConfirm_);
    if (!(leaveChannelConfirm_ = NewWindowObject<CLeaveChannelConfirmWindow>())) return;
    if (!CreateIn(*leaveChannelConfirm_, parent, LoadResString(8011).GetString(), kCaptioned, WS_EX_WINDOWEDGE)) return;
    leaveChannelConfirm_->channelId = channelId;
    leaveChannelConfirm_->Setup(option);
    CentreShowFront(*leaveChannelConfirm_, parent, true);
}

void CHVWndContainer::ShowSessionSharedFiles(HWND parent, const WideText& sessionId, int filter) {
    if (closed_) return;
    CloseSlot(sharedFiles_);
    if (!(sharedFiles_ = NewWindowObject<CSessionSharedFilesWindow>())) return;
    if (!CreateIn(*sharedFiles_, parent, LoadResString(8011).GetString(), kCaptioned, WS_EX_WINDOWEDGE)) return;
    sharedFiles_->sessionId = sessionId;
    sharedFiles_->SetFilter(filter);
    CentreShowFront(*sharedFiles_, parent, true);
}

void CHVWndContainer::ShowCreateCustomGroupWindow(HWND owner, CCheckTextConflictSink* checker,
                                                  const std::vector<WideText>& contacts,
                                                  const WideText& sourceGroupId) {
    if (closed_) return;
    if (!createGroup_ && !(createGroup_ = NewWindowObject<CChatCreateCustomGroupWnd>())) return;
    // The checker may have been made again since the last opening.
    createGroup_->SetNameChecker(checker);
    createGroup_->Open(owner, contacts, sourceGroupId);
}

void CHVWndContainer::ShowCreateChannelWindow(HWND parent) {
    if (closed_) return;
    if (!createChannel_ && !(createChannel_ = NewWindowObject<CChatCreateChannelWnd>())) return;
    createChannel_->Open(parent);
}

void CHVWndContainer::ShowJoinChannelWindow(HWND parent) {
    if (closed_) return;
    if (!joinChannel_ && !(joinChannel_ = NewWindowObject<CChatJoinChannelWnd>())) return;
    joinChannel_->Open(parent);
}

// --- outdated-messages tip --------------------------------------------------------

void CHVWndContainer::ShowOutdatedMessagesTip(POINT position, HWND owner, int flag, DuiLib::IScalable* dpiSource) {
    if (closed_) return;
    CloseSlot(outdatedMessagesTip_);
    if (!(outdatedMessagesTip_ = NewWindowObject<COutdatedMessagesTipsWnd>())) return;
    COutdatedMessagesTipsWnd& tip = *outdatedMessagesTip_;
    // Without a source the tip is made at 100% (96 DPI).
    const int dpi = dpiSource ? static_cast<int>(dpiSource->GetDpi()) : 96;
    tip.owner = owner;
    tip.Create(nullptr, L"QumoPTUIShadow", kBarePopup, kShadowTipEx, 0, 0, 0, 0, nullptr, dpi);
    tip.flag = static_cast<uint8_t>(flag);
    if (HasWindow(&tip)) {
        tip.CenterWindow();
        tip.ShowWindowCmd(SW_HIDE);
    }
    tip.position = position;
    tip.RestartTimer(1, 500);
}

void CHVWndContainer::RestartOutdatedMessagesTipTimer() {
    if (outdatedMessagesTip_) outdatedMessagesTip_->RestartTimer(2, 500);
}

void CHVWndContainer::KillOutdatedMessagesTipTimer() {
    if (outdatedMessagesTip_) outdatedMessagesTip_->StopTimer(COutdatedMessagesTipsWnd::kCloseTimer);
}

void CHVWndContainer::KillOutdatedMessagesTipShowTimer() {
    if (outdatedMessagesTip_) outdatedMessagesTip_->StopTimer(COutdatedMessagesTipsWnd::kShowTimer);
}

// --- sharing files ------------------------------------------------------------------

void CHVWndContainer::ShowShareFileWindow(const std::vector<WideText>& fileIds, HWND parent) {
    if (closed_) return;
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    IHVFileObjectProvider* files = host ? host->GetFileObjectProvider() : nullptr;
    std::vector<WideText> known;
    for (const WideText& raw : fileIds) {
        const WideText id = CutAtSeparator(raw);
        void* file = GetHostFileObjectById(id);
        // An id that names no file (empty, or only a separator) has nothing
        // to share and is left out.
        if (!file) continue;
        WideText name;
        if (files) files->GetFileObjectName(file, name);
        const bool allowed = host && host->IsFileTypeShareable(FileType(name));
        ReleaseHostFileObject(file);
        if (!allowed) {
            ShowMainFrameTipX(LoadResString(10849), 2, 3000, WideText(), 0, nullptr, WideText(), 1, 0);
            return;
        }
        // The window gets the whole id: it shares a three-part id by its parts.
        known.push_back(raw);
    }
    if (known.empty()) return;
    CloseSlot(shareFile_);
    if (!(shareFile_ = NewWindowObject<CShareFileWnd>())) return;
    if (!CreateIn(*shareFile_, parent, LoadResString(8011).GetString(), kCaptioned, 0)) return;
    CentreShowFront(*shareFile_, parent, true);
    shareFile_->ShowFiles(std::set<WideText>(known.begin(), known.end()));
}

void CHVWndContainer::ShowShareFileWindowForMessage(HWND parent, const ChatMessageItem& message) {
    if (closed_) return;
    CloseSlot(shareFile_);
    if (!(shareFile_ = NewWindowObject<CShareFileWnd>())) return;
    if (!CreateIn(*shareFile_, parent, L"Qumo", kCaptioned, 0)) return;
    CentreShowFront(*shareFile_, parent, true);
    shareFile_->ShowMessage(message);
}
