#include "chat/messages/renderers/CImageMsgItemUI.h"

#include <algorithm>

#include "chat/messages/list/MessageItemSinks.h"
#include "chat/messages/renderers/ImageSizing.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/MessageStates.h"
#include "controls/CChatImageUI.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

namespace TxState = TransferState;

const int kStringMissingFile = 11030;

bool FileExists(const Text& path) {
    if (path.IsEmpty()) return false;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsStillKind(int kind) { return kind == 1 || kind == 5; }

}  // namespace

CImageMsgItemUI::CImageMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                 IImageMessageItemSink* sink)
    : CPictureMsgItemBase(manager, callback, sink, L" Image"), sink_(sink) {
    BuildRowBody();
}

CImageMsgItemUI::~CImageMsgItemUI() {
    if (overlay_.container) overlay_.container->OnNotify -= DuiLib::MakeDelegate(this, &CImageMsgItemUI::OnContainerNotify);
    if (overlay_.picture) overlay_.picture->OnNotify -= DuiLib::MakeDelegate(this, &CImageMsgItemUI::OnImageNotify);
    if (overlay_.failure) overlay_.failure->OnEvent -= DuiLib::MakeDelegate(this, &CImageMsgItemUI::OnLoadFailEvent);
    DiscardResendPayload();
}

void CImageMsgItemUI::BuildRowBody() {
    BuildPictureBody(239);
    if (!body_) return;
    missingBubble_ = FindNamed(body_, L"hl_download_unexisted_file");
    missingLabel_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamed(body_, L"lb_download_unexisted_file"));
}

void CImageMsgItemUI::DoInit() {
    if (initialised_) return;
    CPictureMsgItemBase::DoInit();
    if (overlay_.container) overlay_.container->OnNotify += DuiLib::MakeDelegate(this, &CImageMsgItemUI::OnContainerNotify);
    if (overlay_.picture) overlay_.picture->OnNotify += DuiLib::MakeDelegate(this, &CImageMsgItemUI::OnImageNotify);
    if (overlay_.mask) overlay_.mask->SetVisible(false);
    if (missingBubble_) missingBubble_->SetVisible(false);
    if (overlay_.failure) overlay_.failure->OnEvent += DuiLib::MakeDelegate(this, &CImageMsgItemUI::OnLoadFailEvent);
    if (missingLabel_) missingLabel_->SetText(LoadResString(kStringMissingFile).c_str());
    RecalcHeight();
    initialised_ = true;
}

IHostMessage* CImageMsgItemUI::FindHostMessage() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || sessionId_.IsEmpty() || messageId_.IsEmpty()) return nullptr;
    return service->GetMessage(sessionId_, messageId_);
}

bool CImageMsgItemUI::HasAllDisplayParts() const {
    return overlay_.picture && overlay_.HasMaskParts() && missingBubble_;
}

void CImageMsgItemUI::HideLoadingMask() {
    if (present_) overlay_.Show(PictureOverlay::Hidden);
}

void CImageMsgItemUI::SetProgress(int percent) { progress_ = std::max(0, std::min(100, percent)); }

void CImageMsgItemUI::SetImageData(const Text& thumbnailPath, const Text& messageId, const Text& picturePath,
                                   bool forcePresent) {
    messageId_ = messageId;
    if (!overlay_.picture || !overlay_.HasMaskParts()) return;
    IHostMessage* message = FindHostMessage();
    if (!message) return;
    pictureKind_ = message->GetType();
    present_ = (forcePresent || FileExists(picturePath)) ? 1 : 0;
    HideLoadingMask();
    const bool thumbnail = !thumbnailPath.IsEmpty() && displayState_ == TxState::ReceiveFailed;
    const Text shown = present_ ? picturePath : (thumbnail ? thumbnailPath : Text());
    if (IsStillKind(pictureKind_)) {
        if (!shown.IsEmpty() && !ShowStill(shown) && present_) present_ = 0;
        overlay_.picture->StoreImagePath(picturePath.c_str());
        RecalcHeight();
    } else if (pictureKind_ == 6) {
        if (overlay_.picture->SetImagePath(shown.c_str()) && !IsInListViewport()) overlay_.picture->StopAnimation(false);
        else if (shown.IsEmpty() || !overlay_.picture->HasPicture()) present_ = present_ && overlay_.picture->HasPicture();
        RecalcHeight();
    }
    HideLoadingMask();
    if (present_) displayState_ = TxState::PresentLocally;
    else if (!thumbnailPath.IsEmpty()) return;
    else displayState_ = NotShownState(FileExists(picturePath) || message->IsFileReady());
    UpdateDisplay();
}

// A picture not fetched yet waits for its fetch. One that should be there,
// on disk but not decodable or fetched and gone since, shows the failure,
// whose click fetches it again: PictureFailed for a still picture,
// ReceiveFailed for an animated one.
int CImageMsgItemUI::NotShownState(bool shouldBeThere) const {
    if (!shouldBeThere) return TxState::WaitingForPicture;
    return IsStillKind(pictureKind_) ? TxState::PictureFailed : TxState::ReceiveFailed;
}

