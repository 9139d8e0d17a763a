// A code-snippet message row: its card, its states while the snippet is
// fetched and unpacked, and the preview filled from the snippet's files.
#include "chat/messages/snippet/CCodeSnippetMsgItemUI.h"

#include <algorithm>

#include "Cmm/CmmFileName.h"
#include "Cmm/CmmGUID.h"
#include "chat/messages/host/MessengerInterfaces.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/popups/CSourceCodeEditMgr.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageActions.h"
#include "container/CHVWndContainer.h"
#include "list/CListUIEx.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "richedit/CRTFReader.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = CMessageItemBase::Text;

constexpr UINT kSnippetLayout = 554;
constexpr int kMinRowWidth = 180;
constexpr int kStringType = 10904;
constexpr int kStringViewMore = 10906;
constexpr int kStringDownloadPrompt = 10909;
// The back end's transfer states of a file being received, and of one
// whose receiving failed.
constexpr int32_t kTransferReceiving = 10;
constexpr int32_t kTransferFailed = 11;

void ShowControl(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}

}  // namespace

CCodeSnippetMsgItemUI::CCodeSnippetMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CMessageItemWithHeaderAndAvatar(manager, callback) {
    BuildRowBody();
}

CCodeSnippetMsgItemUI::~CCodeSnippetMsgItemUI() {
    if (GetManager()) GetManager()->KillTimer(this, kDownloadTimer);
    for (DuiLib::CControlUI* control : {clickArea_, downloadPrompt_, static_cast<DuiLib::CControlUI*>(collapseButton_),
                                        static_cast<DuiLib::CControlUI*>(viewMore_),
                                        static_cast<DuiLib::CControlUI*>(editor_)})
        if (control) control->OnNotify -= DuiLib::MakeDelegate(this, &CCodeSnippetMsgItemUI::OnControlNotify);
    if (retryControl_) retryControl_->OnEvent -= DuiLib::MakeDelegate(this, &CCodeSnippetMsgItemUI::OnRetryEvent);
    if (editor_) {
        editor_->OnEvent -= DuiLib::MakeDelegate(this, &CCodeSnippetMsgItemUI::OnEditorEvent);
        if (editor_->GetMessageFilterHook() == this) editor_->SetMessageFilterHook(nullptr);
    }
}

void CCodeSnippetMsgItemUI::BuildRowBody() {
    DuiLib::CControlUI* body = BuildLayout(kSnippetLayout, L"XML", bodyContainer_);
    if (!body) return;
    if (bodyContainer_ && bodyContainer_->GetCount() == 0) bodyContainer_->Add(body);
    static const wchar_t* const kNames[] = {L"win_msg",         L"win_main",        L"win_title",
                                            L"win_text_msg_body", L"win_click_area", L"text_propmt_download",
                                            L"win_waiting",     L"gif_waiting",     L"win_loadfail",
                                            L"ctrl_loadfail",   L"lb_code_type",    L"lb_snippet_title",
                                            L"btn_hide_snipet", L"edit_msg",        L"lb_view_more"};
    DuiLib::CControlUI* found[15] = {};
    FindNamed(body, kNames, found, 15);
    snippetArea_ = found[0];
    mainArea_ = found[1];
    titleRow_ = dynamic_cast<DuiLib::CContainerUI*>(found[2]);
    body_ = found[3];
    clickArea_ = found[4];
    downloadPrompt_ = found[5];
    waitingArea_ = found[6];
    waitingAnimation_ = found[7];
    failureArea_ = found[8];
    retryControl_ = found[9];
    typeLabel_ = dynamic_cast<DuiLib::CLabelUI*>(found[10]);
    titleLabel_ = dynamic_cast<DuiLib::CLabelUI*>(found[11]);
    collapseButton_ = dynamic_cast<DuiLib::COptionUI*>(found[12]);
    editor_ = dynamic_cast<DuiLib::CRichEditUI*>(found[13]);
    viewMore_ = dynamic_cast<DuiLib::CLabelUI*>(found[14]);
    for (DuiLib::CControlUI* control : {clickArea_, downloadPrompt_, static_cast<DuiLib::CControlUI*>(collapseButton_),
                                        static_cast<DuiLib::CControlUI*>(viewMore_),
                                        static_cast<DuiLib::CControlUI*>(editor_)})
        if (control) control->OnNotify += DuiLib::MakeDelegate(this, &CCodeSnippetMsgItemUI::OnControlNotify);
    if (retryControl_) retryControl_->OnEvent += DuiLib::MakeDelegate(this, &CCodeSnippetMsgItemUI::OnRetryEvent);
    if (editor_) {
        editor_->SetAutoURLDetect(false);
        editor_->OnEvent += DuiLib::MakeDelegate(this, &CCodeSnippetMsgItemUI::OnEditorEvent);
        editor_->SetMessageFilterHook(this);
    }
}

