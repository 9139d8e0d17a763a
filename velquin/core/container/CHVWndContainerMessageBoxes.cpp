// Message boxes of the container: three general ways to fill one, and the
// fixed boxes built on them. One box at a time.
#include "container/CHVWndContainer.h"
#include "container/WindowSlot.h"
#include "custom/CustomizationHooks.h"
#include "notify/CMessageDlgEx.h"
#include "ptui/DialogCommands.h"
#include "ptui/MeetingEndReasons.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {
constexpr DWORD kPopupDialog = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
constexpr DLG_CMD_CODE kExit = DlgCmd::ExitNoticeClosed;
constexpr DLG_CMD_CODE kClose = DlgCmd::CloseNoticeClosed;

Cmm::CStringT<wchar_t> S(int id) {
    return LoadResString(id);
}

Cmm::CStringT<wchar_t> FormatId(int id, int value) {
    Cmm::CStringT<wchar_t> text;
    text.Format(S(id).GetString(), value);
    return text;
}

// A text box with the given message, first button, commands and icon.
MessageBoxTextParams TextBox(int caption, const Cmm::CStringT<wchar_t>& message, int first, int command, int icon) {
    MessageBoxTextParams params;
    params.captionId = caption;
    params.firstButtonId = first;
    params.firstCommand = command;
    params.cancelCommand = command;
    params.topmost = 1;
    params.iconKind = icon;
    params.message = message;
    return params;
}
}  // namespace

CMessageDlgEx* CHVWndContainer::NewMessageBox() {
    CloseSlot(messageBox_);
    if (closed_) return nullptr;
    messageBox_ = new (std::nothrow) CMessageDlgEx(this);
    return messageBox_;
}

