#include "chat/popups/emoji/CCustomEmojiPanelUI.h"

#include <algorithm>
#include <new>

#include "Cmm/CmmFileName.h"
#include "Cmm/CmmGUID.h"
#include "chat/page/ISessionHost.h"
#include "chat/popups/CEmojiGifImageUI.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"

using StickerRecord = ns_qumo_messager::StickerRecord;

namespace {

const wchar_t kStickerDeleteBackground[] = L"res='emoji_bg_delete.png' restype='QPIMGRES' corner='5,5,5,5' ";
const wchar_t kStickerHoverBackground[] = L"res='emoji_bg_hover.png' restype='QPIMGRES' corner='5,5,5,5' ";
const wchar_t kStickerFocusBackground[] = L"res='dockvideoframe_selected.png' restype='QPIMGRES' corner='5,5,5,5' ";
constexpr int kStickerScrollRoom = 60;  // pixels below a cell's top before the list scrolls down
constexpr size_t kStickerSuffixMax = 16;

// The file objects' operations the panel reads, each with the object
// released after use.
struct StickerFile {
    explicit StickerFile(const Cmm::CStringT<wchar_t>& id) : object(GetHostFileObjectById(id)) {}
    ~StickerFile() { ReleaseHostFileObject(object); }
    StickerFile(const StickerFile&) = delete;
    StickerFile& operator=(const StickerFile&) = delete;
    void* object;
};

int64_t StickerFileTime(void* object) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    int64_t time = 0;
    std::vector<std::pair<Cmm::CStringT<wchar_t>, int64_t>> shares;
    if (files && object) files->GetFileObjectTimes(object, time, shares);
    return time;
}

// The logical size that the control draws at most `pixels` wide (a size
// kept in logical units and scaled back may round up past the room there is).
int StickerLogicalNotAbove(const DuiLib::CControlUI* control, int pixels) {
    int logical = control->Unscale(pixels);
    while (logical > 0 && control->Scale(logical) > pixels) --logical;
    return logical;
}

int64_t StickerFileSize(const Cmm::CStringT<wchar_t>& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (path.IsEmpty() || !::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

// ---- the cell --------------------------------------------------------------------------

CCustomEmojiItemUI::CCustomEmojiItemUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager)
    : callback_(callback) {
    SetFixedWidth(kPictureSide);
    SetFixedHeight(kPictureSide);
    if (manager) {
        DuiLib::CDialogBuilder builder;
        if (DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", this, manager)) Add(root);
        container_ = manager->FindSubControlByName(this, L"container");
        image_ = dynamic_cast<CEmojiGifImageUI*>(manager->FindSubControlByName(this, L"img"));
        // A sticker stands 4 logical pixels inside its frame.
        if (image_) image_->SetPadding(RECT{4, 4, 4, 4});
    }
    OnNotify += DuiLib::MakeDelegate(this, &CCustomEmojiItemUI::OnSelfNotify);
}

LPVOID CCustomEmojiItemUI::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"CustomEmojiItemUI") == 0) return this;
    return CContainerUI::GetInterface(name);
}

// The picture control is the cell's own; anything else is the picker's.
DuiLib::CControlUI* CCustomEmojiItemUI::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"EmojiGifImage") == 0) return new (std::nothrow) CEmojiGifImageUI();
    return callback_ ? callback_->CreateControl(className) : nullptr;
}

void CCustomEmojiItemUI::SetPicturePath(const Text& path) {
    picturePath_ = path;
    pictureLoaded_ = 0;
}

void CCustomEmojiItemUI::SetDeleteMark(bool marked) {
    deleteMark_ = marked ? 1 : 0;
    UpdateBackground();
}

Cmm::CStringT<wchar_t> CCustomEmojiItemUI::GetBackgroundImage() const {
    if (deleteMark_) return kStickerDeleteBackground;
    if (hover_) return kStickerHoverBackground;
    if (keyboardFocus_) return kStickerFocusBackground;
    return Text();
}

void CCustomEmojiItemUI::UpdateBackground() {
    if (container_) container_->SetBkImage(GetBackgroundImage().GetString());
    Invalidate();
}

