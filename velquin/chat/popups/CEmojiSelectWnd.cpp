#include "chat/popups/CEmojiSelectWnd.h"

#include "chat/page/FindNamedControl.h"
#include "chat/popups/CEmojiGifImageUI.h"
#include "chat/popups/emoji/CCustomEmojiPanelUI.h"
#include "chat/popups/emoji/CGiphyPanelUI.h"
#include "chat/popups/emoji/CUnicodeEmojiPanelUI.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CEmojiHelper.h"
#include "custom/CustomizationHooks.h"
#include "list/CListUIEx.h"
#include "menu/MenuSkinImage.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr int kPickerContentWidth = 275;
constexpr int kPickerContentHeight = 360;
constexpr int kPickerGap = -5;
constexpr float kPickerArrowAt = 1.0f;
constexpr float kReactionArrowAt = 0.55f;

bool EmojiSetLoaded() {
    CEmojiHelper* helper = GetEmojiHelper();
    return helper && helper->IsEmojiSetLoaded();
}

void ShowControl(DuiLib::CControlUI* control, bool show) {
    if (control) control->SetVisible(show);
}

}  // namespace

CEmojiSelectWnd::CEmojiSelectWnd(DuiLib::CPaintManagerUI* owner) : CPopupWindow(true, kContentLayout), paintManager(owner) {}

CEmojiSelectWnd::~CEmojiSelectWnd() {
    filtered_.Unbind();
    menu_.sink = nullptr;
    menu_.Destroy();
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

HWND CEmojiSelectWnd::CreatePicker(HWND parent, int /*flags*/, int dpi) {
    if (paintManager && dpi < 0) {
        SetDpi(paintManager->GetDPI());
        SetScaleFactor(paintManager->GetScaleFactor());
    } else if (dpi > 0) {
        SetDpi(static_cast<UINT>(dpi));
        SetScaleFactor(DuiLib::CHighDpi::CalculateScaleFactor(static_cast<UINT>(dpi)));
    }
    const HWND window = CPopupWindow::Create(parent, L"", 0);
    if (window) filtered_.Bind(paintManager);
    return window;
}

void CEmojiSelectWnd::BindOwnerPaintManager(DuiLib::CPaintManagerUI* manager) {
    if (manager && manager->GetDPI() != GetDpi()) {
        const UINT old = GetDpi();
        SetDpi(manager->GetDPI());
        SetScaleFactor(manager->GetScaleFactor());
        if (GetPaintManager()) ReLayoutForDpi(old, manager->GetDPI());
    }
    paintManager = manager;
    filtered_.Bind(manager);
}

// ---- content --------------------------------------------------------------------------

DuiLib::CControlUI* CEmojiSelectWnd::CreateControl(LPCTSTR className) {
    if (!className) return nullptr;
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (wcscmp(className, L"CustomEmojiPanelUI") == 0) return new CCustomEmojiPanelUI(this, manager);
    if (wcscmp(className, L"EmojiGifImage") == 0) return new CEmojiGifImageUI();
    if (wcscmp(className, L"UnicodeEmojiPanelUI") == 0) return new CUnicodeEmojiPanelUI(this, manager);
    if (wcscmp(className, L"ListEx") == 0) return new CListUIEx();
    if (wcscmp(className, L"GiphyPanelUI") == 0) return new CGiphyPanelUI(this, manager);
    return CPopupWindow::CreateControl(className);
}

void CEmojiSelectWnd::OnContentCreated() {
    InitMoreMenu();
    FindControls();
    ApplyTexts();
    if (ExtraTabsWithheld()) {
        ShowControl(tabGif_, false);
        ShowControl(tabCustom_, false);
    }
    MakeLayered();
    MarkInvisibleLayeredWindow(GetHWND());
}

void CEmojiSelectWnd::InitMoreMenu() {
    menu_.sink = nullptr;
    menu_.Destroy();
    // Its window is made when the menu first opens (ShowMoreMenu).
    menu_.MakeWindowWhenShown(true);
    menu_.Init(GetHWND(), this, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
               MenuSkinImage(L"MenuItem_bk_selected.png", 1, 0, 4, 0, 4),
               MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MakeMenuSkinImage(L"icon_extend.png"), 9, 13, 9,
               13, true);
    menu_.AddImage(L"MenuItemChecked.png", 1);
    menu_.SetTextColors(RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF));
    menu_.SetLeftMargin(18);
    menu_.SetIconGap(8);
    menu_.SetRightMargin(8);
}