// A still picture whose header gives its size is laid out at once and
// decoded only when it comes into view; far from the view it lets the
// decoded picture go again (OnNearViewportChanged). Others decode now.
bool CImageMsgItemUI::ShowStill(const Text& path) {
    SIZE size = {};
    if (!imagesizing::ReadPictureFileSize(path.c_str(), size)) return overlay_.picture->SetScaledImagePath(path.c_str());
    overlay_.picture->SetDeferredScaledImage(path.c_str(), size);
    return !IsInListViewport() || overlay_.picture->DecodeDeferred();
}

// A picture whose file does not decode (truncated, corrupt, too large) shows
// the failure look in the placeholder's place.
void CImageMsgItemUI::OnDecodeFailed() {
    const Text path = overlay_.picture->GetImagePath();
    overlay_.picture->SetScaledImagePath(L"");
    overlay_.picture->StoreImagePath(path.c_str());
    present_ = 0;
    displayState_ = TxState::PictureFailed;
    UpdateDisplay();
}

// A far row lets its decoded picture go; it keeps its size.
void CImageMsgItemUI::OnNearViewportChanged(bool nearView) {
    CPictureMsgItemBase::OnNearViewportChanged(nearView);
    if (!nearView && overlay_.picture && overlay_.picture->IsDeferred()) overlay_.picture->DropDecoded();
}

bool CImageMsgItemUI::OnImageDownloaded(const Text& messageId, const Text& thumbnailPath, const Text& picturePath,
                                        bool forcePresent) {
    if (messageId != messageId_ || !overlay_.picture || !overlay_.HasMaskParts()) return false;
    IHostMessage* message = FindHostMessage();
    if (!message) return false;
    pictureKind_ = message->GetType();
    present_ = (forcePresent || FileExists(picturePath)) ? 1 : 0;
    if (IsStillKind(pictureKind_)) {
        const bool thumbnail = !thumbnailPath.IsEmpty() && displayState_ == TxState::ReceiveFailed;
        const Text shown = present_ ? picturePath : (thumbnail ? thumbnailPath : Text());
        if (!shown.IsEmpty() && !ShowStill(shown) && present_) present_ = 0;
        overlay_.picture->StoreImagePath(picturePath.c_str());
    } else if (pictureKind_ == 6 && present_) {
        if (!overlay_.picture->SetImagePath(picturePath.c_str())) present_ = 0;
        else if (!IsInListViewport()) overlay_.picture->StopAnimation(false);
    }
    RecalcHeight();
    if (present_) {
        if (m_pManager) m_pManager->KillTimer(this, kFetchTimer);
        HideLoadingMask();
    }
    return true;
}

void CImageMsgItemUI::SetDisplayStateByPresence() { displayState_ = present_ ? TxState::Sending : TxState::Receiving; }

void CImageMsgItemUI::UpdateDisplay() {
    if (!HasAllDisplayParts()) return;
    switch (displayState_) {
    case TxState::Sending:
    case TxState::Sent:
        overlay_.mask->SetVisible(false);
        break;
    case TxState::SendFailed:
        overlay_.Show(PictureOverlay::Hidden);
        missingBubble_->SetVisible(false);
        ShowSendFailure(true);
        break;
    case TxState::Receiving:
    case TxState::ReceiveFailed:
        overlay_.Show(displayState_ == TxState::Receiving ? PictureOverlay::Waiting : PictureOverlay::Failed);
        missingBubble_->SetVisible(false);
        break;
    case TxState::PictureMissing:
        overlay_.Show(PictureOverlay::Hidden);
        missingBubble_->SetVisible(true);
        overlay_.picture->SetVisible(false);
        if (auto* box = dynamic_cast<DuiLib::CContainerUI*>(body_)) box->SetInset(RECT{0, 0, 0, 0});
        UpdateMissingBubble();
        RecalcHeight();
        break;
    case TxState::WaitingForPicture:
    case TxState::PictureFailed: {
        if (displayState_ == TxState::PictureFailed && !IsStillKind(pictureKind_)) break;
        const int side = displayState_ == TxState::WaitingForPicture ? 60 : 100;
        overlay_.picture->SetPlaceholderSize(side, side);
        overlay_.Show(displayState_ == TxState::WaitingForPicture ? PictureOverlay::Waiting : PictureOverlay::Failed);
        missingBubble_->SetVisible(false);
        RecalcHeight();
        break;
    }
    default:
        break;
    }
    overlay_.SetRetryCursor(displayState_ == TxState::ReceiveFailed || displayState_ == TxState::PictureFailed);
}

// The bubble takes the sender's side colour, as text bubbles do.
void CImageMsgItemUI::UpdateMissingBubble() {
    if (missingBubble_) missingBubble_->SetBkColor(IsOwnMessage() ? 0xFFDCEBFD : 0xFFF1F1F4);
}

