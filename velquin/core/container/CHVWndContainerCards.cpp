// Tooltips, stacked tips over the main frame and contact profile cards,
// owned by the container so any control can show them.
#include "chat/page/CChatProfileCardWnd.h"
#include "container/CHVWndContainer.h"
#include "container/ContainerWindowOps.h"
#include "container/WindowFactory.h"
#include "container/WindowSlot.h"
#include "registry/PTUIAccessors.h"
#include "toolkit/windows/CNewTipXWndMgr.h"
#include "toolkit/windows/CNewTooltipWithCloseWnd.h"
#include "toolkit/windows/CNewTooltipWnd.h"

using namespace containerwnd;
using WideText = Cmm::CStringT<wchar_t>;

namespace {
constexpr RECT kPopupArrowBox = {125, 41, 150, 70};
constexpr RECT kPopupInsets = {20, 15, 20, 25};
}  // namespace

void CHVWndContainer::ShowDarkTooltip(DuiLib::CControlUI* control, const WideText& text) {
    if (closed_ || !control) return;
    if (!darkTooltip_) {
        darkTooltip_ = NewWindowObject<CNewTooltipWnd>(L"tooltip_bk39394d.png", RECT{8, 6, 8, 11}, RECT{27, 0, 38, 28},
                                                       static_cast<DWORD>(0xFF39394D), static_cast<DWORD>(0xFFFFFFFF));
        if (!darkTooltip_) return;
    }
    ShowNewTooltip(control, text, darkTooltip_, 180, 3, 0, WideText(), nullptr);
}

void CHVWndContainer::ShowTooltipWithClose(DuiLib::CControlUI* control, const WideText& text, int) {
    if (closed_ || !control) return;
    if (!closableTooltip_ &&
        !(closableTooltip_ = NewWindowObject<CNewTooltipWithCloseWnd>(L"popup.png", kPopupInsets, kPopupArrowBox)))
        return;
    ShowNewTooltipWithClose(control, closableTooltip_, text, nullptr);
}

void CHVWndContainer::CloseTooltipWithClose() {
    if (!HasWindow(closableTooltip_)) return;
    closableTooltip_->ShowWindowCmd(SW_HIDE);
    closableTooltip_->PostMessage(WM_CLOSE);
}

bool CHVWndContainer::IsTooltipWithCloseVisible() {
    return IsShown(closableTooltip_);
}

void CHVWndContainer::ShowTooltip(DuiLib::CControlUI* control, const WideText& text, int width, int positionKind,
                                  int flag, const WideText& extra, int, ITooltipLinkListener* listener) {
    if (closed_ || !control) return;
    if (!plainTooltip_) {
        plainTooltip_ = NewWindowObject<CNewTooltipWnd>(L"popup.png", kPopupInsets, kPopupArrowBox,
                                                        static_cast<DWORD>(0xFFFFFFFF), static_cast<DWORD>(0xFF232333));
        if (!plainTooltip_) return;
    }
    // The second value is the gap above the control, the third the link mode
    // and the extra text the link's.
    ShowNewTooltip(control, text, plainTooltip_, width, positionKind, flag, extra, listener);
}

void CHVWndContainer::CloseDarkTooltip() {
    if (darkTooltip_) CloseNewTooltip(darkTooltip_);
}

void CHVWndContainer::CloseTooltip() {
    if (plainTooltip_) CloseNewTooltip(plainTooltip_);
}

bool CHVWndContainer::IsTooltipVisible() { return IsShown(plainTooltip_); }

HWND CHVWndContainer::GetTooltipHwnd() { return HasWindow(plainTooltip_) ? plainTooltip_->GetHWND() : nullptr; }

void CHVWndContainer::ShowMainFrameTipX(const WideText& text, int kind, int durationMs, const WideText& extra,
                                        int option, void* sink, const WideText& secondText, int closable,
                                        INT_PTR value) {
    if (closed_) return;
    CNewTipXWndMgr::GetInstance().ShowTip(GetMainFrameHwnd(), text, static_cast<UINT>(GetMainFrameScaleFactor()), kind,
                                          durationMs, extra, option, static_cast<INewTipXWndActionSink*>(sink),
                                          secondText, static_cast<int>(value), closable);
}