void CCustomEmojiItemUI::LoadPicture(bool scaled) {
    if (!image_) return;
    image_->LoadImage(picturePath_, Text());
    if (scaled) image_->SetImageSize(Scale(kPictureSide), Scale(kPictureSide));
}

void CCustomEmojiItemUI::DoEvent(DuiLib::TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > DuiLib::UIEVENT__MOUSEBEGIN && event.Type < DuiLib::UIEVENT__MOUSEEND) {
        if (GetParent()) GetParent()->DoEvent(event);
        else CContainerUI::DoEvent(event);
        return;
    }
    DuiLib::CPaintManagerUI* manager = GetManager();
    switch (event.Type) {
    case DuiLib::UIEVENT_MOUSEENTER:
        if (IsEnabled()) buttonState_ |= UISTATE_HOT;
        if (manager) manager->SendNotify(this, L"mouseenter");
        return;
    case DuiLib::UIEVENT_BUTTONDOWN:
    case DuiLib::UIEVENT_DBLCLICK:
        if (IsEnabled() && ::PtInRect(&GetPos(), event.ptMouse)) buttonState_ |= UISTATE_PUSHED | UISTATE_CAPTURED;
        return;
    case DuiLib::UIEVENT_BUTTONUP:
        if (buttonState_ & UISTATE_CAPTURED) {
            buttonState_ &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
            if (::PtInRect(&GetPos(), event.ptMouse) && manager) manager->SendNotify(this, L"click");
        }
        return;
    case DuiLib::UIEVENT_MOUSELEAVE:
        buttonState_ &= ~UISTATE_HOT;
        if (manager) manager->SendNotify(this, L"mouseleave");
        return;
    case DuiLib::UIEVENT_SETFOCUS:
        keyboardFocus_ = 1;
        UpdateBackground();
        return;
    case DuiLib::UIEVENT_KILLFOCUS:
        keyboardFocus_ = 0;
        UpdateBackground();
        return;
    case DuiLib::UIEVENT_TIMER:
        if (event.wParam == kHoverTimer) {
            if (manager) manager->KillTimer(this, kHoverTimer);
            if (image_ && !image_->IsAnimating()) {
                LoadPicture(false);
                if (image_->GetFrameCount() > 1) image_->StartAnimation();
                else LoadPicture(true);
            }
            return;
        }
        break;
    default:
        break;
    }
    CContainerUI::DoEvent(event);
}

bool CCustomEmojiItemUI::OnSelfNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->pSender != this) return true;
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (msg->sType == L"mouseenter") {
        hover_ = 1;
        UpdateBackground();
        if (manager) manager->SetTimer(this, kHoverTimer, kHoverDelayMs);
    } else if (msg->sType == L"mouseleave") {
        hover_ = 0;
        UpdateBackground();
        if (manager) manager->KillTimer(this, kHoverTimer);
        if (image_ && image_->IsAnimating()) {
            image_->StopAnimation();
            LoadPicture(true);
        }
    } else if (msg->sType == L"click") {
        if (owner_) owner_->OnItemClick(this);
    }
    return true;
}

void CCustomEmojiItemUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    if (owner_ && !pictureLoaded_ && !picturePath_.IsEmpty()) {
        RECT overlap = {};
        const RECT mine = GetPos();
        const RECT panel = owner_->GetPos();
        if (::IntersectRect(&overlap, &mine, &panel)) {
            pictureLoaded_ = 1;
            LoadPicture(true);
        }
    }
    CContainerUI::DoPaint(hDC, rcPaint);
}

// ---- the panel -------------------------------------------------------------------------

CCustomEmojiPanelUI::CCustomEmojiPanelUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager)
    : callback_(callback), picker_(dynamic_cast<CEmojiSelectWnd*>(callback)) {
    if (manager) {
        DuiLib::CDialogBuilder builder;
        if (DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager))
            Add(root);
    }
    CNotificationCenter& center = CNotificationCenter::GetInstance();
    center.Subscribe(NotifyCode::SignInStateChanged, this);
    center.Subscribe(NotifyCode::SignedOut, this);
}

