#include "chat/popups/emoji/CUnicodeEmojiPanelUI.h"

#include "CProgressUI.h"
#include "CRichEditUI.h"
#include "chat/popups/CEmojiGifImageUI.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/popups/emoji/CUnicodeEmojiCategoryContainerUI.h"
#include "chat/popups/emoji/CUnicodeEmojiCategoryTitleUI.h"
#include "chat/popups/emoji/CUnicodeEmojiItemUI.h"
#include "chat/popups/emoji/CUnicodeEmojiSkintoneSelectWindow.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/ChatPayloads.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

struct EmojiCategoryRow {
    const wchar_t* label;
    const wchar_t* option;
    int text;
};

// The categories as the emoji set labels them, their options and texts.
const EmojiCategoryRow kEmojiCategories[CUnicodeEmojiPanelUI::kCategoryCount] = {
    {L"Frequently used", L"opt_emojis_frequently", 33300}, {L"Smileys & People", L"opt_emojis_people", 33301},
    {L"Animals & Nature", L"opt_emojis_nature", 33302},    {L"Food & Drink", L"opt_emojis_food", 33303},
    {L"Activity", L"opt_emojis_activity", 33304},          {L"Travel & Places", L"opt_emojis_travel", 33305},
    {L"Objects", L"opt_emojis_objects", 33306},            {L"Symbols", L"opt_emojis_symbols", 33307},
    {L"Flags", L"opt_emojis_flags", 33308},
};

constexpr DWORD kTipColour = 0xFF232333;
constexpr DWORD kFailedTipColour = 0xFFE02828;
constexpr DWORD kCancelFocusColour = 0xFFFF;
const wchar_t kSearchTitle[] = L"Search Results";

WideText FormatPercent(int id, int percent) {
    WideText text;
    text.Format(LoadResString(id).GetString(), percent);
    return text;
}

}  // namespace

const wchar_t* CUnicodeEmojiPanelUI::CategoryLabel(int index) {
    return index >= 0 && index < kCategoryCount ? kEmojiCategories[index].label : L"";
}

int CUnicodeEmojiPanelUI::CategoryStringId(const WideText& label) {
    for (const EmojiCategoryRow& row : kEmojiCategories)
        if (label == row.label) return row.text;
    return 0;
}

CUnicodeEmojiPanelUI::CUnicodeEmojiPanelUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager)
    : callback_(callback), picker_(dynamic_cast<CEmojiSelectWnd*>(callback)) {
    DuiLib::CDialogBuilder builder;
    builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager, this);
}

CUnicodeEmojiPanelUI::~CUnicodeEmojiPanelUI() {
    if (subscribed_) CNotificationCenter::GetInstance().Unsubscribe(this);
    for (DuiLib::CControlUI* button : {downloadStart_, downloadCancel_, downloadRetry_})
        if (button) button->OnEvent.Clear();
    if (mainList_) mainList_->OnNotify.Clear();
    if (skinToneWindow_ && skinToneWindow_->GetHWND() && ::IsWindow(skinToneWindow_->GetHWND()))
        ::DestroyWindow(skinToneWindow_->GetHWND());
    skinToneWindow_.reset();
    Cmm::KillThreadTimer(loadTimer_);
    Cmm::KillThreadTimer(refocusTimer_);
}

LPVOID CUnicodeEmojiPanelUI::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"UnicodeEmojiPanelUI") == 0) return this;
    return CVerticalLayoutUI::GetInterface(name);
}

DuiLib::COptionUI* CUnicodeEmojiPanelUI::GetCategoryOption(int index) const {
    return index >= 0 && index < kCategoryCount ? options_[index] : nullptr;
}

// ---- initialisation ------------------------------------------------------------------------

void CUnicodeEmojiPanelUI::DoInit() {
    CVerticalLayoutUI::DoInit();
    FindControls();
    InitDownloadButtons();
    if (mainList_) {
        mainList_->OnNotify += DuiLib::MakeDelegate(this, &CUnicodeEmojiPanelUI::OnPanelNotify);
        if (DuiLib::CScrollBarUI* bar = mainList_->GetVerticalScrollBar())
            bar->OnNotify += DuiLib::MakeDelegate(this, &CUnicodeEmojiPanelUI::OnPanelNotify);
    }
    InitSearch();
    InitCategoryOptions();
    CEmojiHelper* helper = GetEmojiHelper();
    if (helper && helper->IsEmojiSetLoaded()) BuildCategories();
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::EmojiSetLoaded, NotifyCode::EmojiPackageProgress,
                            NotifyCode::RecentEmojiChanged, NotifyCode::SkinToneChanged})
        centre.Subscribe(code, this);
    subscribed_ = true;
}