void CCodeSnippetMsgItemUI::DoInit() {
    const bool first = !IsRowInitialised();
    SetMinWidth(kMinRowWidth);
    CMessageItemWithHeaderAndAvatar::DoInit();
    if (!first) return;
    MarkRowInitialised();
    if (downloadPrompt_) {
        downloadPrompt_->SetText(LoadResString(kStringDownloadPrompt).c_str());
        CChatDataManager* data = GetChatDataManager();
        if (CSourceCodeEditMgr::LoadEditorLibrary() || !data || !data->IsMessengerFeatureC())
            downloadPrompt_->SetVisible(false);
    }
    RecalcHeight();
}

void CCodeSnippetMsgItemUI::SetSenderId(const Text& id) {
    senderId_ = id;
    CMessageItemWithHeaderAndAvatar::SetSenderId(id);
}

IHostMessage* CCodeSnippetMsgItemUI::FindHostMessage() const {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger || sessionId_.IsEmpty() || messageId_.IsEmpty()) return nullptr;
    IHostChatSession* session = messenger->FindSession(sessionId_);
    return session ? session->GetMessageById(messageId_) : nullptr;
}

bool CCodeSnippetMsgItemUI::IsUndeliveredOwnMessage() const {
    IHostMessage* message = FindHostMessage();
    if (!message) return false;
    Text me;
    if (CChatSessionService* service = GetChatSessionService()) service->GetMyJid(me);
    return !me.IsEmpty() && me == Text(message->GetSenderJid()) && IsBackendMessageUndelivered(message);
}

void CCodeSnippetMsgItemUI::LoadSnippet(bool startDownload, int state) {
    state_ = state;
    IHostMessage* message = FindHostMessage();
    if (!message) return;
    if (IsUndeliveredOwnMessage() || state == kSnippetSendFailed) {
        state_ = kSnippetSendFailed;
        ShowSendFailure(true);
    }
    Text archivePath;
    TakeFileNames(message, archivePath);
    int32_t transfer[5] = {0, 0, 0, 0, 0};
    const bool known = message->GetTransferRecord(transfer) != 0;
    const bool downloading = known && transfer[0] == kTransferReceiving;
    // A download that ended without the archive has nothing more to wait for.
    bool failed = state == kSnippetLoadFailed || (known && transfer[0] == kTransferFailed && !startDownload);
    if (!archivePath.IsEmpty() && Cmm::CFileName(archivePath).IsExists()) {
        if (!IsUnpacked(basePath_, codeExtension_)) {
            const int slash = basePath_.ReverseFind(L'\\');
            UnpackArchive(slash < 0 ? Text() : basePath_.Left(slash), archivePath, basePath_, codeExtension_);
        }
        if (ShowUnpacked()) return;
        // An archive that does not unpack fails unless a download is on
        // its way or asked for now (a retry fetches it again).
        if (!downloading && !startDownload) failed = true;
    }
    if (failed) state_ = kSnippetLoadFailed;
    ShowWaitingOrFailed(failed);
    if (startDownload && !failed && !downloading) RequestDownload();
    if (state_ == kSnippetLoadFailed) KillDownloadTimer();
}

