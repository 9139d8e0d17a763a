#include "chat/popups/emoji/CGiphyPanelUI.h"

#include <algorithm>
#include <new>

#include "chat/page/ISessionHost.h"
#include "chat/popups/CEmojiGifImageUI.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/services/ChatNoticeRecords.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

const wchar_t kGiphyFocusBackground[] = L"res='dockvideoframe_selected.png' restype='QPIMGRES' corner='5,5,5,5' ";
const wchar_t kGiphyRating[] = L"pg-13";
constexpr int kGiphyLimit = 8;

bool SameNoCase(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b) {
    return a.CompareNoCase(b.c_str()) == 0;
}

}  // namespace

// ---- the cell --------------------------------------------------------------------------

CGiphyItemUI::CGiphyItemUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager,
                           CGiphyPanelUI* panel)
    : panel_(panel), callback_(callback) {
    if (!manager) return;
    DuiLib::CDialogBuilder builder;
    if (DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", this, manager)) Add(root);
    auto find = [&](const wchar_t* name) { return manager->FindSubControlByName(this, name); };
    frame_ = find(L"win_giphy_item");
    picture_ = dynamic_cast<CEmojiGifImageUI*>(find(L"giphy"));
    mask_ = find(L"win_giphy_mask");
    loadFail_ = find(L"win_giphy_loadfail");
    loading_ = find(L"win_giphy_loading");
    waiting_ = dynamic_cast<DuiLib::CGifAnimUI*>(find(L"gif_waiting"));
}

LPVOID CGiphyItemUI::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"GiphyItemUI") == 0) return this;
    return CContainerUI::GetInterface(name);
}

DuiLib::CControlUI* CGiphyItemUI::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"EmojiGifImage") == 0) return new (std::nothrow) CEmojiGifImageUI();
    return callback_ ? callback_->CreateControl(className) : nullptr;
}

void CGiphyItemUI::Load() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    HostGiphyInfo info;
    if (!messenger || giphyId_.IsEmpty() || !messenger->GetGiphyInfo(giphyId_, info)) return;
    if (!messenger->IsGiphyDownloaded(giphyId_, 0)) {
        Download(false);
        return;
    }
    state_ = kPreviewShown;
    const Text shown = messenger->IsGiphyDownloaded(giphyId_, 1) ? info.fullPath : info.previewPath;
    if (picture_) {
        // A picture that cannot be read (a broken file) counts as failed.
        if (!picture_->LoadImage(shown, Text())) {
            state_ = kFailed;
            return;
        }
    }
    if (messenger->IsGiphyDownloaded(giphyId_, 1)) state_ = kFullShown;
    else Download(true);
}

void CGiphyItemUI::Download(bool full) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    HostGiphyInfo info;
    if (!messenger || !messenger->GetGiphyInfo(giphyId_, info)) return;
    HostGiphyRequest request;
    request.id = giphyId_;
    request.textB = sessionId_;
    request.url = full ? info.fullUrl : info.previewUrl;
    request.full = full ? 1 : 0;
    Text requestId;
    if (!messenger->DownloadGiphy(request, requestId)) return;
    requestId_ = requestId;
    // The full size downloads behind the preview already shown.
    if (full) state_ = kFullDownloading;
    else state_ = kPreviewDownloading;
}

void CGiphyItemUI::UpdateView() {
    if (!picture_ || !mask_ || !loadFail_ || !loading_ || !waiting_) return;
    const bool waitingState = state_ == kNew || state_ == kPreviewDownloading;
    const bool failed = state_ == kFailed;
    const bool shown = state_ >= kPreviewShown;
    picture_->SetVisible(shown);
    if (shown && picture_->GetFrameCount() > 1) picture_->StartAnimation();
    else if (!shown) picture_->StopAnimation();
    mask_->SetVisible(!shown);
    loadFail_->SetVisible(failed);
    loading_->SetVisible(waitingState);
    if (waitingState) waiting_->PlayGif();
    else waiting_->StopGif();
}