void CUnicodeEmojiPanelUI::FindControls() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!manager) return;
    auto find = [&](const wchar_t* name) { return manager->FindSubControlByName(this, name); };
    downloadArea_ = find(L"win_unicode_emojis_download");
    downloadTip_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_unicode_emojis_download_tip"));
    downloadProgress_ = dynamic_cast<DuiLib::CProgressUI*>(find(L"progress_unicode_emojis_download"));
    downloadStart_ = find(L"btn_unicode_emojis_download_start");
    downloadCancel_ = find(L"btn_unicode_emojis_download_cancel");
    downloadRetry_ = find(L"btn_unicode_emojis_download_retry");
    emojiArea_ = find(L"win_unicode_emojis");
    searchEdit_ = dynamic_cast<DuiLib::CRichEditUI*>(find(L"emoji_panel_search_edit"));
    searchCancel_ = find(L"btn_emoji_search_cancel");
    mainList_ = dynamic_cast<CListUIEx*>(find(L"unicode_emoji_panel_list"));
    searchList_ = dynamic_cast<CListUIEx*>(find(L"unicode_emoji_panel_search_list"));
    for (int i = 0; i < kCategoryCount; ++i) options_[i] = dynamic_cast<DuiLib::COptionUI*>(find(kEmojiCategories[i].option));
}

void CUnicodeEmojiPanelUI::InitDownloadButtons() {
    const struct {
        DuiLib::CControlUI* button;
        int text;
    } buttons[] = {{downloadStart_, 10805}, {downloadCancel_, 6017}, {downloadRetry_, 6039}};
    for (const auto& b : buttons) {
        if (!b.button) continue;
        b.button->OnNotify += DuiLib::MakeDelegate(this, &CUnicodeEmojiPanelUI::OnPanelNotify);
        b.button->OnEvent += DuiLib::MakeDelegate(this, &CUnicodeEmojiPanelUI::OnDownloadButtonEvent);
        b.button->SetText(LoadResString(b.text).GetString());
    }
}

void CUnicodeEmojiPanelUI::InitSearch() {
    if (searchEdit_) {
        searchEdit_->SetEventMask(searchEdit_->GetEventMask() | ENM_CHANGE);
        searchEdit_->SetPromptText(LoadResString(2545).GetString());
        searchEdit_->OnNotify += DuiLib::MakeDelegate(this, &CUnicodeEmojiPanelUI::OnPanelNotify);
    }
    if (searchCancel_) {
        searchCancel_->OnNotify += DuiLib::MakeDelegate(this, &CUnicodeEmojiPanelUI::OnPanelNotify);
        searchCancel_->SetFocusBorderColor(kCancelFocusColour);
    }
    if (!searchList_) return;
    auto* title = new (std::nothrow) CUnicodeEmojiCategoryTitleUI(this, callback_, GetManager());
    if (title) {
        title->SetTitle(kSearchTitle);
        title->SetUserData(kSearchTitle);
        searchList_->Add(title);
        searchList_->AddDockItem(title);
    }
    searchResults_ = new (std::nothrow) CUnicodeEmojiCategoryContainerUI();
    if (searchResults_) searchList_->Add(searchResults_);
}

void CUnicodeEmojiPanelUI::InitCategoryOptions() {
    for (int i = 0; i < kCategoryCount; ++i) {
        DuiLib::COptionUI* option = options_[i];
        if (!option) continue;
        option->OnNotify += DuiLib::MakeDelegate(this, &CUnicodeEmojiPanelUI::OnCategoryNotify);
        option->SetToolTip(LoadResString(kEmojiCategories[i].text).GetString());
        option->SetUserData(kEmojiCategories[i].label);
    }
}

void CUnicodeEmojiPanelUI::AttachSkinToneButton() {
    if (skinToneButton_) skinToneButton_->OnNotify += DuiLib::MakeDelegate(this, &CUnicodeEmojiPanelUI::OnSkinToneButtonNotify);
}

void CUnicodeEmojiPanelUI::FocusSearch() {
    if (searchEdit_ && searchEdit_->IsVisible()) searchEdit_->SetFocus();
}

// ---- notifications ---------------------------------------------------------------------------