CCustomEmojiPanelUI::~CCustomEmojiPanelUI() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (registered_) {
        if (ns_qumo_messager::IHostStickerService* stickers = GetHostStickerServiceFromUI())
            stickers->SetStickerUICallback(nullptr);
    }
    KillTimerOf(retryTimer_);
    pendingDownloads_.clear();
}

LPVOID CCustomEmojiPanelUI::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"CustomEmojiPanelUI") == 0) return this;
    return CVerticalLayoutUI::GetInterface(name);
}

void CCustomEmojiPanelUI::DoInit() {
    CVerticalLayoutUI::DoInit();
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!manager) return;
    auto find = [&](const wchar_t* name) { return manager->FindSubControlByName(this, name); };
    list_ = dynamic_cast<DuiLib::CContainerUI*>(find(L"normal"));
    addArea_ = find(L"add_emoji");
    const wchar_t* tipNames[4] = {L"lb_add_tip1", L"lb_add_tip2", L"lb_add_tip3", L"lb_add_tip4"};
    for (int i = 0; i < 4; ++i) tips_[i] = dynamic_cast<DuiLib::CLabelUI*>(find(tipNames[i]));
    addMoreArea_ = find(L"add_more_emoji");
    addMoreTip_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"tips_add_more_emoji"));
    syncingArea_ = find(L"syncing");
    syncingTip_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"tips_syncing"));
    if (tips_[0]) tips_[0]->SetText(LoadResString(10715).GetString());
    if (tips_[1]) {
        Text text;
        text.Format(LoadResString(10716).GetString(), LoadResString(10676).GetString());
        tips_[1]->SetText(text.GetString());
    }
    if (tips_[2]) tips_[2]->SetText(LoadResString(10717).GetString());
    if (tips_[3]) tips_[3]->SetText(LoadResString(10718).GetString());
    if (syncingTip_) syncingTip_->SetText(LoadResString(10711).GetString());
    if (addMoreTip_) addMoreTip_->SetText(LoadResString(10708).GetString());
    if (list_) list_->OnSize += DuiLib::MakeDelegate(this, &CCustomEmojiPanelUI::OnListSize);
    if (addArea_) addArea_->OnSize += DuiLib::MakeDelegate(this, &CCustomEmojiPanelUI::OnAddAreaSize);
    Reload();
    if (ns_qumo_messager::IHostStickerService* stickers = GetHostStickerServiceFromUI()) {
        stickers->SetStickerUICallback(this);
        registered_ = true;
    }
}

// ---- the list --------------------------------------------------------------------------

CCustomEmojiItemUI* CCustomEmojiPanelUI::NewItem() {
    return new (std::nothrow) CCustomEmojiItemUI(callback_, GetManager());
}

int CCustomEmojiPanelUI::GetItemCount() const { return list_ ? list_->GetCount() : 0; }

CCustomEmojiItemUI* CCustomEmojiPanelUI::GetCellAt(int index) const {
    return list_ ? dynamic_cast<CCustomEmojiItemUI*>(list_->GetItemAt(index)) : nullptr;
}

CCustomEmojiItemUI* CCustomEmojiPanelUI::FindItemById(const Text& id) const {
    for (int i = 0, n = GetItemCount(); i < n; ++i) {
        CCustomEmojiItemUI* item = GetCellAt(i);
        if (item && item->GetRecord().id.CompareNoCase(id.c_str()) == 0) return item;
    }
    return nullptr;
}

void CCustomEmojiPanelUI::RemoveAllItems() {
    if (list_) list_->RemoveAll();
    keyboardIndex_ = 0;
    cursorUnset_ = 1;
}

int CCustomEmojiPanelUI::UsableListWidth() const {
    if (!list_) return 0;
    const RECT pos = list_->GetPos();
    int width = pos.right - pos.left;
    DuiLib::CScrollBarUI* bar = list_->GetVerticalScrollBar();
    if (bar && bar->IsVisible()) width -= bar->GetFixedWidth(true);
    return width;
}