void CGiphyItemUI::DoEvent(DuiLib::TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > DuiLib::UIEVENT__MOUSEBEGIN && event.Type < DuiLib::UIEVENT__MOUSEEND) {
        if (GetParent()) GetParent()->DoEvent(event);
        return;
    }
    switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONUP:
        if (::PtInRect(&GetPos(), event.ptMouse)) {
            if (state_ == kFailed) {
                Download(false);
                UpdateView();
            } else if (state_ > kFailed) {
                Activate();
                if (GetManager()) GetManager()->SendNotify(this, L"click");
            }
        }
        return;
    case DuiLib::UIEVENT_SETCURSOR:
        if (state_ == kFailed) {
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
            return;
        }
        break;
    case DuiLib::UIEVENT_SETFOCUS:
        focused_ = true;
        if (frame_) frame_->SetBkImage(kGiphyFocusBackground);
        Invalidate();
        return;
    case DuiLib::UIEVENT_KILLFOCUS:
        focused_ = false;
        if (frame_) frame_->SetBkImage(L"");
        Invalidate();
        return;
    default:
        break;
    }
    CContainerUI::DoEvent(event);
}

// ---- the panel -------------------------------------------------------------------------

CGiphyPanelUI::CGiphyPanelUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager)
    : callback_(callback), picker_(dynamic_cast<CEmojiSelectWnd*>(callback)) {
    if (manager) {
        DuiLib::CDialogBuilder builder;
        if (DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager))
            Add(root);
    }
    CNotificationCenter& center = CNotificationCenter::GetInstance();
    center.Subscribe(NotifyCode::GiphyListResult, this);
    center.Subscribe(NotifyCode::GiphySearchResult, this);
    center.Subscribe(NotifyCode::GiphyDownloaded, this);
}

CGiphyPanelUI::~CGiphyPanelUI() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    ids_.clear();
    KillTimerOf(searchTimer_);
    KillTimerOf(refocusTimer_);
}

LPVOID CGiphyPanelUI::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"GiphyPanelUI") == 0) return this;
    return CVerticalLayoutUI::GetInterface(name);
}

void CGiphyPanelUI::DoInit() {
    CVerticalLayoutUI::DoInit();
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!manager) return;
    auto find = [&](const wchar_t* name) { return manager->FindSubControlByName(this, name); };
    searchBox_ = dynamic_cast<DuiLib::CRichEditUI*>(find(L"edit_giphy_searchbox"));
    cancelButton_ = dynamic_cast<DuiLib::CButtonUI*>(find(L"btn_giphy_cancelsearch"));
    grid_ = dynamic_cast<DuiLib::CContainerUI*>(find(L"layout_giphy_list"));
    errorArea_ = find(L"win_error_info");
    errorLabel_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_error_info"));
    if (searchBox_) {
        searchBox_->SetPromptText(LoadResString(2545).GetString());
        searchBox_->SetEventMask(ENM_CHANGE);
        searchBox_->OnNotify += DuiLib::MakeDelegate(this, &CGiphyPanelUI::OnSearchBoxNotify);
    }
    if (cancelButton_) {
        cancelButton_->SetFocusBorderColor(0xFFFF);
        cancelButton_->OnNotify += DuiLib::MakeDelegate(this, &CGiphyPanelUI::OnCancelNotify);
    }
    if (grid_) {
        grid_->OnSize += DuiLib::MakeDelegate(this, &CGiphyPanelUI::OnGridSize);
        grid_->OnNotify += DuiLib::MakeDelegate(this, &CGiphyPanelUI::OnGridNotify);
        if (DuiLib::CScrollBarUI* bar = grid_->GetVerticalScrollBar())
            bar->OnNotify += DuiLib::MakeDelegate(this, &CGiphyPanelUI::OnScrollBarNotify);
    }
}

bool CGiphyPanelUI::IsPickerWindow() const { return picker_ && ::IsWindow(picker_->GetHWND()); }

Cmm::CStringT<wchar_t> CGiphyPanelUI::BoxText() const {
    return searchBox_ ? Text(searchBox_->GetText().GetData()) : Text();
}