void CCodeSnippetMsgItemUI::TakeFileNames(IHostMessage* message, Text& archivePath) {
    int32_t size = 0;
    HostText name;
    message->GetFileInfo(size, name);
    SplitArchiveName(Text(name), baseName_, codeExtension_);
    archivePath = Text(message->GetLocalFilePath());
    const int slash = archivePath.ReverseFind(L'\\');
    const Text folder = slash < 0 ? Text() : archivePath.Left(slash);
    if (!folder.IsEmpty() && !baseName_.IsEmpty()) basePath_ = folder + L"\\" + baseName_;
}

bool CCodeSnippetMsgItemUI::ShowUnpacked() {
    if (!IsUnpacked(basePath_, codeExtension_)) return false;
    if (state_ == kSnippetLoadFailed) state_ = kSnippetNormal;
    ShowControl(waitingArea_, false);
    SetAnimation(false);
    ShowControl(failureArea_, false);
    ShowControl(snippetArea_, true);
    FillFromFiles(basePath_ + L"._rtf", baseName_, basePath_ + L"._properties");
    shown_ = true;
    RecalcHeight();
    KillDownloadTimer();
    return true;
}

void CCodeSnippetMsgItemUI::ShowWaitingOrFailed(bool failed) {
    shown_ = false;
    ShowControl(failureArea_, failed);
    ShowControl(waitingArea_, !failed);
    SetAnimation(!failed);
    ShowControl(snippetArea_, false);
    RecalcHeight();
}

void CCodeSnippetMsgItemUI::RequestDownload() {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    const int slash = basePath_.ReverseFind(L'\\');
    Text folder = slash < 0 ? Text() : basePath_.Left(slash);
    if (folder.IsEmpty()) {
        if (CChatDataManager* data = GetChatDataManager()) folder = data->MakeCodeSnippetTempFolder();
    }
    if (!folder.IsEmpty()) ::CreateDirectoryW(folder.c_str(), nullptr);
    const Text target = folder.IsEmpty() ? Text() : folder + L"\\" + Cmm::CmmGUID().GetStr();
    if (!target.IsEmpty() && service->DownloadFileTo(sessionId_, messageId_, target)) {
        if (GetManager()) GetManager()->SetTimer(this, kDownloadTimer, kDownloadTimeoutMs);
        return;
    }
    LoadSnippet(false, kSnippetLoadFailed);
}

void CCodeSnippetMsgItemUI::KillDownloadTimer() {
    if (GetManager()) GetManager()->KillTimer(this, kDownloadTimer);
}

void CCodeSnippetMsgItemUI::SetAnimation(bool play) {
    if (auto* gif = dynamic_cast<DuiLib::CGifAnimUI*>(waitingAnimation_)) {
        if (play) gif->PlayGif();
        else gif->StopGif();
    }
}

void CCodeSnippetMsgItemUI::FillFromFiles(const Text& rtfPath, const Text& baseName, const Text& propertiesPath) {
    if (!editor_) return;
    StreamInFile(rtfPath.c_str(), editor_, kPreviewLines);
    ReadSnippetMetadata(metadata_, propertiesPath);
    if (typeLabel_) {
        Text type;
        type.Format(LoadResString(kStringType).c_str(), metadata_.type.c_str());
        typeLabel_->SetText(type.c_str());
    }
    if (titleLabel_) titleLabel_->SetText(baseName.c_str());
    UpdateViewMore();
    UpdateWidths();
}

void CCodeSnippetMsgItemUI::UpdateViewMore() {
    if (!viewMore_ || !editor_) return;
    const int shownLines = std::max(editor_->GetLineCount(), 0);
    const int64_t total = metadata_.totalLines;
    const bool atLimit = editor_->GetLimitText() > 0 && editor_->GetTextLength() >= editor_->GetLimitText();
    const bool more = (total > kPreviewLines && total > shownLines) || atLimit;
    viewMore_->SetVisible(more);
    if (!more) return;
    Text text;
    text.Format(LoadResString(kStringViewMore).c_str(), static_cast<int>(std::max<int64_t>(total - shownLines, 0)));
    viewMore_->SetText(text.c_str());
}