void CCustomEmojiPanelUI::Reload() {
    if (mode_ == kModeDelete || !list_) return;
    RemoveAllItems();
    ns_qumo_messager::IHostStickerService* stickers = GetHostStickerServiceFromUI();
    if (!stickers) return;
    std::vector<StickerRecord> records = stickers->GetStickers();
    // A kept sticker without an id can never be fetched: it gets no cell.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const StickerRecord& r) { return r.kind != 1 && r.id.IsEmpty(); }),
                  records.end());
    if (records.empty()) {
        SetMode(kModeEmpty);
        return;
    }
    // Stickers with a file object first, by its time; the others after,
    // as they came.
    struct Keyed {
        StickerRecord record;
        bool hasFile;
        int64_t time;
    };
    std::vector<Keyed> keyed;
    for (const StickerRecord& r : records) {
        StickerFile file(r.id);
        keyed.push_back({r, file.object != nullptr, file.object ? StickerFileTime(file.object) : 0});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.hasFile != b.hasFile) return a.hasFile;
        return a.hasFile && a.time < b.time;
    });
    bool anyReady = false;
    for (const Keyed& k : keyed) {
        CCustomEmojiItemUI* item = NewItem();
        if (!item) continue;
        if (!AddItem(item)) {
            delete item;
            continue;
        }
        if (FillItem(item, k.record)) anyReady = true;
    }
    if (anyReady) return;
    // Nothing to show yet: "syncing" while a picture is on its way (a
    // download or the retry), else the empty state.
    SetMode(!pendingDownloads_.empty() || retryTimer_ ? kModeSyncing : kModeEmpty);
}

bool CCustomEmojiPanelUI::AddItem(CCustomEmojiItemUI* item) {
    if (!list_ || !item || !list_->Add(item)) return false;
    const int spacing = list_->GetChildPadding(true);
    cellSide_ = std::max(0, CellSideFor(UsableListWidth(), spacing));
    if (cellSide_ > 0) {
        item->SetFixedWidth(StickerLogicalNotAbove(item, cellSide_));
        item->SetFixedHeight(StickerLogicalNotAbove(item, cellSide_));
    }
    if (list_->GetCount() > 0) SetMode(deleteFlag_ ? kModeDelete : kModeList);
    item->SetOwner(this);
    NeedParentUpdate();
    return true;
}

bool CCustomEmojiPanelUI::FillItem(CCustomEmojiItemUI* item, const StickerRecord& record) {
    bool ready = false;
    item->SetRecord(record);
    item->SetVisible(false);
    if (record.kind == 1) {
        item->SetPicturePath(record.path);
        item->SetVisible(true);
        return true;
    }
    ns_qumo_messager::IHostStickerService* stickers = GetHostStickerServiceFromUI();
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    if (!stickers) return false;
    StickerFile file(record.id);
    if (!file.object || !files) {
        if (!retryTimer_) StartRetryTimer();
        return ready;
    }
    if (files->IsFileObjectWithdrawn(file.object)) return false;
    const bool downloaded = files->GetFileObjectState(file.object) == 1;
    const bool downloading = files->IsFileObjectDownloading(file.object) != 0;
    if (!downloaded && !downloading) {
        const Text folder = GetDownloadFolder();
        if (folder.IsEmpty()) return false;
        Text target = folder + L"\\" + Cmm::CmmGUID().GetStr(false);
        const Text suffix = CleanTypeSuffix(files->GetFileObjectTypeSuffix(file.object));
        if (!suffix.IsEmpty()) target += Text(L".") + suffix;
        const Text requestId = stickers->DownloadSticker(record, target);
        if (!requestId.IsEmpty()) pendingDownloads_[requestId] = record;
        return false;
    }
    if (downloading) return false;
    const Text path = files->GetFileObjectLocalPath(file.object);
    if (!IsHostSlot23Pending(path.c_str())) {
        item->SetPicturePath(path);
        item->SetVisible(true);
        ready = true;
    }
    return ready;
}

void CCustomEmojiPanelUI::StartRetryTimer() { SetTimerOn(retryTimer_, kRetryMs, this); }

void CCustomEmojiPanelUI::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != retryTimer_ || !retryTimer_) return;
    KillTimerOf(retryTimer_);
    OnStickerListChanged();
}

Cmm::CStringT<wchar_t> CCustomEmojiPanelUI::CleanTypeSuffix(const Text& suffix) {
    const wchar_t* text = suffix.c_str();
    const size_t length = wcslen(text);
    if (length == 0 || length > kStickerSuffixMax) return Text();
    for (size_t i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'))) return Text();
    }
    return suffix;
}