Cmm::CStringT<wchar_t> CGiphyPanelUI::SinkSessionId() const {
    Text sessionId;
    if (picker_ && picker_->sink) picker_->sink->GetSessionId(sessionId);
    return sessionId;
}

// ---- typing and searching --------------------------------------------------------------

bool CGiphyPanelUI::OnSearchBoxNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->pSender != searchBox_ || msg->sType != L"textchanged") return true;
    if (cancelButton_) cancelButton_->SetVisible(!BoxText().IsEmpty());
    SetTimerOn(searchTimer_, kSearchDelayMs, this);
    return true;
}

bool CGiphyPanelUI::OnCancelNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->pSender != cancelButton_ || msg->sType != L"click" || !searchBox_) return true;
    searchBox_->SetText(L"");
    searchBox_->SetFocus();
    return true;
}

void CGiphyPanelUI::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId && timerId == searchTimer_) {
        KillTimerOf(searchTimer_);
        Search();
    } else if (timerId && timerId == refocusTimer_) {
        KillTimerOf(refocusTimer_);
        if (searchBox_) searchBox_->SetFocus();
    }
}

void CGiphyPanelUI::Search() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!searchBox_ || !picker_ || !messenger) return;
    HostGiphyQuery query;
    query.keyword = BoxText();
    query.sessionId = SinkSessionId();
    query.limit = kGiphyLimit;
    query.offset = 0;
    query.rating = kGiphyRating;
    Text requestId;
    if (!query.keyword.IsEmpty()) {
        query.kind = 1;
        if (messenger->RequestGiphy(query, requestId)) requestId_ = requestId;
        return;
    }
    std::vector<Text> cached;
    if (messenger->GetCachedTrendingGiphy(cached) != 0) {
        query.kind = 2;
        if (messenger->RequestGiphy(query, requestId)) requestId_ = requestId;
        return;
    }
    requestId_ = Text();
    ShowResults(cached);
}

void CGiphyPanelUI::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code == NotifyCode::GiphySearchResult) {
        if (const GiphySearchResult* result = ReadRecord<NotifyCode::GiphySearchResult>(data, value))
            OnListResult(*result);
    } else if (code == NotifyCode::GiphyDownloaded) {
        if (const GiphyDownloadEvent* event = ReadRecord<NotifyCode::GiphyDownloaded>(data, value))
            OnDownloaded(*event);
    }
    // 212 carries only the host's result number, no request id: no answer
    // of it can be matched to this panel's request.
}

// Only the answer to the outstanding request, for the text still in the
// box, is shown; an answer to an older request (or when none is
// outstanding) is dropped.
void CGiphyPanelUI::OnListResult(const GiphySearchResult& result) {
    if (!IsPickerWindow() || requestId_.IsEmpty()) return;
    if (!SameNoCase(result.request, requestId_) || !SameNoCase(result.query, BoxText())) return;
    if (result.first == 0) ShowResults(result.giphyIds);
    else ShowError(result.first <= 999 ? kServiceError : kServerError);
}

void CGiphyPanelUI::ShowError(int kind) {
    const int ids[3] = {10811, 10812, 10813};
    if (errorLabel_) errorLabel_->SetText(LoadResString(ids[kind >= 0 && kind <= 2 ? kind : 0]).GetString());
    if (grid_) grid_->SetVisible(false);
    if (errorArea_) errorArea_->SetVisible(true);
}

void CGiphyPanelUI::ShowResults(const std::vector<Text>& ids) {
    if (!grid_ || !picker_ || !searchBox_ || !callback_ || !GetManager()) return;
    std::vector<Text> shown;
    for (const Text& id : ids) {
        if (shown.size() >= kMaxResults) break;
        if (id.IsEmpty() || std::any_of(shown.begin(), shown.end(), [&](const Text& s) { return s == id; })) continue;
        shown.push_back(id);
    }
    if (shown.empty()) {
        ShowError(kNoResult);
        return;
    }
    grid_->SetVisible(true);
    if (errorArea_) errorArea_->SetVisible(false);
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    for (int i = 0, n = GetCellCount(); i < n; ++i) {
        CGiphyItemUI* cell = GetCellAt(i);
        if (cell && cell->GetState() == CGiphyItemUI::kPreviewDownloading && messenger)
            messenger->CancelGiphyDownload(cell->GetRequestId());
    }
    grid_->RemoveAll();
    ids_.clear();
    laterCellsCreated_ = false;
    for (size_t i = 0; i < shown.size(); ++i) ids_[shown[i]] = i < kFirstCells ? AddCell(shown[i]) : nullptr;
}

