// Simple message dialogs, the status dialog and the simple modify dialog of
// the container, and the confirmations built on them.
#include "container/CHVWndContainer.h"
#include "container/WindowFactory.h"
#include "container/WindowSlot.h"
#include "dialogs/CSimpleMessageDialog.h"
#include "dialogs/CSimpleModifyDialog.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "chat/services/ISessionService.h"
#include "container/MessageBoxParams.h"
#include "host/IHVPTAppAPI.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "toolkit/dialogs/CJoinOptionWindow.h"
#include "utils/UIWindowUtils.h"

namespace {
constexpr DWORD kPopupDialog = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;

HWND CheckedParent(HWND parent) {
    return parent && ::IsWindow(parent) ? parent : nullptr;
}

Cmm::CStringT<wchar_t> S(int id) {
    return LoadResString(id);
}

// Centres on the main frame (on the screen without one), shows, raises.
void PlaceDialog(CQUIWindowBaseImpl& dialog, HWND mainFrame, bool topmost) {
    if (mainFrame) dialog.CenterWindowFromParent(mainFrame);
    else dialog.CenterWindow();
    dialog.ShowWindowCmd(SW_SHOW);
    if (topmost) ::SetWindowPos(dialog.GetHWND(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    ForceForegroundWindow(dialog.GetHWND(), false);
}
}  // namespace

bool CHVWndContainer::ShowSimpleDialog(const tagSimpleDlgParams& params) {
    CloseSlot(simpleDialog_);
    if (closed_) return false;
    const HWND parent = CheckedParent(params.parent);
    simpleDialog_ = new (std::nothrow) CSimpleMessageDialog(this);
    if (!simpleDialog_) return false;
    if (!simpleDialog_->Create(parent, params.caption.GetString(), kPopupDialog, WS_EX_WINDOWEDGE, 0, 0, 0, 0)) {
        CloseSlot(simpleDialog_);
        return false;
    }
    CSimpleMessageDialog& dialog = *simpleDialog_;
    dialog.SetDialogTitleText(params.caption);
    dialog.SetMessageTitle(params.title);
    dialog.SetMessageDesc(params.description);
    dialog.SetDescriptionHtml(params.descriptionHtml != 0, params.endEllipsis != 0, params.linkTarget);
    dialog.okCommand = params.firstCommand;
    dialog.cancelCommand = params.secondCommand;
    dialog.closeCommand = params.closeCommand;
    dialog.commandValue = params.commandValue;
    dialog.commandText = params.commandText;
    dialog.SetOkStyle(params.style);
    dialog.SetButtonTexts(params.secondButton, params.firstButton);
    dialog.SetIconImage(params.iconImage);
    dialog.Relayout();
    PlaceDialog(dialog, GetMainFrameHwnd(), params.topmost != 0);
    return true;
}

void CHVWndContainer::ClearSimpleDialogCloseCommand() {
    if (simpleDialog_) simpleDialog_->closeCommand = -1;
}

void CHVWndContainer::ShowStatusDialog(int kind) {
    CloseSlot(statusDialog_);
    if (closed_) return;
    statusDialog_ = new (std::nothrow) CSimpleMessageDialog(nullptr);
    if (!statusDialog_) return;
    if (!statusDialog_->Create(nullptr, S(8015).GetString(), kPopupDialog, WS_EX_WINDOWEDGE, 0, 0, 0, 0)) return;
    static const int kDescriptions[3] = {33121, 1076, 20434};
    statusDialog_->SetDialogTitleText(S(8015));
    statusDialog_->SetMessageTitle(S(33120));
    statusDialog_->SetMessageDesc(kind >= 0 && kind < 3 ? S(kDescriptions[kind]) : Cmm::CStringT<wchar_t>());
    statusDialog_->SetButtonTexts(Cmm::CStringT<wchar_t>(), S(6016));
    statusDialog_->Relayout();
    PlaceDialog(*statusDialog_, GetMainFrameHwnd(), true);
}

void CHVWndContainer::CloseStatusDialog() {
    CloseSlot(statusDialog_);
}

void CHVWndContainer::ShowSimpleModifyDialog(const Cmm::CStringT<wchar_t>& caption, HWND parent,
                                             const Cmm::CStringT<wchar_t>& titleText,
                                             const Cmm::CStringT<wchar_t>& editLabel,
                                             const Cmm::CStringT<wchar_t>& value,
                                             const Cmm::CStringT<wchar_t>& saveText,
                                             const Cmm::CStringT<wchar_t>& cancelText,
                                             const Cmm::CStringT<wchar_t>& commandText,
                                             ISimpleModifyValidator* validator, int maxChars) {
    CloseSlot(modifyDialog_);
    if (closed_) return;
    modifyDialog_ = new (std::nothrow) CSimpleModifyDialog(this, validator);
    if (!modifyDialog_) return;
    if (!modifyDialog_->Create(CheckedParent(parent), caption.GetString(), kPopupDialog, WS_EX_WINDOWEDGE, 0, 0, 0,
                               0)) {
        CloseSlot(modifyDialog_);
        return;
    }
    CSimpleModifyDialog& dialog = *modifyDialog_;
    if (!caption.IsEmpty()) dialog.SetWindowText(caption.GetString());
    dialog.SetModifyTitles(editLabel, titleText);
    dialog.SetOldText(value);
    if (maxChars > 0) dialog.SetTextLimit(maxChars);
    dialog.command = DlgCmd::ReplyMessage;
    dialog.commandValue = 0;
    dialog.reserved = 0;
    dialog.commandText = commandText;
    dialog.SetModifyButtons(saveText, cancelText, true, true);
    PlaceDialog(dialog, GetMainFrameHwnd(), false);
}

void CHVWndContainer::ShowJoinOptionWindow(const JoinOptionParams& params) {
    CloseJoinOptionWindow();
    if (closed_ || !(joinOption_ = NewWindowObject<CJoinOptionWindow>())) return;
    if (!joinOption_->Create(CheckedParent(params.parent), params.caption.GetString(), kPopupDialog, WS_EX_WINDOWEDGE,
                             0, 0, 0, 0)) {
        CloseSlot(joinOption_);
        return;
    }
    CJoinOptionWindow& window = *joinOption_;
    if (!params.caption.IsEmpty()) window.SetWindowText(params.caption.GetString());
    window.SetJoinOptionTitle(params.title);
    window.SetJoinOptionDesc(params.description);
    window.command = params.command;
    window.address = params.commandText;
    window.SetJoinOptionButtons(params.firstButton, params.secondButton);
    window.CenterWindowFromParent(CheckedParent(GetMainFrameHwnd()));
    window.ShowWindowCmd(SW_SHOW);
    if (params.topmost)
        window.SetWindowPosEx(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW, nullptr);
    ForceForegroundWindow(window.GetHWND(), false);
}

void CHVWndContainer::CloseJoinOptionWindow() {
    // Not the user's doing: the window must not take the user back to sign-in.
    if (joinOption_) joinOption_->closedBySystem = 1;
    CloseSlot(joinOption_);
}

Cmm::CStringT<wchar_t> CHVWndContainer::ShortenName(const Cmm::CStringT<wchar_t>& name) {
    if (name.GetLength() <= 32) return name;
    return name.Left(32) + L"...";
}

namespace {
tagSimpleDlgParams Confirmation(HWND parent, int title, int description, int first, int second) {
    tagSimpleDlgParams params;
    params.parent = parent;
    params.caption = S(8015);
    if (title) params.title = S(title);
    if (description) params.description = S(description);
    if (first) params.firstButton = S(first);
    if (second) params.secondButton = S(second);
    return params;
}
}  // namespace

void CHVWndContainer::ShowSimpleNoticeDialog(HWND parent, const Cmm::CStringT<wchar_t>& text) {
    tagSimpleDlgParams params = Confirmation(parent, 0, 0, 6016, 0);
    params.title = text;
    params.topmost = 1;
    ShowSimpleDialog(params);
}

void CHVWndContainer::ShowDeferredMessage(Cmm::CStringT<wchar_t> text, int index) {
    if (!GetHostAppAPI()) return;
    CMainFrameController* frame = GetMainFrameController();
    CMainFrameWindow* main = frame ? frame->GetMainFrameWindow() : nullptr;
    tagSimpleDlgParams params = Confirmation(main ? main->GetHWND() : nullptr, 33604, 0, 12027, 0);
    params.description = text;
    params.commandValue = static_cast<UINT_PTR>(index);
    params.closeCommand = index;
    params.topmost = 1;
    ShowSimpleDialog(params);
}

void CHVWndContainer::ShowTopWindowNoticeDialog() {
    ShowSimpleDialog(Confirmation(GetCurrentTopWindowHandle(), 21000, 21001, 6016, 0));
}

void CHVWndContainer::ShowMessageNoticeDialog(HWND parent) {
    ShowSimpleDialog(Confirmation(parent, 11028, 11029, 6016, 0));
}

void CHVWndContainer::ShowDlgCmd14Confirm(HWND parent, const Cmm::CStringT<wchar_t>& sessionId) {
    tagSimpleDlgParams params = Confirmation(parent, 33186, 2639, 33186, 6017);
    params.firstCommand = DlgCmd::ClearSessionHistory;
    params.commandText = sessionId;
    params.topmost = 1;
    params.style = 1;
    ShowSimpleDialog(params);
}

// The contact's name comes from the chat session service; without it
// nothing is shown.
void CHVWndContainer::ShowDlgCmd16Confirm(const Cmm::CStringT<wchar_t>& sessionId, HWND parent) {
    ISessionService* sessions = GetChatSubManager2();
    if (!sessions) return;
    const Cmm::CStringT<wchar_t> name = ShortenName(sessions->GetContactName(sessionId));
    tagSimpleDlgParams params = Confirmation(parent, 0, 0, 2609, 6017);
    params.title.Format(S(2670).GetString(), name.GetString());
    params.description.Format(S(2671).GetString(), name.GetString(), name.GetString());
    params.firstCommand = DlgCmd::FlagSession;
    params.commandText = sessionId;
    params.topmost = 1;
    params.style = 1;
    ShowSimpleDialog(params);
}

void CHVWndContainer::ShowDlgCmd18Confirm(HWND parent, const Cmm::CStringT<wchar_t>& fileId, int simple) {
    if (simple) {
        tagSimpleDlgParams params = Confirmation(parent, 11024, 11025, 11027, 6017);
        params.firstCommand = DlgCmd::LookupFile;
        params.commandText = fileId;
        params.style = 1;
        ShowSimpleDialog(params);
        return;
    }
    // A file the host knows is asked about by name, in a message box.
    void* file = GetHostFileObjectById(fileId);
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    Cmm::CStringT<wchar_t> name;
    if (file && files && files->GetFileObjectName(file, name)) {
        MessageBoxTextParams box;
        box.captionId = 8015;
        box.message.Format(S(10546).GetString(), name.GetString());
        box.description = S(10547);
        box.firstButtonId = 2609;
        box.cancelButtonId = 6017;
        box.firstCommand = DlgCmd::LookupFile;
        box.commandText = &fileId;
        box.centreOnParent = 1;
        ShowTextMessageBox(box, parent);
    }
    ReleaseHostFileObject(file);
}

// The command text carries the file id and the session, split again by
// the command at the U+0000.
void CHVWndContainer::ShowDlgCmd19Confirm(HWND parent, const Cmm::CStringT<wchar_t>& fileId,
                                          const Cmm::CStringT<wchar_t>& extra) {
    void* file = GetHostFileObjectById(fileId);
    ISessionService* sessions = GetChatSubManager2();
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (file && sessions && files) {
        tagSimpleDlgParams params = Confirmation(parent, 11024, 11025, 11027, 6017);
        int64_t count = 0;
        if (files->GetFileObjectShareCount(file, count) && count > 1)
            params.description.Format(S(11026).GetString(), sessions->GetSessionName(extra).GetString());
        params.firstCommand = DlgCmd::ShareFile;
        params.commandText = fileId + Cmm::CStringT<wchar_t>(L"", 1) + extra;
        params.style = 1;
        ShowSimpleDialog(params);
    }
    ReleaseHostFileObject(file);
}

void CHVWndContainer::ShowDlgCmd39Confirm(int count) {
    tagSimpleDlgParams params = Confirmation(nullptr, 39023, 0, 39023, 6017);
    params.description.Format(S(39022).GetString(), count);
    params.firstCommand = DlgCmd::SendPromptTexts;
    ShowSimpleDialog(params);
}

void CHVWndContainer::ShowPolicyNoticeDialog(Cmm::CStringT<wchar_t> text, DLG_CMD_CODE command) {
    CHVPTUI* ui = GetHVPTUI();
    IHVPTAppAPI* host = ui ? ui->GetHostAPI() : nullptr;
    if (!host) return;
    tagSimpleDlgParams params = Confirmation(GetCurrentTopWindowHandle(), 33604, 0, 12027, 0);
    params.description = text;
    params.descriptionHtml = 1;
    params.endEllipsis = 0;
    params.linkTarget = host->GetProductText(24);
    params.firstCommand = command;
    params.closeCommand = command;
    params.topmost = 1;
    ShowSimpleDialog(params);
}