Cmm::CStringT<wchar_t> CCustomEmojiPanelUI::GetDownloadFolder() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* myself = messenger ? messenger->GetMyself() : nullptr;
    const Text jid = myself ? myself->GetJid() : Text();
    Cmm::CFileName folder;
    if (jid.IsEmpty() || !folder.GetSpecialDirectory(5, true)) return Text();
    // A JID never names a folder outside the data folder.
    if (jid.Find(L'\\') || jid.Find(L'/') || jid.Find(L':') || jid == L"." || jid == L"..") return Text();
    folder.Append(jid.c_str());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    folder.Append(L"Stickers");
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return Text(folder.c_str());
}

void CCustomEmojiPanelUI::SetMode(int mode) {
    if (!list_ || !addArea_ || !addMoreArea_ || !syncingArea_) return;
    if (mode != kModeEmpty && list_->GetCount() == 0) mode = kModeEmpty;
    if (mode == kModeList) {
        for (int i = 0, n = GetItemCount(); i < n; ++i)
            if (CCustomEmojiItemUI* item = GetCellAt(i)) item->SetDeleteMark(false);
        if (picker_) picker_->UpdateDeleteButton(0);
    }
    syncingArea_->SetVisible(mode == kModeSyncing);
    list_->SetVisible(mode == kModeList || mode == kModeDelete);
    addArea_->SetVisible(mode == kModeEmpty);
    addMoreArea_->SetVisible(false);
    deleteFlag_ = mode == kModeDelete ? 1 : 0;
    mode_ = mode;
}

bool CCustomEmojiPanelUI::OnListSize(void*) {
    if (!list_) return true;
    const int width = UsableListWidth();
    if (width == listWidth_) return true;
    listWidth_ = width;
    cellSide_ = std::max(0, CellSideFor(width, list_->GetChildPadding(true)));
    for (int i = 0, n = GetItemCount(); i < n; ++i) {
        CCustomEmojiItemUI* item = GetCellAt(i);
        if (!item || cellSide_ <= 0) continue;
        item->SetFixedWidth(StickerLogicalNotAbove(item, cellSide_));
        item->SetFixedHeight(StickerLogicalNotAbove(item, cellSide_));
    }
    NeedParentUpdate();
    return true;
}

void CCustomEmojiPanelUI::SetPos(RECT rc, bool needInvalidate) {
    CVerticalLayoutUI::SetPos(rc, needInvalidate);
    if (list_ && list_->IsVisible() && UsableListWidth() != listWidth_) OnListSize(nullptr);
}

bool CCustomEmojiPanelUI::OnAddAreaSize(void*) {
    for (DuiLib::CLabelUI* tip : tips_) ApplyEllipsisTooltip(tip);
    return true;
}

// ---- actions ---------------------------------------------------------------------------

int CCustomEmojiPanelUI::MarkedCount() const {
    int marked = 0;
    for (int i = 0, n = GetItemCount(); i < n; ++i)
        if (CCustomEmojiItemUI* item = GetCellAt(i)) marked += item->IsDeleteMarked() ? 1 : 0;
    return marked;
}

void CCustomEmojiPanelUI::OnItemClick(CCustomEmojiItemUI* item) {
    if (!item) return;
    if (deleteFlag_) {
        if (!item->IsEnabled()) return;
        item->SetDeleteMark(!item->IsDeleteMarked());
        if (picker_) picker_->UpdateDeleteButton(MarkedCount());
        return;
    }
    const StickerRecord record = item->GetRecord();
    SendCustomEmoji(record);
    if (picker_) picker_->Hide();
}

void CCustomEmojiPanelUI::SendCustomEmoji(const StickerRecord& record) {
    CChatSessionService* service = GetChatSessionService();
    IPTUIChatManager* chat = GetChatUIManager();
    if (!service || !chat) return;
    Text sessionId, threadId;
    if (picker_) {
        if (!picker_->IsCustomEmojiAllowed()) return;
        if (IEmojiSelectWndSink* sink = picker_->sink) {
            sink->GetSessionId(sessionId);
            sink->GetTargetThreadId(threadId);
        }
    }
    ISessionHost* host = chat->GetSessionHost(sessionId);
    if (!host) return;
    if (record.kind == 1) host->SendFile(record.path, threadId);
    else service->SendSticker(record, sessionId, threadId);
    if (!threadId.IsEmpty()) {
        host->ReloadThreadComments(threadId);
        return;
    }
    // As after any send: the newest message in view, the compose box's
    // focus back a moment later.
    host->AdjustNewMessageDivider();
    host->FocusComposeBoxLater();
}

