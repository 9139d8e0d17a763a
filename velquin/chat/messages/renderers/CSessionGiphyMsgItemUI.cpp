#include "chat/messages/renderers/CSessionGiphyMsgItemUI.h"

#include <algorithm>

#include "chat/messages/MessageTextRules.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/messages/renderers/ImageSizing.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatTextFormat.h"
#include "controls/CChatImageUI.h"
#include "list/CListUIEx.h"
#include "shell/ExternalOpener.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const wchar_t kExpandImage[] =
    L"res='icon_chat_extend.svg' restype='QPIMGRES' inset='0,0,4,0' halign='right' valign='center'";
const wchar_t kCollapseImage[] =
    L"res='icon_chat_contract.svg' restype='QPIMGRES' inset='0,0,4,0' halign='right' valign='center'";
const int kCollapsedExtra = 46;

// False when the file is not on disk.
bool FileSizeOf(const Text& path, uint32_t& size) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (path.IsEmpty() || !::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    size = data.nFileSizeHigh ? UINT32_MAX : data.nFileSizeLow;
    return true;
}

}  // namespace

CSessionGiphyMsgItemUI::CSessionGiphyMsgItemUI(DuiLib::CPaintManagerUI* manager,
                                               DuiLib::IDialogBuilderCallback* callback, IGiphyMessageItemSink* sink)
    : CPictureMsgItemBase(manager, callback, sink, L" Giphy Image"), sink_(sink) {
    BuildRowBody();
}

CSessionGiphyMsgItemUI::~CSessionGiphyMsgItemUI() {
    if (collapseButton_) collapseButton_->OnNotify -= DuiLib::MakeDelegate(this, &CSessionGiphyMsgItemUI::OnHeaderNotify);
    if (keywordLabel_) keywordLabel_->OnNotify -= DuiLib::MakeDelegate(this, &CSessionGiphyMsgItemUI::OnHeaderNotify);
    if (overlay_.picture) overlay_.picture->OnNotify -= DuiLib::MakeDelegate(this, &CSessionGiphyMsgItemUI::OnImageNotify);
}

void CSessionGiphyMsgItemUI::BuildRowBody() {
    BuildPictureBody(804);
    if (!body_) return;
    static const wchar_t* const kNames[] = {L"win_main",           L"win_giphy_header", L"icon_gif",
                                            L"txt_giphy_key_header", L"btn_giphy_collapse", L"win_giphy_tail",
                                            L"ctrl_giphy_logo"};
    DuiLib::CControlUI* parts[7] = {};
    FindNamed(body_, kNames, parts, 7);
    main_ = dynamic_cast<DuiLib::CContainerUI*>(parts[0]);
    giphyHeader_ = dynamic_cast<DuiLib::CContainerUI*>(parts[1]);
    gifIcon_ = parts[2];
    keywordLabel_ = parts[3];
    collapseButton_ = dynamic_cast<DuiLib::CButtonUI*>(parts[4]);
    tail_ = parts[5];
    logo_ = parts[6];
}

void CSessionGiphyMsgItemUI::DoInit() {
    if (initialised_) return;
    CPictureMsgItemBase::DoInit();
    if (keywordLabel_) {
        keywordLabel_->SetVisible(false);
        keywordLabel_->OnNotify += DuiLib::MakeDelegate(this, &CSessionGiphyMsgItemUI::OnHeaderNotify);
    }
    if (collapseButton_) {
        collapseButton_->SetText(L"Powered By GIPHY");
        collapseButton_->OnNotify += DuiLib::MakeDelegate(this, &CSessionGiphyMsgItemUI::OnHeaderNotify);
    }
    if (overlay_.picture) overlay_.picture->OnNotify += DuiLib::MakeDelegate(this, &CSessionGiphyMsgItemUI::OnImageNotify);
    if (overlay_.mask) overlay_.mask->SetVisible(false);
    RecalcHeight();
    initialised_ = true;
}