CGiphyItemUI* CGiphyPanelUI::AddCell(const Text& giphyId) {
    auto* cell = new (std::nothrow) CGiphyItemUI(callback_, GetManager(), this);
    if (!cell) return nullptr;
    cell->OnNotify += DuiLib::MakeDelegate(this, &CGiphyPanelUI::OnGridNotify);
    if (!grid_->Add(cell)) {
        delete cell;
        return nullptr;
    }
    SizeCell(cell);
    cell->SetGiphy(giphyId, BoxText(), SinkSessionId());
    cell->SetState(CGiphyItemUI::kNew);
    cell->Load();
    cell->UpdateView();
    cell->SetVisible(true);
    return cell;
}

int CGiphyPanelUI::UsableGridWidth() const {
    if (!grid_) return 0;
    const RECT pos = grid_->GetPos();
    DuiLib::CScrollBarUI* bar = grid_->GetVerticalScrollBar();
    return CellWidthFor(pos.right - pos.left, bar ? bar->GetFixedWidth(true) : 0, grid_->GetChildPadding(true));
}

void CGiphyPanelUI::SizeCell(CGiphyItemUI* cell) {
    const int width = UsableGridWidth();
    if (width > 0) {
        // Kept in logical units: the largest that does not scale past the room.
        int logical = cell->Unscale(width);
        while (logical > 0 && cell->Scale(logical) > width) --logical;
        cell->SetFixedWidth(logical);
    }
    cell->SetFixedHeight(kCellHeight);
}

bool CGiphyPanelUI::OnGridSize(void*) {
    const int width = UsableGridWidth();
    if (width == gridWidth_) return true;
    gridWidth_ = width;
    for (int i = 0, n = GetCellCount(); i < n; ++i) {
        CGiphyItemUI* cell = GetCellAt(i);
        if (cell && cell->IsVisible()) SizeCell(cell);
    }
    return true;
}

void CGiphyPanelUI::CreateLaterCells() {
    if (laterCellsCreated_) return;
    laterCellsCreated_ = true;
    for (auto& entry : ids_)
        if (!entry.second) entry.second = AddCell(entry.first);
}

bool CGiphyPanelUI::OnScrollBarNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg && msg->sType == L"listscroll" && msg->wParam == 2) CreateLaterCells();
    return true;
}

bool CGiphyPanelUI::OnGridNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == L"click") {
        if (auto* cell = dynamic_cast<CGiphyItemUI*>(msg->pSender)) PickItem(cell);
    }
    return true;
}

int CGiphyPanelUI::GetCellCount() const { return grid_ ? grid_->GetCount() : 0; }

CGiphyItemUI* CGiphyPanelUI::GetCellAt(int index) const {
    return grid_ ? dynamic_cast<CGiphyItemUI*>(grid_->GetItemAt(index)) : nullptr;
}

void CGiphyPanelUI::OnDownloaded(const GiphyDownloadEvent& event) {
    for (int i = 0, n = GetCellCount(); i < n; ++i) {
        CGiphyItemUI* cell = GetCellAt(i);
        if (!cell || !SameNoCase(cell->GetSessionId(), event.sessionId) || !SameNoCase(cell->GetRequestId(), event.request))
            continue;
        if (event.result != 0) cell->SetState(CGiphyItemUI::kFailed);
        else cell->Load();
        cell->UpdateView();
    }
}

