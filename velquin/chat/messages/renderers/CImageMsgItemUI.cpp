#include "chat/messages/renderers/CImageMsgItemUI.h"

#include <algorithm>

#include "chat/messages/list/MessageItemSinks.h"
#include "chat/messages/renderers/ImageSizing.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "controls/CChatImageUI.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kStringMissingFile = 11030;
const int kStringMessage = 7621;
const int kStringFailed = 20367;
const int kStringExternal = 20296;

bool FileExists(const Text& path) {
    if (path.IsEmpty()) return false;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsStillKind(int kind) { return kind == 1 || kind == 5; }

}  // namespace

CImageMsgItemUI::CImageMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                 IImageMessageItemSink* sink)
    : CMessageItemWithHeaderAndAvatar(manager, callback), sink_(sink) {
    BuildRowBody();
}

CImageMsgItemUI::~CImageMsgItemUI() {
    if (container_) container_->OnNotify -= DuiLib::MakeDelegate(this, &CImageMsgItemUI::OnContainerNotify);
    if (picture_) picture_->OnNotify -= DuiLib::MakeDelegate(this, &CImageMsgItemUI::OnImageNotify);
    if (failure_) failure_->OnEvent -= DuiLib::MakeDelegate(this, &CImageMsgItemUI::OnLoadFailEvent);
    DiscardResendPayload();
}

DuiLib::CControlUI* CImageMsgItemUI::CreateRowControl(LPCTSTR className) {
    if (wcscmp(className, L"ChatImage") == 0) return new CChatImageUI(GetHostAppAPISlot23FromUI());
    if (wcscmp(className, L"ChatImageContainer") == 0) return new CChatImageContainerUI();
    return CMessageItemWithHeaderAndAvatar::CreateRowControl(className);
}

void CImageMsgItemUI::BuildRowBody() {
    SetBodyControl(BuildLayout(239, L"xml", bodyContainer_));
    body_ = bodyControl_;
    if (!body_) return;
    static const wchar_t* const kNames[] = {L"win_chatImageContainer", L"win_imageFrame", L"win_imgmsg",
                                            L"win_waitingMask",        L"gif_waiting",    L"win_loadfail",
                                            L"ctrl_loadfail",          L"win_loading",    L"hl_download_unexisted_file",
                                            L"lb_download_unexisted_file"};
    DuiLib::CControlUI* found[10] = {};
    FindNamed(body_, kNames, found, 10);
    container_ = dynamic_cast<DuiLib::CContainerUI*>(found[0]);
    frame_ = found[1];
    picture_ = dynamic_cast<CChatImageUI*>(found[2]);
    mask_ = found[3];
    spinner_ = dynamic_cast<DuiLib::CGifAnimUI*>(found[4]);
    failure_ = found[5];
    failureIcon_ = found[6];
    loading_ = found[7];
    missingBubble_ = found[8];
    missingLabel_ = dynamic_cast<DuiLib::CLabelUI*>(found[9]);
    if (bodyContainer_ && bodyContainer_->GetCount() == 0) bodyContainer_->Add(body_);
}

void CImageMsgItemUI::DoInit() {
    if (initialised_) return;
    CMessageItemWithHeaderAndAvatar::DoInit();
    if (container_) container_->OnNotify += DuiLib::MakeDelegate(this, &CImageMsgItemUI::OnContainerNotify);
    if (picture_) picture_->OnNotify += DuiLib::MakeDelegate(this, &CImageMsgItemUI::OnImageNotify);
    if (mask_) mask_->SetVisible(false);
    if (missingBubble_) missingBubble_->SetVisible(false);
    if (failure_) failure_->OnEvent += DuiLib::MakeDelegate(this, &CImageMsgItemUI::OnLoadFailEvent);
    if (missingLabel_) missingLabel_->SetText(LoadResString(kStringMissingFile).c_str());
    RecalcHeight();
    initialised_ = true;
}

void CImageMsgItemUI::SetSessionId(const Text& id) {
    if (!id.IsEmpty()) sessionId_ = id;
}

IHostMessage* CImageMsgItemUI::FindHostMessage() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || sessionId_.IsEmpty() || messageId_.IsEmpty()) return nullptr;
    return service->GetMessage(sessionId_, messageId_);
}

bool CImageMsgItemUI::HasAllDisplayParts() const {
    return picture_ && mask_ && failure_ && loading_ && spinner_ && missingBubble_;
}

void CImageMsgItemUI::PlaySpinner(bool play) {
    if (!spinner_) return;
    if (play) spinner_->PlayGif();
    else spinner_->StopGif();
}

void CImageMsgItemUI::HideLoadingMask() {
    if (!present_) return;
    if (mask_) mask_->SetVisible(false);
    if (failure_) failure_->SetVisible(false);
    if (loading_) loading_->SetVisible(false);
    PlaySpinner(false);
}

void CImageMsgItemUI::SetProgress(int percent) { progress_ = std::max(0, std::min(100, percent)); }