void CSessionGiphyMsgItemUI::SetGiphyData(const Text& giphyId, const Text& messageId) {
    giphyId_ = giphyId;
    messageId_ = messageId;
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    if (messageId.IsEmpty() || !overlay_.picture || !messenger || giphyId.IsEmpty()) return;
    LoadPageLink();
    LoadKeyword();
    UpdateHeaderTexts();
    HostGiphyInfo info;
    if (!messenger->GetGiphyInfo(giphyId_, info)) return;
    const bool full = messenger->IsGiphyDownloaded(giphyId_, 1) != 0;
    Text file;
    if (full) file = info.fullPath;
    else if (IsOwnMessage() && messenger->IsGiphyDownloaded(giphyId_, 0)) file = info.previewPath;
    if (!file.IsEmpty()) {
        SetGiphyState(4);
        ShowFile(file);
    } else if (RequestDownload()) {
        SetGiphyState(3);
    }
}

void CSessionGiphyMsgItemUI::ShowFile(const Text& path) {
    if (!overlay_.picture) return;
    overlay_.picture->SetImagePath(path.c_str());
    RecalcHeight();
    if (IsInListViewport()) overlay_.picture->StartAnimation();
    else overlay_.picture->StopAnimation(false);
}

void CSessionGiphyMsgItemUI::LoadPageLink() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    HostGiphyInfo info;
    if (messenger && messenger->GetGiphyInfo(giphyId_, info)) pageLink_ = info.url;
}

// The GIF record keeps no keywords here: the message's text is the keyword.
void CSessionGiphyMsgItemUI::LoadKeyword() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* message = service ? service->GetMessage(sessionId_, messageId_) : nullptr;
    if (message) keyword_ = message->GetBodyText();
}

void CSessionGiphyMsgItemUI::UpdateHeaderTexts() {
    if (keywordLabel_) {
        keywordLabel_->SetText((L"{f 1}{a}" + RawMarkupRun(keyword_) + L"{/a}{/f}").c_str());
        keywordLabel_->SetVisible(!keyword_.IsEmpty());
    }
    if (collapseButton_) collapseButton_->SetText(FormatSizeText().c_str());
}

Text CSessionGiphyMsgItemUI::FormatSizeText() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    HostGiphyInfo info;
    if (giphyId_.IsEmpty() || !messenger || !messenger->GetGiphyInfo(giphyId_, info)) return Text();
    // The messenger's record names no sizes: the size is the file's on disk,
    // and none is shown while the file is still to come.
    const bool preview = IsOwnMessage() && !messenger->IsGiphyDownloaded(giphyId_, 1);
    uint32_t size = 0;
    if (!FileSizeOf(preview ? info.previewPath : info.fullPath, size)) return Text();
    return L"(" + FormatFileSize(size) + L")";
}

bool CSessionGiphyMsgItemUI::RequestDownload() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    HostGiphyInfo info;
    if (!messenger || !messenger->GetGiphyInfo(giphyId_, info)) return false;
    HostGiphyRequest request;
    request.id = info.url;
    request.textA = keyword_;
    request.textB = sessionId_;
    request.url = info.fullUrl;
    Text id;
    if (!messenger->DownloadGiphy(request, id)) return false;
    downloadRequestId_ = id;
    return true;
}

void CSessionGiphyMsgItemUI::SetGiphyState(int state) {
    if (state == giphyState_) return;
    giphyState_ = state;
    UpdateOverlay();
}

void CSessionGiphyMsgItemUI::UpdateOverlay() {
    if (!overlay_.HasMaskParts() || giphyState_ > 8) return;
    switch (giphyState_) {
    case 0:
    case 1:
    case 3: overlay_.Show(PictureOverlay::Waiting); break;
    case 2:
    case 5: overlay_.Show(PictureOverlay::Failed); break;
    case 8:
        overlay_.Show(PictureOverlay::Hidden);
        ShowSendFailure(true);
        break;
    default: overlay_.Show(PictureOverlay::Hidden); break;
    }
    overlay_.SetRetryCursor(giphyState_ == 2 || giphyState_ == 5);
}

void CSessionGiphyMsgItemUI::OnGiphyDownloaded(const Text& sessionId, const Text& giphyId) {
    if (sessionId.CompareNoCase(sessionId_) != 0 || giphyId.CompareNoCase(giphyId_) != 0) return;
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    HostGiphyInfo info;
    if (!messenger || !messenger->GetGiphyInfo(giphyId_, info)) return;
    if (!info.fullPath.IsEmpty()) ShowFile(info.fullPath);
    UpdateHeaderTexts();
}