void CCustomEmojiPanelUI::DeleteMarked() {
    ns_qumo_messager::IHostStickerService* stickers = GetHostStickerServiceFromUI();
    if (!stickers || !list_) return;
    std::vector<CCustomEmojiItemUI*> marked;
    for (int i = 0, n = GetItemCount(); i < n; ++i)
        if (CCustomEmojiItemUI* item = GetCellAt(i)) if (item->IsDeleteMarked()) marked.push_back(item);
    for (CCustomEmojiItemUI* item : marked) {
        stickers->DeleteSticker(item->GetRecord());
        list_->Remove(item);
        NeedParentUpdate();
        if (list_->GetCount() == 0) SetMode(kModeEmpty);
    }
    keyboardIndex_ = std::min(keyboardIndex_, std::max(0, GetItemCount() - 1));
    if (picker_) picker_->UpdateDeleteButton(0);
}

bool CCustomEmojiPanelUI::UploadFiles(const std::vector<Text>& paths) {
    if (paths.size() == 1 && StickerFileSize(paths[0]) > kMaxUploadBytes) {
        CHVWndContainer::GetInstance().ShowErrorMessageWindow(LoadResString(10630), LoadResString(10714));
        return false;
    }
    ns_qumo_messager::IHostStickerService* stickers = GetHostStickerServiceFromUI();
    if (!stickers) return false;
    bool all = true;
    for (const Text& path : paths) {
        const int64_t size = StickerFileSize(path);
        if (size < 0 || size > kMaxUploadBytes) continue;
        if (stickers->UploadSticker(path) != 1) all = false;
    }
    return all;
}

// ---- visibility ------------------------------------------------------------------------

bool CCustomEmojiPanelUI::IsPickerVisibleWindow() const {
    return picker_ && ::IsWindow(picker_->GetHWND()) && ::IsWindowVisible(picker_->GetHWND());
}

void CCustomEmojiPanelUI::RunDeferredReload() {
    if (!IsPickerVisibleWindow() || !IsVisible() || !reloadPending_) return;
    reloadPending_ = 0;
    OnStickerListChanged();
}

void CCustomEmojiPanelUI::SetVisible(bool visible) {
    const bool before = IsVisible();
    CVerticalLayoutUI::SetVisible(visible);
    if (before != IsVisible()) RunDeferredReload();
}

void CCustomEmojiPanelUI::SetInternVisible(bool visible) {
    const bool before = IsVisible();
    CVerticalLayoutUI::SetInternVisible(visible);
    if (before != IsVisible()) RunDeferredReload();
}

// ---- the host's callbacks --------------------------------------------------------------

void CCustomEmojiPanelUI::OnStickerAdded(int32_t, int32_t, const StickerRecord& record) {
    if (record.kind != 1 && record.id.IsEmpty()) return;
    CCustomEmojiItemUI* item = NewItem();
    if (!item) return;
    if (!AddItem(item)) {
        delete item;
        return;
    }
    FillItem(item, record);
}

void CCustomEmojiPanelUI::OnStickerAddResult(int32_t result, int32_t, const StickerRecord& record) {
    if (result != 0 || (record.kind != 1 && record.id.IsEmpty())) return;
    if (FindItemById(record.id)) {
        CHVWndContainer::GetInstance().ShowEmojiNotification(Text(), LoadResString(10700));
        return;
    }
    OnStickerAdded(0, 0, record);
}

void CCustomEmojiPanelUI::OnStickerMessageSent(int32_t, int32_t result, const std::pair<Text, Text>& ids) {
    CChatSessionService* service = GetChatSessionService();
    if (result != 0 || !service) return;
    ChatMessageItem item;
    if (!service->GetMessageItem(ids.first, ids.second, item)) return;
    item.sessionId = ids.first;
    CNotificationCenter::GetInstance().Send(NotifyCode::MessageUpdated, reinterpret_cast<UINT_PTR>(&item), 0);
}