void CEmojiSelectWnd::FindControls() {
    FindNamedControl(this, customPanel_, L"custom_emojipanel");
    FindNamedControl(this, unicodePanel_, L"unicode_emojipanel");
    FindNamedControl(this, giphyPanel_, L"giphy_panel");
    FindNamedControl(this, emojiContainer_, L"emojicontainer");
    FindNamedControl(this, tabContainer_, L"tab_container");
    FindNamedControl(this, tabBar_, L"tabbar");
    FindNamedControl(this, tabQm_, L"tab_qm_emojis");
    FindNamedControl(this, tabGif_, L"tab_giphy");
    FindNamedControl(this, tabCustom_, L"tab_custom_emojis");
    FindNamedControl(this, tabUnicode_, L"tab_unicode_emojis");
    FindNamedControl(this, collapseButton_, L"btn_collapse");
    FindNamedControl(this, deleteBar_, L"delete_bar");
    FindNamedControl(this, deleteCancel_, L"btn_delete_cancel");
    FindNamedControl(this, deleteConfirm_, L"btn_delete_confirm");
    FindNamedControl(this, moreButton_, L"option");
    FindNamedControl(this, skinToneBar_, L"tabbar_emoji_skin_tone");
    FindNamedControl(this, skinToneLabel_, L"lb_emoji_panel_skin_tone");
    FindNamedControl(this, skinToneButton_, L"btn_emoji_panel_skin_tone");
}

void CEmojiSelectWnd::ApplyTexts() {
    const struct {
        DuiLib::COptionUI* tab;
        int tip;
    } tabs[] = {{tabUnicode_, 10720}, {tabGif_, 10799}, {tabCustom_, 10721}, {tabQm_, 10720}};
    for (const auto& t : tabs)
        if (t.tab) t.tab->SetToolTip(LoadResString(t.tip).GetString());
    if (moreButton_) moreButton_->SetText(LoadResString(2608).GetString());
    if (deleteCancel_) deleteCancel_->SetText(LoadResString(6017).GetString());
    if (deleteConfirm_) deleteConfirm_->SetText(LoadResString(10719).GetString());
    if (skinToneLabel_) skinToneLabel_->SetText(L"Skin tone:");
    ShowControl(skinToneBar_, EmojiSetLoaded());
    if (unicodePanel_ && skinToneButton_) {
        unicodePanel_->SetSkinToneButton(skinToneButton_);
        unicodePanel_->AttachSkinToneButton();
        unicodePanel_->UpdateSkinToneButton();
    }
}

bool CEmojiSelectWnd::ExtraTabsWithheld() {
    bool withheld = false;
    RunHook(Hooks::FeatureRestricted, &withheld);
    return withheld;
}

void CEmojiSelectWnd::GetContentSize(SIZE& size) {
    RECT inset = {0, 0, 0, 0};
    if (auto* container = dynamic_cast<DuiLib::CContainerUI*>(emojiContainer_)) inset = container->GetInset();
    size.cx = DuiLib::CHighDpi::ToPixel(inset.left + inset.right + kPickerContentWidth, this);
    size.cy = DuiLib::CHighDpi::ToPixel(kPickerContentHeight, this);
}

void CEmojiSelectWnd::ClearControls() {
    customPanel_ = nullptr;
    unicodePanel_ = nullptr;
    giphyPanel_ = nullptr;
    emojiContainer_ = tabContainer_ = tabBar_ = nullptr;
    tabQm_ = tabGif_ = tabCustom_ = tabUnicode_ = moreButton_ = nullptr;
    collapseButton_ = deleteBar_ = deleteCancel_ = deleteConfirm_ = nullptr;
    skinToneBar_ = skinToneLabel_ = skinToneButton_ = nullptr;
    filtered_.Unbind();
    paintManager = nullptr;
}

// ---- showing and hiding -----------------------------------------------------------------

void CEmojiSelectWnd::ShowAt(int x, int y, int side, int gap) {
    (void)side;
    (void)gap;
    Show(nullptr, RECT{x, y, x + 1, y + 1}, 0, kFromSipcall);
}

void CEmojiSelectWnd::Show(IEmojiSelectWndSink* newSink, const RECT& where, int noHide, int openMode) {
    if (shown && sink && sink != newSink) Hide();
    sink = newSink;
    anchor = where;
    Place(openMode, where);
    noAutoHide = noHide;
    shown = true;
    if (::IsWindow(m_hWnd)) ::ShowWindow(m_hWnd, SW_SHOW);
    UpdateContent();
}