// Creates the box's window, applies its settings and shows it.
void CHVWndContainer::PlaceMessageBox(HWND parent, bool centreOnParent, int topmost) {
    CMessageDlgEx* box = messageBox_;
    parent = parent && ::IsWindow(parent) ? parent : nullptr;
    if (!box->Create(parent, S(8015).GetString(), kPopupDialog, WS_EX_WINDOWEDGE, 0, 0, 0, 0)) return;
    box->InitControls();
    const HWND mainFrame = GetMainFrameHwnd();
    if (centreOnParent && parent) box->CenterWindow(parent);
    else if (mainFrame) box->CenterWindowFromParent(mainFrame);
    else box->CenterWindow();
    box->ShowWindowCmd(SW_SHOW);
    if (topmost) ::SetWindowPos(box->GetHWND(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    ForceForegroundWindow(box->GetHWND(), false);
}

void CHVWndContainer::ShowMessageBox(HWND parent, int captionId, int messageId, int firstButtonId,
                                     int cancelButtonId, int firstCommand, int cancelCommand, UINT_PTR value,
                                     int topmost, int countdownSeconds) {
    CMessageDlgEx* box = NewMessageBox();
    if (!box) return;
    box->captionId = captionId;
    box->iconKind = 0;
    box->SetTitleId(messageId);
    box->firstButtonId = firstButtonId;
    box->cancelButtonId = cancelButtonId;
    box->firstCommand = firstCommand;
    box->cancelCommand = cancelCommand;
    box->number = value;
    box->countdown = countdownSeconds;
    PlaceMessageBox(parent, false, topmost);
}

void CHVWndContainer::ShowTextMessageBox(const MessageBoxTextParams& params, HWND parent) {
    CMessageDlgEx* box = NewMessageBox();
    if (!box) return;
    box->captionId = params.captionId;
    box->iconKind = params.iconKind;
    box->SetTitleText(params.message);
    box->SetDescriptionText(params.description);
    box->firstButtonId = params.firstButtonId;
    box->cancelButtonId = params.cancelButtonId;
    box->firstCommand = params.firstCommand;
    box->cancelCommand = params.cancelCommand;
    box->number = params.commandValue;
    if (params.commandText) box->text = *params.commandText;
    box->countdown = params.countdownSeconds;
    PlaceMessageBox(parent, params.centreOnParent != 0, params.topmost);
}

void CHVWndContainer::ShowHtmlMessageBox(const MessageBoxHtmlParams& params) {
    CMessageDlgEx* box = NewMessageBox();
    if (!box) return;
    box->captionId = params.captionId;
    box->iconKind = params.iconKind;
    box->SetTitleText(params.message);
    box->SetDescriptionText(params.description);
    box->titleMarkup = box->descriptionMarkup = true;
    box->linkAddress = params.linkAddress ? params.linkAddress : L"";
    box->firstButtonId = params.firstButtonId;
    box->cancelButtonId = params.cancelButtonId;
    box->firstCommand = params.firstCommand;
    box->cancelCommand = params.cancelCommand;
    box->number = params.commandValue;
    box->text = params.commandText;
    PlaceMessageBox(params.parent, false, params.topmost);
}

void CHVWndContainer::ShowMessageBox1008(HWND parent) {
    ShowMessageBox(parent, 8015, 1008, 6016, 0, -1, -1, 0, 0, 0);
}

void CHVWndContainer::ShowMessageBoxById(HWND parent, int messageId, UINT_PTR value) {
    ShowMessageBox(parent, 8015, messageId, 6016, 0, -1, -1, value, 1, 0);
}

void CHVWndContainer::ShowExitMessage1006(int number) {
    ShowTextMessageBox(TextBox(5009, FormatId(1006, number), 6013, kExit, 1), nullptr);
}

void CHVWndContainer::ShowExitMessage2027() {
    ShowTextMessageBox(TextBox(5009, S(2027), 6013, kExit, 1), nullptr);
}

void CHVWndContainer::ShowExitErrorMessage(int code) {
    MessageBoxTextParams params = TextBox(5009, Cmm::CStringT<wchar_t>(), 6013, kExit, 1);
    if (code == 5003 || code == 5004 || code == 100006000 || code == 1006007000) {
        params.message = S(5266);
        params.description = S(5267) + L" ( " + FormatId(5147, code) + L" )";
    } else {
        params.message = FormatId(1009, code);
    }
    RunHook(Hooks::MessageDialogText, this, code, &params.message);
    ShowTextMessageBox(params, nullptr);
}

void CHVWndContainer::ShowExitMessage160(int code) {
    if (code == 0) return ShowMessageBox(nullptr, 5009, 1008, 6013, 0, kExit, kExit, 0, 1, 0);
    ShowTextMessageBox(TextBox(5009, FormatId(160, code), 6013, kExit, 1), nullptr);
}

void CHVWndContainer::ShowExitMessage1012() {
    ShowMessageBox(nullptr, 5009, 1012, 6013, 0, kExit, kExit, 0, 1, 0);
}

void CHVWndContainer::ShowMessageBox2940() {
    CMessageDlgEx* box = NewMessageBox();
    if (!box) return;
    box->captionId = 8015;
    box->iconKind = 0;
    box->SetTitleId(2940);
    box->SetDescriptionId(2941);
    box->firstButtonId = 2942;
    box->cancelButtonId = 6020;
    box->firstCommand = DlgCmd::SignOut;
    box->cancelCommand = DlgCmd::SecondNoticeChoice;
    PlaceMessageBox(nullptr, false, 1);
}

void CHVWndContainer::ShowExitMessageWithLink(const Cmm::CStringT<wchar_t>& address) {
    MessageBoxHtmlParams params;
    params.captionId = 5009;
    params.message = S(1060);
    params.description = S(0);
    const bool withAddress = !address.IsEmpty();
    // Without an address only the cancel button (6013) shows.
    params.firstButtonId = withAddress ? 61030 : 0;
    params.cancelButtonId = 6013;
    params.firstCommand = withAddress ? DlgCmd::OpenLinkAndExit : kExit;
    params.cancelCommand = kExit;
    params.topmost = 1;
    params.iconKind = 1;
    params.commandText = address;
    const Cmm::CStringT<wchar_t> linkText = S(33038);
    params.linkAddress = linkText.GetString();
    ShowHtmlMessageBox(params);
}

void CHVWndContainer::ShowExitMessageByType(int type) {
    int caption = 5011, message = 2739;
    switch (type) {
    case MeetingEndReason::MeetingLocked: caption = 5021, message = 2742; break;
    case MeetingEndReason::Message2743: caption = 5009, message = 2743; break;
    case MeetingEndReason::Message2892: caption = 5009, message = 2892; break;
    case MeetingEndReason::Message2748: caption = 5009, message = 2748; break;
    default: break;
    }
    ShowMessageBox(nullptr, caption, message, 6029, 0, kExit, kExit, 0, 1, 0);
}

void CHVWndContainer::ShowExitNoticeUnlessFeedbackOpen(void* parent) {
    if (IsFeedbackOrBadExperienceVisible()) return;
    ShowMessageBox(static_cast<HWND>(parent), 5009, 1016, 6016, 0, kClose, kClose, 0, 1, 6);
}

void CHVWndContainer::ShowMessageBox2021(HWND parent, int number) {
    MessageBoxTextParams params = TextBox(8015, FormatId(2021, number), 6016, -1, 1);
    ShowTextMessageBox(params, parent);
}

void CHVWndContainer::ShowMessageBox1032(HWND parent, int number) {
    MessageBoxTextParams params = TextBox(8015, FormatId(1032, number), 6016, -1, 1);
    ShowTextMessageBox(params, parent);
}

void CHVWndContainer::ShowDlgCmd12Prompt(const Cmm::CStringT<wchar_t>& link, const Cmm::CStringT<wchar_t>& text,
                                         HWND parent, int64_t meetingNumber) {
    MessageBoxHtmlParams params;
    params.parent = parent;
    params.captionId = 20160;
    params.description = text;
    params.firstButtonId = 6014;
    params.cancelButtonId = 6015;
    params.firstCommand = DlgCmd::AcceptMeetingNumber;
    params.commandText.Format(L"%lld", static_cast<long long>(meetingNumber));
    params.linkAddress = link.GetString();
    ShowHtmlMessageBox(params);
}

void CHVWndContainer::ShowMeetingProcessMessage(void* parent, int32_t flag, Cmm::CStringT<wchar_t> text) {
    (void)text;
    MessageBoxHtmlParams params;
    params.parent = static_cast<HWND>(parent);
    params.message = Cmm::CStringT<wchar_t>(L"{f 0}") + S(5436) + L"{/f}";
    params.description = S(flag ? 5438 : 5437);
    params.firstButtonId = 0;
    params.cancelButtonId = 6029;
    params.firstCommand = kExit;
    params.cancelCommand = kExit;
    params.topmost = 1;
    ShowHtmlMessageBox(params);
}

void CHVWndContainer::ShowMessageBox39002() {
    MessageBoxTextParams params = TextBox(8015, S(39002), 6016, -1, 1);
    params.description = S(39003);
    params.topmost = 0;
    ShowTextMessageBox(params, nullptr);
}

void CHVWndContainer::ShowDlgCmd24Prompt(const Cmm::CStringT<wchar_t>& fifthText, bool policyOn) {
    MessageBoxTextParams params = TextBox(8015, S(33070), policyOn ? 33127 : 33128,
                                         policyOn ? DlgCmd::DeclineHostTexts : DlgCmd::ApplyHostTexts, 1);
    params.cancelCommand = policyOn ? -1 : DlgCmd::DeclineHostTexts;
    params.cancelButtonId = policyOn ? 0 : 33127;
    if (policyOn) params.description = S(33071);
    else params.description.Format(S(33129).GetString(), fifthText.GetString());
    params.centreOnParent = 1;
    ShowTextMessageBox(params, nullptr);
}