// The card is as wide as the code it shows, within its maximum.
void CCodeSnippetMsgItemUI::UpdateWidths() {
    if (!editor_) return;
    const SIZE content = GetRichEditNaturalSize(editor_, 9999);
    auto sides = [](const RECT& r) { return r.left + r.right; };
    if (clickArea_ && viewMore_) {
        auto* area = dynamic_cast<DuiLib::CContainerUI*>(clickArea_);
        const int inner = std::max<int>(content.cx + sides(editor_->GetInset(true)) + sides(editor_->GetPadding(true)),
                                        viewMore_->GetFixedWidth(true) + sides(viewMore_->GetPadding(true)));
        const int width = (area ? sides(area->GetInset(true)) : 0) + inner;
        clickArea_->SetMaxWidth(std::max(clickArea_->GetMinWidth(true), width), false);
    }
    auto* main = dynamic_cast<DuiLib::CContainerUI*>(mainArea_);
    if (main && titleRow_) {
        int title = sides(titleRow_->GetInset(true)) + sides(main->GetInset(true));
        for (int i = 0; i < titleRow_->GetCount(); ++i) {
            DuiLib::CControlUI* child = titleRow_->GetItemAt(i);
            const int fixed = child->GetFixedWidth(true);
            title += sides(child->GetPadding(true)) + (fixed > 0 ? fixed : child->GetMaxWidth(true));
        }
        const int area = clickArea_ ? clickArea_->GetMaxWidth(true) + sides(main->GetInset(true)) : 0;
        main->SetMaxWidth(std::max(std::min(title, 9999), area), false);
    }
}

SIZE CCodeSnippetMsgItemUI::MeasureBody() {
    auto* area = dynamic_cast<DuiLib::CContainerUI*>(snippetArea_);
    if (!area) return SIZE{0, 0};
    const RECT inset = area->GetInset(true);
    int height = 0;
    if (snippetArea_->IsVisible()) {
        height = inset.top + inset.bottom;
        if (auto* main = dynamic_cast<DuiLib::CContainerUI*>(mainArea_)) {
            const RECT mainInset = main->GetInset(true);
            height += mainInset.top + mainInset.bottom;
        }
        if (titleRow_ && titleRow_->IsVisible()) height += titleRow_->GetFixedHeight(true);
        if (body_ && body_->IsVisible() && editor_) {
            const RECT editInset = editor_->GetInset(true);
            const RECT pos = editor_->GetPos();
            int width = pos.right - pos.left - editInset.left - editInset.right;
            if (width <= 0) width = 9999;
            int editHeight = GetRichEditNaturalSize(editor_, width).cy + editInset.top + editInset.bottom;
            editHeight = std::max(editHeight, editor_->GetMinHeight(true));
            editor_->SetFixedHeight(editHeight, false);
            const RECT editPadding = editor_->GetPadding(true);
            height += editHeight + editPadding.top + editPadding.bottom;
            if (viewMore_ && viewMore_->IsVisible()) height += viewMore_->GetFixedHeight(true);
            if (auto* click = dynamic_cast<DuiLib::CContainerUI*>(clickArea_)) {
                const RECT clickInset = click->GetInset(true);
                height += clickInset.top + clickInset.bottom;
            }
            if (downloadPrompt_ && downloadPrompt_->IsVisible()) {
                const RECT padding = downloadPrompt_->GetPadding(true);
                height += padding.top + padding.bottom + downloadPrompt_->GetFixedHeight(true);
            }
        }
    }
    if (waitingArea_ && waitingArea_->IsVisible()) height += waitingArea_->GetFixedHeight(true);
    if (failureArea_ && failureArea_->IsVisible()) height += failureArea_->GetFixedHeight(true);
    return SIZE{0, height};
}