void CImageMsgItemUI::SetImageData(const Text& thumbnailPath, const Text& messageId, const Text& picturePath,
                                   bool forcePresent) {
    messageId_ = messageId;
    if (!picture_ || !mask_ || !failure_ || !loading_ || !spinner_) return;
    IHostMessage* message = FindHostMessage();
    if (!message) return;
    pictureKind_ = message->GetType();
    present_ = (forcePresent || FileExists(picturePath)) ? 1 : 0;
    HideLoadingMask();
    const Text shown = present_ ? picturePath : (!thumbnailPath.IsEmpty() && displayState_ == 11 ? thumbnailPath : Text());
    if (IsStillKind(pictureKind_)) {
        // A picture that does not decode stays as the placeholder.
        if (!shown.IsEmpty() && !picture_->SetScaledImagePath(shown.c_str()) && present_) present_ = 0;
        picture_->StoreImagePath(picturePath.c_str());
        RecalcHeight();
    } else if (pictureKind_ == 6) {
        if (picture_->SetImagePath(shown.c_str()) && !IsInListViewport()) picture_->StopAnimation(false);
        else if (shown.IsEmpty() || !picture_->HasPicture()) present_ = present_ && picture_->HasPicture();
        RecalcHeight();
    }
    HideLoadingMask();
    if (present_) displayState_ = 16;
    else if (!thumbnailPath.IsEmpty()) return;
    else displayState_ = 14;
    UpdateDisplay();
}

bool CImageMsgItemUI::OnImageDownloaded(const Text& messageId, const Text& thumbnailPath, const Text& picturePath,
                                        bool forcePresent) {
    if (messageId != messageId_ || !picture_ || !mask_ || !failure_ || !loading_ || !spinner_) return false;
    IHostMessage* message = FindHostMessage();
    if (!message) return false;
    pictureKind_ = message->GetType();
    present_ = (forcePresent || FileExists(picturePath)) ? 1 : 0;
    if (IsStillKind(pictureKind_)) {
        const Text shown = present_ ? picturePath : (!thumbnailPath.IsEmpty() && displayState_ == 11 ? thumbnailPath : Text());
        if (!shown.IsEmpty() && !picture_->SetScaledImagePath(shown.c_str()) && present_) present_ = 0;
        picture_->StoreImagePath(picturePath.c_str());
    } else if (pictureKind_ == 6 && present_) {
        if (!picture_->SetImagePath(picturePath.c_str())) present_ = 0;
        else if (!IsInListViewport()) picture_->StopAnimation(false);
    }
    RecalcHeight();
    if (present_) {
        if (m_pManager) m_pManager->KillTimer(this, kFetchTimer);
        HideLoadingMask();
    }
    return true;
}

void CImageMsgItemUI::SetDisplayStateByPresence() { displayState_ = present_ ? 2 : 9; }

void CImageMsgItemUI::UpdateDisplay() {
    if (!HasAllDisplayParts()) return;
    switch (displayState_) {
    case 2:
    case 3:
        mask_->SetVisible(false);
        break;
    case 4:
        for (DuiLib::CControlUI* part : {mask_, loading_, missingBubble_, failure_}) part->SetVisible(false);
        ShowSendFailure(true);
        break;
    case 9:
        mask_->SetVisible(true);
        loading_->SetVisible(true);
        failure_->SetVisible(false);
        missingBubble_->SetVisible(false);
        PlaySpinner(true);
        break;
    case 11:
        mask_->SetVisible(true);
        failure_->SetVisible(true);
        loading_->SetVisible(false);
        missingBubble_->SetVisible(false);
        PlaySpinner(false);
        break;
    case 12:
        for (DuiLib::CControlUI* part : {mask_, failure_, loading_}) part->SetVisible(false);
        missingBubble_->SetVisible(true);
        picture_->SetVisible(false);
        if (body_) if (auto* box = dynamic_cast<DuiLib::CContainerUI*>(body_)) box->SetInset(RECT{0, 0, 0, 0});
        UpdateMissingBubble();
        PlaySpinner(false);
        RecalcHeight();
        break;
    case 14:
        picture_->SetPlaceholderSize(60, 60);
        mask_->SetVisible(true);
        loading_->SetVisible(true);
        missingBubble_->SetVisible(false);
        failure_->SetVisible(false);
        PlaySpinner(true);
        RecalcHeight();
        break;
    case 15:
        if (!IsStillKind(pictureKind_)) break;
        picture_->SetPlaceholderSize(100, 100);
        mask_->SetVisible(true);
        loading_->SetVisible(false);
        missingBubble_->SetVisible(false);
        failure_->SetVisible(true);
        PlaySpinner(false);
        RecalcHeight();
        break;
    default:
        break;
    }
    SetMaskCursor();
}

void CImageMsgItemUI::SetMaskCursor() {
    if (mask_) mask_->SetAttribute(L"cursor", displayState_ == 11 || displayState_ == 15 ? L"hand" : L"arrow");
}