void CCustomEmojiPanelUI::OnStickerListChanged() {
    if (IsPickerVisibleWindow() && IsVisible()) {
        Reload();
    } else {
        reloadPending_ = 1;
    }
}

void CCustomEmojiPanelUI::OnStickerDownloaded(const Text& requestId, int32_t result) {
    const auto it = pendingDownloads_.find(requestId);
    if (it == pendingDownloads_.end()) return;
    if (result != 0) {
        // A download that failed is no longer on its way: "syncing" ends
        // when nothing else is.
        pendingDownloads_.erase(it);
        if (mode_ == kModeSyncing && pendingDownloads_.empty() && !retryTimer_) SetMode(kModeEmpty);
        return;
    }
    const StickerRecord record = it->second;
    pendingDownloads_.erase(it);
    CCustomEmojiItemUI* item = FindItemById(record.id);
    if (item && FillItem(item, record) && mode_ == kModeSyncing) SetMode(kModeList);
}

void CCustomEmojiPanelUI::OnStickerMessageUpdated(const Text& sessionId, const Text& messageId) {
    CChatSessionService* service = GetChatSessionService();
    IPTUIChatManager* chat = GetChatUIManager();
    if (!service || !chat) return;
    ChatMessageItem item;
    if (!service->GetMessageItem(sessionId, messageId, item)) return;
    ISessionHost* host = chat->GetSessionHost(sessionId);
    if (!host) return;
    host->AddMessage(item);
    // A reply lives in its thread: the thread's own view shows it.
    if (!item.isThreadReply) host->AdjustNewMessageDivider();
}

void CCustomEmojiPanelUI::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if (code == NotifyCode::SignInStateChanged) {
        if (ns_qumo_messager::IHostStickerService* stickers = GetHostStickerServiceFromUI()) {
            stickers->SetStickerUICallback(this);
            registered_ = true;
        }
    } else if (code == NotifyCode::SignedOut) {
        RemoveAllItems();
    }
}

// ---- keys ------------------------------------------------------------------------------

bool CCustomEmojiPanelUI::OnKeyDown(UINT key) {
    if (!list_) return false;
    const int count = GetItemCount();
    SIZE scroll = list_->GetScrollPos();
    const RECT listPos = list_->GetPos();
    switch (key) {
    case VK_RETURN:
    case VK_SPACE: {
        CCustomEmojiItemUI* item = GetCellAt(keyboardIndex_);
        if (item && item->HasKeyboardFocus()) OnItemClick(item);
        return true;
    }
    case VK_LEFT:
    case VK_UP: {
        int next = keyboardIndex_;
        if (key == VK_UP && cursorUnset_) {
            next = 0;
            cursorUnset_ = 0;
        } else {
            const int step = key == VK_LEFT ? 1 : kColumns;
            if (keyboardIndex_ - step < 0) return true;
            next = keyboardIndex_ - step;
        }
        CCustomEmojiItemUI* item = GetCellAt(next);
        if (!item) return true;
        keyboardIndex_ = next;
        item->SetFocus();
        const RECT pos = item->GetPos();
        if ((key == VK_UP || next % kColumns == kColumns - 1) && pos.top < listPos.top)
            scroll.cy -= listPos.top - pos.top;
        break;
    }
    case VK_RIGHT:
    case VK_DOWN: {
        const int next = keyboardIndex_ + (key == VK_RIGHT ? 1 : kColumns);
        if (next >= count) return true;
        CCustomEmojiItemUI* item = GetCellAt(next);
        if (!item) return true;
        keyboardIndex_ = next;
        cursorUnset_ = 0;
        item->SetFocus();
        const RECT pos = item->GetPos();
        if ((key == VK_DOWN || next % kColumns == 0) && listPos.bottom - pos.top < kStickerScrollRoom)
            scroll.cy += pos.bottom - listPos.bottom;
        break;
    }
    default:
        return false;
    }
    list_->SetScrollPos(scroll);
    return true;
}