void CGiphyPanelUI::PickItem(CGiphyItemUI* item) {
    IPTUIChatManager* chat = GetChatUIManager();
    if (!item || !chat || !picker_) return;
    Text sessionId, threadId;
    if (picker_->sink) {
        picker_->sink->GetSessionId(sessionId);
        picker_->sink->GetTargetThreadId(threadId);
    }
    ISessionHost* host = chat->GetSessionHost(sessionId);
    if (!host) return;
    if (host->SendGif(item->GetGiphyId(), 0, threadId)) picker_->Hide();
}

void CGiphyPanelUI::OnShown() {
    if (!IsPickerWindow() || !::IsWindowVisible(picker_->GetHWND()) || !IsVisible() || !grid_) return;
    if (!ids_.empty() || GetCellCount() > 0) {
        for (int i = 0, n = GetCellCount(); i < n; ++i) {
            if (CGiphyItemUI* cell = GetCellAt(i)) {
                cell->Load();
                cell->UpdateView();
            }
        }
        return;
    }
    Search();
}

// ---- keys ------------------------------------------------------------------------------

void CGiphyPanelUI::FocusCell(int index) {
    if (CGiphyItemUI* cell = GetCellAt(index)) cell->SetFocus();
}

void CGiphyPanelUI::ScrollUpTo(CGiphyItemUI* cell, SIZE& scroll) {
    const RECT grid = grid_->GetPos();
    const RECT pos = cell->GetPos();
    if (pos.top < grid.top) scroll.cy -= grid.top - pos.top;
}

void CGiphyPanelUI::ScrollDownTo(CGiphyItemUI* cell, SIZE& scroll) {
    const RECT grid = grid_->GetPos();
    const RECT pos = cell->GetPos();
    if (grid.bottom - pos.top < Scale(kCellHeight)) scroll.cy += pos.bottom - grid.bottom;
}

bool CGiphyPanelUI::OnKeyDown(UINT key) {
    if (!grid_) return false;
    DuiLib::CPaintManagerUI* manager = GetManager();
    DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
    SIZE scroll = grid_->GetScrollPos();
    const int count = GetCellCount();
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        if (cancelButton_ && focus == cancelButton_) {
            if (searchBox_) {
                searchBox_->SetText(L"");
                searchBox_->SetFocus();
            }
            if (key == VK_SPACE) {
                grid_->SetFocus();
                SetTimerOn(refocusTimer_, kRefocusDelayMs, this);
            }
        } else if (CGiphyItemUI* cell = GetCellAt(keyboardIndex_)) {
            if (cell->IsFocused()) PickItem(cell);
        }
        return true;
    case VK_LEFT: {
        keyboardIndex_ = std::max(0, keyboardIndex_ - 1);
        FocusCell(keyboardIndex_);
        CGiphyItemUI* cell = GetCellAt(keyboardIndex_);
        if (cell && keyboardIndex_ % 2 == 1) ScrollUpTo(cell, scroll);
        break;
    }
    case VK_RIGHT: {
        if (keyboardIndex_ + 1 >= count) return true;
        ++keyboardIndex_;
        FocusCell(keyboardIndex_);
        CGiphyItemUI* cell = GetCellAt(keyboardIndex_);
        if (cell && keyboardIndex_ % 2 == 0) ScrollDownTo(cell, scroll);
        break;
    }
    case VK_UP: {
        if (firstUp_) {
            firstUp_ = 0;
            keyboardIndex_ = 0;
        } else {
            keyboardIndex_ = std::max(0, keyboardIndex_ - 2);
        }
        FocusCell(keyboardIndex_);
        if (CGiphyItemUI* cell = GetCellAt(keyboardIndex_)) ScrollUpTo(cell, scroll);
        break;
    }
    case VK_DOWN: {
        if (searchBox_ && focus == searchBox_) {
            keyboardIndex_ = 0;
            FocusCell(0);
            return true;
        }
        if (keyboardIndex_ + 2 >= count) return true;
        keyboardIndex_ += 2;
        FocusCell(keyboardIndex_);
        if (CGiphyItemUI* cell = GetCellAt(keyboardIndex_)) ScrollDownTo(cell, scroll);
        break;
    }
    default:
        return false;
    }
    grid_->SetScrollPos(scroll);
    return true;
}