// The bubble takes the sender's side colour, as text bubbles do.
void CImageMsgItemUI::UpdateMissingBubble() {
    if (!missingBubble_) return;
    CChatSessionService* service = GetChatSessionService();
    Text me;
    if (service) service->GetMyJid(me);
    const bool mine = !me.IsEmpty() && me == senderId_;
    missingBubble_->SetBkColor(mine ? 0xFFDCEBFD : 0xFFF1F1F4);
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
    auto* list = dynamic_cast<DuiLib::CControlUI*>(GetOwner());
    if (!picture_ || !list) return SIZE{0, 0};
    int reserved = imagesizing::kReservedWidth;
    if (DuiLib::CControlUI* menu = GetMenuContainer()) reserved += menu->GetFixedWidth();
    SIZE size = {0, 0};
    picture_->GetDisplaySize(size);
    const RECT at = list->GetPos();
    const int listWidth = at.right - at.left;
    if (listWidth > Scale(reserved)) size = imagesizing::FitPicture(size, listWidth, Scale(reserved), ScreenHeightLimitHere());
    const int width = Unscale(size.cx), height = Unscale(size.cy);
    if (displayState_ == 12) {
        const SIZE label = MeasureMissingLabel(Unscale(listWidth) - reserved);
        for (DuiLib::CControlUI* part : {frame_, static_cast<DuiLib::CControlUI*>(container_)}) {
            if (!part) continue;
            part->SetMinHeight(label.cy, true);
            part->SetFixedWidth(label.cx, true);
            part->SetFixedHeight(label.cy, true);
        }
    } else {
        if (frame_) {
            frame_->SetFixedWidth(width, true);
            frame_->SetFixedHeight(height, true);
        }
        if (container_) {
            container_->SetFixedWidth(std::max(width, container_->GetMinWidth()), true);
            container_->SetFixedHeight(std::max(height, container_->GetMinHeight()), true);
        }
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
        displayState_ = 9;
        UpdateDisplay();
    }
    const Text path = picture_ ? picture_->GetImagePath() : Text();
    sink_->OpenImage(sessionId_, messageId_, path, !present_);
}

bool CImageMsgItemUI::OnImageNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->pSender != picture_) return true;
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
            displayState_ = 11;
            UpdateDisplay();
        }
        if (CChatSessionService* service = GetChatSessionService()) service->CancelFileTransfer(sessionId_, messageId_, 1);
        return;
    }
    CMessageItemWithHeaderAndAvatar::DoEvent(event);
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

void CImageMsgItemUI::OnViewportVisibilityChanged(bool visible) {
    CMessageItemWithHeaderAndAvatar::OnViewportVisibilityChanged(visible);
    if (!picture_) return;
    if (visible) {
        picture_->StartAnimation();
        RequestPictureOnce();
    } else {
        picture_->StopAnimation(false);
    }
}

void CImageMsgItemUI::ShowContextMenu(int menuKind) {
    if (!picture_ || !sink_ || !sink_->PrepareContextMenu()) return;
    sink_->ShowContextMenu(sessionId_, messageId_, 3, this, picture_->GetImagePath(), menuKind, this, 0);
}

int CImageMsgItemUI::GetContextMenuItemCount(int menuKind) {
    if (!picture_ || !sink_) return 0;
    return sink_->CountContextMenuItems(sessionId_, messageId_, 3, this, picture_->GetImagePath(), menuKind);
}

bool CImageMsgItemUI::IsSendFailed() { return displayState_ == 4 || GetMessageState() == 10; }

bool CImageMsgItemUI::HasLocalFile() {
    CChatDataManager* data = GetChatDataManager();
    if (!data || data->IsFileRestricted() || data->IsPolicyMode2() || !data->IsAccountFeatureAllowed()) return false;
    if (GetE2EState() != 0) return false;
    IHostMessage* message = FindHostMessage();
    return message && !Text(message->GetLocalFilePath()).IsEmpty();
}

void CImageMsgItemUI::SetKeyboardNavigable(bool navigable) {
    CMessageItemWithHeaderAndAvatar::SetKeyboardNavigable(navigable);
    if (picture_) picture_->SetSupportTabStop(navigable);
}

void CImageMsgItemUI::HoverItem(bool bHover) {
    const bool before = IsHot();
    CMessageItemWithHeaderAndAvatar::HoverItem(bHover);
    if (before == IsHot() || !sink_) return;
    if (bHover) sink_->OnItemHoverEnter(this);
    else sink_->OnItemHoverLeave(this);
}

CMessageItemBase::Text CImageMsgItemUI::GetAccessibleText() {
    DuiLib::CLabelUI* sender = GetSenderLabel();
    DuiLib::CLabelUI* time = GetTimeLabel();
    if (!sender || !time) return Text();
    Text text = Text(sender->GetText().GetData()) + L" ";
    if (externalBadge_ && externalBadge_->IsVisible()) text += LoadResString(kStringExternal) + L" ";
    text += Text(time->GetText().GetData()) + L", " + L" Image" + L", " + GetReplyDescription() + L" ";
    accessibleText_ = text;
    return text;
}

CMessageItemBase::Text CImageMsgItemUI::GetAccessibleName() {
    Text text = GetAccessibleText();
    if (IsSendFailed()) text = LoadResString(kStringMessage) + L" " + LoadResString(kStringFailed) + L"." + text;
    return text;
}