void CUnicodeEmojiPanelUI::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::EmojiSetLoaded:
        UpdateSkinToneButton();
        BuildCategories();
        if (downloadArea_) downloadArea_->SetVisible(false);
        if (emojiArea_) emojiArea_->SetVisible(true);
        if (picker_ && picker_->GetSkinToneBar() && picker_->IsUnicodeTabSelected())
            picker_->GetSkinToneBar()->SetVisible(true);
        break;
    case NotifyCode::EmojiPackageProgress:
        if (const EmojiPackageProgressRecord* progress = ReadRecord<NotifyCode::EmojiPackageProgress>(data, value)) {
            if (!progress->state && progress->error != 0) UpdateDownloadState();
            else ShowDownloadProgress(progress->percent);
        }
        break;
    case NotifyCode::RecentEmojiChanged:
        if (const NotifyText* name = ReadRecord<NotifyCode::RecentEmojiChanged>(data, value))
            OnRecentEmojiChanged(*name, value != 0);
        break;
    case NotifyCode::SkinToneChanged:
        if (mainList_) ApplySkinToneToAll();
        break;
    default: break;
    }
}

void CUnicodeEmojiPanelUI::ShowDownloadProgress(int percent) {
    if (downloadProgress_) downloadProgress_->SetValue(percent);
    if (downloadTip_) downloadTip_->SetText(FormatPercent(10806, percent).GetString());
}

bool CUnicodeEmojiPanelUI::OnPanelNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !msg->pSender) return true;
    if (msg->sType == DUI_MSGTYPE_CLICK) {
        if (msg->pSender == searchCancel_) {
            if (searchEdit_) searchEdit_->SetText(L"");
            SearchEmoji(WideText());
        } else if (msg->pSender == downloadStart_ || msg->pSender == downloadRetry_ ||
                   msg->pSender == downloadCancel_) {
            OnDownloadButton(msg->pSender);
        }
    } else if (msg->sType == DUI_MSGTYPE_TEXTCHANGED && msg->pSender == searchEdit_) {
        SearchEmoji(WideText(searchEdit_->GetText().GetData()));
    } else if (msg->sType == L"listscroll" && mainList_ && msg->pSender == mainList_->GetVerticalScrollBar()) {
        OnListScroll(static_cast<int>(msg->wParam));
    } else if (msg->sType == L"ExtendedListScrollWheel" && msg->pSender == mainList_ && mainList_->IsVisible()) {
        if (CUnicodeEmojiItemUI* cell = GetCurrentCell()) cell->HideTooltip();
    }
    return true;
}

// Value 1: the list is at its top; 2: at its end. The options are matched
// by their labels (user data), whatever language their tooltips are in.
void CUnicodeEmojiPanelUI::OnListScroll(int code) {
    if (code == 1) {
        const bool recentShown = recentTitle_ && recentTitle_->IsVisible();
        SelectCategoryTab(recentShown ? CategoryLabel(0) : CategoryLabel(1));
    } else if (code == 2 && mainList_) {
        for (int i = mainList_->GetCount() - 2; i >= 0; i -= 2) {
            auto* title = dynamic_cast<CUnicodeEmojiCategoryTitleUI*>(mainList_->GetItemAt(i));
            if (title && title->IsVisible()) {
                SelectCategoryTab(WideText(title->GetUserData().GetData()));
                break;
            }
        }
    }
}

bool CUnicodeEmojiPanelUI::OnCategoryNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    auto* option = msg ? dynamic_cast<DuiLib::COptionUI*>(msg->pSender) : nullptr;
    if (!option || msg->sType != DUI_MSGTYPE_SELECTCHANGED || !option->IsSelected() || !mainList_) return true;
    const WideText label(option->GetUserData().GetData());
    for (int i = 0; i < mainList_->GetCount(); i += 2) {
        auto* title = dynamic_cast<CUnicodeEmojiCategoryTitleUI*>(mainList_->GetItemAt(i));
        if (title && label.CompareNoCase(title->GetUserData().GetData()) == 0) {
            mainList_->ScrollItemIntoView(i, 4, true, 0);
            break;
        }
    }
    return true;
}

void CUnicodeEmojiPanelUI::SelectCategoryTab(const WideText& label) {
    for (DuiLib::COptionUI* option : options_) {
        if (option && label.CompareNoCase(option->GetUserData().GetData()) == 0) {
            if (!option->IsSelected()) option->Selected(true, false);
            return;
        }
    }
}

bool CUnicodeEmojiPanelUI::OnSkinToneButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->pSender != skinToneButton_) return true;
    if (msg->sType == DUI_MSGTYPE_CLICK) {
        ShowSkinToneWindow();
    } else if (msg->sType == L"mouseleave") {
        if (skinToneWindow_ && skinToneWindow_->GetHWND() && ::IsWindowVisible(skinToneWindow_->GetHWND()))
            skinToneWindow_->StartHideTimer();
    }
    return true;
}

// ---- download area ---------------------------------------------------------------------------

bool CUnicodeEmojiPanelUI::HasDownloadControls() const {
    return downloadArea_ && downloadTip_ && downloadProgress_ && downloadStart_ && downloadCancel_ &&
           downloadRetry_ && emojiArea_;
}