void CEmojiSelectWnd::Place(int openMode, const RECT& where) {
    mode = openMode;
    CPopupWindow::ShowAt(where, 3, openMode == kFromReaction ? kReactionArrowAt : kPickerArrowAt, kPickerGap, true);
    if (::IsWindow(m_hWnd) && tabCustom_ && tabGif_ && tabUnicode_) {
        ShowControl(tabBar_, true);
        tabGif_->SetVisible(IsGifAllowed());
        if (IsCustomEmojiAllowed()) {
            tabCustom_->SetVisible(true);
            if (customPanel_) customPanel_->RunDeferredReload();
            if (giphyPanel_) giphyPanel_->OnShown();
        } else {
            tabCustom_->SetVisible(false);
            if (!tabUnicode_->IsSelected()) tabUnicode_->Selected(true);
        }
    }
    if (ExtraTabsWithheld()) {
        ShowControl(tabGif_, false);
        ShowControl(tabCustom_, false);
    }
    if (unicodePanel_) {
        unicodePanel_->UpdateDownloadState();
        unicodePanel_->FocusSearch();
    }
    ShowControl(tabContainer_, !deleteMode_);
    // The way back to the reaction bar serves the reaction button's opening.
    ShowControl(collapseButton_, openMode == kFromReaction);
}

bool CEmojiSelectWnd::Hide() {
    StopHideTimer();
    CPopupWindow::Hide();
    LeaveDeleteMode(false);
    if (customPanel_) customPanel_->RunDeferredReload();
    if (unicodePanel_) {
        unicodePanel_->Reset();
        unicodePanel_->ResetCursor();
    }
    mouseInside_ = 0;
    fileDialogOpen_ = 0;
    shown = false;
    IEmojiSelectWndSink* told = sink;
    sink = nullptr;
    if (told) told->OnEmojiPickerClosed();
    return true;
}

void CEmojiSelectWnd::StartHideTimer() {
    if (noAutoHide) return;
    hideTimerRunning = true;
    if (::IsWindow(m_hWnd)) ::SetTimer(m_hWnd, kHideTimer, kHideDelayMs, nullptr);
}

void CEmojiSelectWnd::StopHideTimer() {
    hideTimerRunning = false;
    if (::IsWindow(m_hWnd)) ::KillTimer(m_hWnd, kHideTimer);
}

// ---- what the panels ask ------------------------------------------------------------------

WideText CEmojiSelectWnd::GetSessionId() {
    WideText id;
    if (sink) sink->GetSessionId(id);
    return id;
}

WideText CEmojiSelectWnd::GetThreadId() {
    WideText id;
    if (sink) sink->GetTargetThreadId(id);
    return id;
}

bool CEmojiSelectWnd::AllowsExtras() {
    const WideText session = GetSessionId();
    if (session.IsEmpty()) return false;
    if (IsPolicyRestrictedSession(GetChatSessionService(), session)) return false;
    CChatDataManager* data = GetChatDataManager();
    return data && data->IsEmojiExtrasAvailable();
}

bool CEmojiSelectWnd::IsCustomEmojiAllowed() {
    if (mode != kFromComposeBox) return false;
    if (!sink) return true;
    CChatDataManager* data = GetChatDataManager();
    return AllowsExtras() && data && !data->IsCustomEmojiDisabled();
}

bool CEmojiSelectWnd::IsGifAllowed() {
    if (mode != kFromComposeBox) return false;
    if (!sink) return true;
    CChatDataManager* data = GetChatDataManager();
    return AllowsExtras() && data && data->IsGifSearchEnabled();
}

// ---- delete mode ----------------------------------------------------------------------------

void CEmojiSelectWnd::EnterDeleteMode() {
    if (customPanel_) customPanel_->SetMode(2);
    if (tabCustom_ && !tabCustom_->IsSelected()) tabCustom_->Selected(true);
    ShowControl(tabContainer_, false);
    ShowControl(deleteBar_, true);
    deleteMode_ = 1;
}

void CEmojiSelectWnd::LeaveDeleteMode(bool reload) {
    if (deleteBar_ && tabContainer_) {
        deleteBar_->SetVisible(false);
        tabContainer_->SetVisible(true);
    }
    if (customPanel_ && deleteMode_) customPanel_->SetMode(1);
    if (customPanel_ && reload) customPanel_->Reload();
    deleteMode_ = 0;
}

void CEmojiSelectWnd::UpdateDeleteButton(int count) {
    if (!deleteConfirm_) return;
    WideText text = LoadResString(10719);
    if (count > 0) {
        WideText number;
        number.Format(L" (%d)", count);
        text += number;
    }
    deleteConfirm_->SetText(text.GetString());
    deleteConfirm_->SetEnabled(count > 0);
}

bool CEmojiSelectWnd::IsUnicodeTabSelected() const {
    return tabUnicode_ && tabUnicode_->IsSelected();
}

bool CEmojiSelectWnd::IsBusy() {
    return deleteMode_ != 0 || menu_.IsVisible() || menu_.GetPendingOwner() != nullptr || fileDialogOpen_ != 0;
}