// Presses over the mask retry a failed GIF: the download again (5), or the
// GIF asked for again by its keyword (2).
void CSessionGiphyMsgItemUI::DoEvent(DuiLib::TEventUI& event) {
    DuiLib::CControlUI* mask = overlay_.mask;
    const bool overMask = mask && mask->IsVisible() && ::PtInRect(&mask->GetPos(), event.ptMouse);
    if (event.Type == DuiLib::UIEVENT_BUTTONDOWN && overMask) {
        if (giphyState_ == 5 && RequestDownload()) {
            SetGiphyState(3);
        } else if (giphyState_ == 2) {
            CChatSessionService* service = GetChatSessionService();
            HostGiphyQuery query;
            query.keyword = keyword_;
            query.sessionId = sessionId_;
            if (service && service->RequestGiphy(query, sendResult_)) SetGiphyState(0);
        }
    }
    CPictureMsgItemBase::DoEvent(event);
}

bool CSessionGiphyMsgItemUI::OnImageNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->pSender != overlay_.picture || !sink_) return true;
    if (msg->sType == L"click" && giphyState_ == 4) sink_->OpenGiphyLink(giphyId_, sessionId_);
    else if (msg->sType == L"contextmenu") ShowContextMenu(0);
    return true;
}

// The keyword's link opens the GIF's page through the one opener.
bool CSessionGiphyMsgItemUI::OnHeaderNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !sink_) return true;
    if (msg->sType == L"click" && msg->pSender == collapseButton_) {
        collapsed_ = collapsed_ ? 0 : 1;
        ApplyCollapsed();
        if (!collapsed_) SetEnsureVisiblePending(true);
    } else if (msg->sType == L"link" && msg->pSender == keywordLabel_ && !pageLink_.IsEmpty()) {
        OpenWebAddress(pageLink_);
    }
    return true;
}

void CSessionGiphyMsgItemUI::ApplyCollapsed() {
    // The list stops following a control: it stays where the user clicked.
    if (CListUIEx* list = GetMainList()) list->CancelNestedScroll();
    if (collapseButton_) collapseButton_->SetAttribute(L"foreimage", collapsed_ ? kExpandImage : kCollapseImage);
    if (overlay_.container) overlay_.container->SetVisible(!collapsed_);
    if (tail_) tail_->SetVisible(!collapsed_);
    RecalcHeight();
}

SIZE CSessionGiphyMsgItemUI::MeasureBody() {
    SIZE listSize = {};
    if (!GetListSize(listSize)) return SIZE{0, 0};
    const SIZE size = FitPictureToList(listSize, imagesizing::ListHeightLimit(listSize.cy));
    int width = Unscale(size.cx);
    const int height = Unscale(size.cy);
    overlay_.SetPictureSize(width, height, false);
    const int bodyHeight = (collapsed_ ? 0 : height) + kCollapsedExtra;
    if (main_ && giphyHeader_) {
        const RECT inset = giphyHeader_->GetInset();
        int headerWidth = inset.left + inset.right;
        for (int i = 0; i < giphyHeader_->GetCount(); ++i) {
            DuiLib::CControlUI* child = giphyHeader_->GetItemAt(i);
            const RECT padding = child->GetPadding();
            headerWidth += padding.left + padding.right + child->GetFixedWidth();
        }
        main_->SetMaxWidth(std::max(headerWidth, width));
        width = std::max(width, headerWidth);
    }
    return SIZE{Scale(width), Scale(bodyHeight)};
}

void CSessionGiphyMsgItemUI::SetKeyboardNavigable(bool navigable) {
    CPictureMsgItemBase::SetKeyboardNavigable(navigable);
    if (collapseButton_) collapseButton_->SetSupportTabStop(navigable);
}

// A resend the session refuses keeps the failure bar and tells nobody.
void CSessionGiphyMsgItemUI::ResendMessage() {
    CChatSessionService* service = GetChatSessionService();
    if (service && service->ResendGiphyMessage(sessionId_, messageId_)) AnnounceResend();
}