void CUnicodeEmojiPanelUI::UpdateDownloadState() {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!helper || !HasDownloadControls()) return;
    const bool ready = !helper->IsPackageNeeded() && helper->IsEmojiSetLoaded();
    downloadArea_->SetVisible(!ready);
    emojiArea_->SetVisible(ready);
    if (ready) return;
    if (helper->IsDownloading()) {
        downloadStart_->SetVisible(false);
        downloadCancel_->SetVisible(true);
        downloadRetry_->SetVisible(false);
        downloadProgress_->SetVisible(true);
        downloadTip_->SetTextColor(kTipColour);
        const int percent = helper->GetPackageProgress().percent;
        downloadProgress_->SetValue(percent);
        downloadTip_->SetText(FormatPercent(10806, percent).GetString());
    } else if (helper->GetFailReason() != 0) {
        downloadTip_->SetTextColor(kFailedTipColour);
        downloadTip_->SetText(LoadResString(10817).GetString());
        downloadStart_->SetVisible(false);
        downloadCancel_->SetVisible(false);
        downloadRetry_->SetVisible(true);
        downloadProgress_->SetVisible(false);
        // Shown once: the next showing offers the download again.
        const HWND window = GetManager() ? GetManager()->GetPaintWindow() : nullptr;
        if (window && ::IsWindowVisible(window) && IsVisible()) helper->ClearFailReason();
    } else {
        downloadTip_->SetTextColor(kTipColour);
        downloadTip_->SetText(LoadResString(10807).GetString());
        downloadStart_->SetVisible(true);
        downloadCancel_->SetVisible(false);
        downloadRetry_->SetVisible(false);
        downloadProgress_->SetVisible(false);
    }
}

void CUnicodeEmojiPanelUI::OnDownloadButton(DuiLib::CControlUI* button) {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!helper) return;
    if (button == downloadCancel_) {
        helper->CancelPackageDownload();
    } else {
        WideText version;
        if (helper->CheckEmojiPackage(version)) helper->StartPackageDownload(version);
        else helper->StartLoadJobs();
    }
    UpdateDownloadState();
}

bool CUnicodeEmojiPanelUI::OnDownloadButtonEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || event->Type != DuiLib::UIEVENT_KEYDOWN) return true;
    if (event->chKey != VK_RETURN && event->chKey != VK_SPACE) return true;
    OnDownloadButton(event->pSender);
    return false;
}

// ---- skin tone -----------------------------------------------------------------------------

void CUnicodeEmojiPanelUI::UpdateSkinToneButton() {
    auto* picture = dynamic_cast<CEmojiGifImageUI*>(skinToneButton_);
    CEmojiHelper* helper = GetEmojiHelper();
    if (picture && helper) {
        const WideText& tone = helper->GetSkinTone();
        WideText path = helper->GetDataFolder() + L"Emojis\\1f44d";
        if (!tone.IsEmpty()) path += WideText(L"-") + tone;
        path += L".png";
        if (picture->LoadImage(path, WideText()))
            picture->SetImageSize(picture->GetFixedWidth(true), picture->GetFixedHeight(true));
    }
    if (skinToneWindow_) skinToneWindow_->Refresh();
}

void CUnicodeEmojiPanelUI::ShowSkinToneWindow() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!manager || !skinToneButton_) return;
    if (!skinToneWindow_) skinToneWindow_.reset(new (std::nothrow) CUnicodeEmojiSkintoneSelectWindow());
    if (!skinToneWindow_) return;
    CUnicodeEmojiSkintoneSelectWindow& window = *skinToneWindow_;
    if (!window.GetHWND() || !::IsWindow(window.GetHWND())) {
        window.SetOwnerPanel(this);
        window.Create(manager->GetPaintWindow(), L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                      WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, 0, 0, 0, 0, nullptr, static_cast<int>(manager->GetDPI()));
    } else if (window.GetDpi() != manager->GetDPI()) {
        const UINT old = window.GetDpi();
        window.SetDpi(manager->GetDPI());
        window.SetScaleFactor(manager->GetScaleFactor());
        window.ReLayoutForDpi(old, manager->GetDPI());
    }
    if (!window.GetHWND()) return;
    const RECT button = skinToneButton_->GetPos();
    POINT anchor = {button.right - DuiLib::CHighDpi::ToPixelByFactor(173, manager ? manager->GetScaleFactor() : 100),
                    button.top - DuiLib::CHighDpi::ToPixelByFactor(47, manager ? manager->GetScaleFactor() : 100)};
    ::ClientToScreen(manager->GetPaintWindow(), &anchor);
    window.ShowAt(anchor);
}