void CHVWndContainer::CloseMainFrameTipX(const WideText& key) {
    CNewTipXWndMgr::GetInstance().CloseTipById(key);
}

CChatProfileCardWnd* CHVWndContainer::GetHoverProfileCard() {
    if (!hoverProfileCard_ && !closed_) hoverProfileCard_ = NewWindowObject<CChatProfileCardWnd>();
    return hoverProfileCard_;
}

void CHVWndContainer::ShowHoverProfileCard(const WideText& contactId, HWND owner, const RECT& anchor, INT_PTR value,
                                           int flag) {
    if (contactId.IsEmpty()) return;
    CChatProfileCardWnd* card = GetHoverProfileCard();
    if (!card) return;
    card->clickMode = 0;
    card->popupFlag = 0;
    card->popupFlag = flag;
    card->SetTarget(owner, anchor, contactId);
    card->storedValue = value;
    card->DelayShow();
}

void CHVWndContainer::DelayHideHoverProfileCard() {
    if (hoverProfileCard_) hoverProfileCard_->DelayHide();
}

void CHVWndContainer::CancelHideHoverProfileCard() {
    if (hoverProfileCard_) hoverProfileCard_->CancelDelayedHide();
}

void CHVWndContainer::CancelHoverProfileCardShow() {
    if (hoverProfileCard_) hoverProfileCard_->CancelDelayedShow();
}

void CHVWndContainer::CloseHoverProfileCard() {
    if (!hoverProfileCard_) return;
    hoverProfileCard_->Close();
    hoverProfileCard_->CancelDelayedHide();
}

void CHVWndContainer::CloseHoverProfileCardFor(const WideText& contactId) {
    if (hoverProfileCard_ && hoverProfileCard_->contactId == contactId) CloseHoverProfileCard();
}

bool CHVWndContainer::IsHoverProfileCardVisible() {
    return IsShown(hoverProfileCard_);
}

bool CHVWndContainer::IsCursorOverHoverProfileCard() {
    if (!IsHoverProfileCardVisible()) return false;
    POINT cursor = {};
    RECT rect = {};
    return ::GetCursorPos(&cursor) && hoverProfileCard_->GetWindowRect(&rect) && ::PtInRect(&rect, cursor);
}

CChatProfileCardWnd* CHVWndContainer::FindOrCreateProfileCard(const WideText& key, bool shared) {
    if (closed_) return nullptr;
    if (shared) {
        if (!sharedProfileCard_) sharedProfileCard_ = NewWindowObject<CChatProfileCardWnd>();
        return sharedProfileCard_;
    }
    if (key.IsEmpty()) return nullptr;
    auto found = profileCards_.find(key);
    if (found != profileCards_.end()) return found->second;
    CChatProfileCardWnd* card = NewWindowObject<CChatProfileCardWnd>();
    if (card) profileCards_[key] = card;
    return card;
}

bool CHVWndContainer::ShowProfileCard(const WideText& key, HWND owner, const WideText& contactId, const RECT& anchor,
                                      bool shared) {
    CChatProfileCardWnd* card = FindOrCreateProfileCard(key, shared);
    if (!card) return false;
    card->clickMode = 1;
    card->popupFlag = 1;
    card->SetTarget(owner, anchor, contactId);
    card->storedValue = 0;
    card->DelayShow();
    card->keyText = shared ? WideText() : key;
    card->shared = shared ? 1 : 0;
    return shared;
}

void CHVWndContainer::RepositionProfileCard(const WideText& key, bool shared) {
    if (CChatProfileCardWnd* card = GetProfileCard(key, shared)) card->Reposition();
}

CChatProfileCardWnd* CHVWndContainer::GetProfileCard(const WideText& key, bool shared) {
    if (shared) return sharedProfileCard_;
    auto found = profileCards_.find(key);
    return found == profileCards_.end() ? nullptr : found->second;
}

void CHVWndContainer::CloseProfileCard(const WideText& key) {
    if (key.IsEmpty()) return;
    auto found = profileCards_.find(key);
    if (found == profileCards_.end()) return;
    CloseSlot(found->second);
    profileCards_.erase(found);
}

void CHVWndContainer::CloseSharedProfileCard() {
    if (sharedProfileCard_) sharedProfileCard_->Close();
}