SIZE CImageMsgItemUI::MeasureMissingLabel(int width) {
    SIZE size = {0, 0};
    if (missingLabel_ && m_pManager && m_pManager->GetPaintDC()) {
        const RECT padding = missingLabel_->GetTextPadding(true);
        size = DuiLib::CRenderEngine::NewGetTextSize(m_pManager->GetPaintDC(), m_pManager,
                                                     missingLabel_->GetText().GetData(), missingLabel_->GetFont(),
                                                     DT_WORDBREAK, std::max(1, width));
        size.cx += padding.left + padding.right;
        size.cy += padding.top + padding.bottom;
    }
    if (size.cx < 1) size.cx = 450;
    if (size.cy < 1) size.cy = 20;
    return size;
}

int CImageMsgItemUI::ScreenHeightLimitHere() {
    int height = 0;
    HWND window = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (monitor && ::GetMonitorInfoW(monitor, &info)) height = info.rcMonitor.bottom - info.rcMonitor.top;
    if (height <= 0) height = ::GetSystemMetrics(SM_CYSCREEN);
    return imagesizing::ScreenHeightLimit(height);
}

SIZE CImageMsgItemUI::MeasureBody() {
    SIZE listSize = {};
    if (!GetListSize(listSize)) return SIZE{0, 0};
    const SIZE size = FitPictureToList(listSize, ScreenHeightLimitHere());
    const int listWidth = listSize.cx;
    int reserved = imagesizing::kReservedWidth;
    if (DuiLib::CControlUI* menu = GetMenuContainer()) reserved += menu->GetFixedWidth();
    const int width = Unscale(size.cx), height = Unscale(size.cy);
    if (displayState_ == TxState::PictureMissing) {
        const SIZE label = MeasureMissingLabel(Unscale(listWidth) - reserved);
        for (DuiLib::CControlUI* part : {overlay_.frame, static_cast<DuiLib::CControlUI*>(overlay_.container)}) {
            if (!part) continue;
            part->SetMinHeight(label.cy, true);
            part->SetFixedWidth(label.cx, true);
            part->SetFixedHeight(label.cy, true);
        }
    } else {
        overlay_.SetPictureSize(width, height, true);
    }
    return SIZE{Scale(width), Scale(height + 4)};
}

void CImageMsgItemUI::OpenOrFetch() {
    if (!sink_ || IsDoubleClickTooFast()) return;
    if (!present_) {
        if (m_pManager) {
            m_pManager->KillTimer(this, kFetchTimer);
            m_pManager->SetTimer(this, kFetchTimer, kFetchTimeoutMs);
        }
        displayState_ = TxState::Receiving;
        UpdateDisplay();
    }
    const Text path = overlay_.picture ? overlay_.picture->GetImagePath() : Text();
    sink_->OpenImage(sessionId_, messageId_, path, !present_);
}

bool CImageMsgItemUI::OnImageNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->pSender != overlay_.picture) return true;
    if (msg->sType == L"click") OpenOrFetch();
    else if (msg->sType == L"contextmenu") ShowContextMenu(0);
    return true;
}

bool CImageMsgItemUI::OnContainerNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg && msg->sType == L"menu") ShowContextMenu(0);
    return true;
}

bool CImageMsgItemUI::OnLoadFailEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (event && event->Type == DuiLib::UIEVENT_BUTTONUP && sink_) OpenOrFetch();
    return true;
}

void CImageMsgItemUI::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_TIMER && event.pSender == this && event.wParam == kFetchTimer) {
        if (m_pManager) m_pManager->KillTimer(this, kFetchTimer);
        if (progress_ < 100) {
            progress_ = 0;
            displayState_ = TxState::ReceiveFailed;
            UpdateDisplay();
        }
        if (CChatSessionService* service = GetChatSessionService()) service->CancelFileTransfer(sessionId_, messageId_, 1);
        return;
    }
    CPictureMsgItemBase::DoEvent(event);
}

void CImageMsgItemUI::RequestPictureOnce() {
    if (pictureRequested_) return;
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* message = FindHostMessage();
    if (!service || !message || message->IsFileReady()) return;
    int32_t size = 0;
    HostText name;
    message->GetFileInfo(size, name);
    IHostChatSession* session = service->GetSession(sessionId_, 1);
    if (session && session->RequestPicture(message->GetMessageId(), name) != 0) pictureRequested_ = 1;
}

// A row coming into view decodes its picture (before it paints).
void CImageMsgItemUI::OnViewportVisibilityChanged(bool visible) {
    CPictureMsgItemBase::OnViewportVisibilityChanged(visible);
    if (!visible) return;
    if (overlay_.picture && overlay_.picture->IsDeferred() && !overlay_.picture->DecodeDeferred()) OnDecodeFailed();
    RequestPictureOnce();
}

bool CImageMsgItemUI::IsSendFailed() {
    return displayState_ == TxState::SendFailed || GetMessageState() == RowMessageState::OwnSendFailed;
}

bool CImageMsgItemUI::HasLocalFile() { return HasLocalHostFile(false); }

void CImageMsgItemUI::SetKeyboardNavigable(bool navigable) {
    CPictureMsgItemBase::SetKeyboardNavigable(navigable);
    if (overlay_.picture) overlay_.picture->SetSupportTabStop(navigable);
}
