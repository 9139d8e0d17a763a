#include "chat/popups/CEmojiReactionSelectWindow.h"

#include "chat/messages/reactions/CEmojiReactionManager.h"
#include "chat/page/FindNamedControl.h"
#include "chat/popups/CEmojiReactionSelectItem.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/EmojiCodes.h"
#include "controls/AccessibilityNames.h"
#include "notification/CNotificationCenter.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

constexpr int kReactionMoreName = 39024;
constexpr int kReactionBarGap = -5;
const wchar_t kReactionAttachFailed[] = L"Attach UI fails. Check XML please!!!\n";

}  // namespace

const std::vector<Cmm::CStringT<wchar_t>>& DefaultReactionCodes() {
    static const std::vector<Cmm::CStringT<wchar_t>> codes = {L"1f44d", L"2764-fe0f", L"1f389",
                                                              L"1f602", L"1f44f", L"1f60e"};
    return codes;
}

std::vector<Cmm::CStringT<wchar_t>> ComposeReactionSet(const std::vector<Cmm::CStringT<wchar_t>>& defaults,
                                                       std::vector<Cmm::CStringT<wchar_t>> recent) {
    std::vector<Cmm::CStringT<wchar_t>> set;
    const int places = CEmojiReactionSelectWindow::kCells;
    for (int i = 0; i < places; ++i) {
        if (i < places - static_cast<int>(recent.size())) {
            const Cmm::CStringT<wchar_t> chosen = i < static_cast<int>(defaults.size()) ? defaults[i] : Cmm::CStringT<wchar_t>();
            set.push_back(chosen);
            for (auto it = recent.begin(); it != recent.end();) it = *it == chosen ? recent.erase(it) : it + 1;
        } else {
            set.push_back(recent.front());
            recent.erase(recent.begin());
        }
    }
    return set;
}

CEmojiReactionSelectWindow::CEmojiReactionSelectWindow() : CPopupWindow(false, kLayout), owner_(this) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.Subscribe(NotifyCode::EmojiSetLoaded, this);
    centre.Subscribe(NotifyCode::RecentEmojiChanged, this);
    centre.Subscribe(NotifyCode::SkinToneChanged, this);
}

CEmojiReactionSelectWindow::~CEmojiReactionSelectWindow() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    sink = nullptr;
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    owner_.Unbind();
}

HWND CEmojiReactionSelectWindow::CreatePopup(HWND paintWindow, int /*flags*/, int /*dpi*/) {
    return Create(paintWindow, L"", 0);
}

void CEmojiReactionSelectWindow::BindOwnerPaintManager(DuiLib::CPaintManagerUI* owner) { owner_.Bind(owner); }

void CEmojiReactionSelectWindow::Show(IEmojiReactionSelectWindowSink* newSink, DuiLib::CPaintManagerUI* owner,
                                      const RECT& where) {
    if (sink && sink != newSink) Hide();
    BindOwnerPaintManager(owner);
    sink = newSink;
    anchor = where;
    for (CEmojiReactionSelectItem* cell : cells_)
        cell->SetSelected(sink && sink->IsReactionChosen(cell->GetEffectiveCode()) != 0);
    if (refreshPending_) {
        RefreshSet();
        refreshPending_ = 0;
    }
    shown = true;
    if (!::IsWindow(m_hWnd)) return;
    ShowAt(anchor, 3, 0.5f, kReactionBarGap, false);
    UpdateContent();
}

// The request's message row is the sink: a pick reacts to that message.
void CEmojiReactionSelectWindow::ShowFor(const ReactionRequest& request, const RECT& where) {
    Show(CEmojiReactionManager::FindForMessage(request.sessionId, request.messageId), owner_.Get(), where);
}

bool CEmojiReactionSelectWindow::Hide() {
    const bool result = CPopupWindow::Hide();
    StopHideTimer();
    mouseInside_ = 0;
    if (!shown) return result;
    shown = false;
    IEmojiReactionSelectWindowSink* told = sink;
    sink = nullptr;
    if (told) told->OnReactionWindowClosed();
    return result;
}

void CEmojiReactionSelectWindow::StartHideTimer(unsigned ms) {
    hideTimerMs = ms;
    if (::IsWindow(m_hWnd)) SetTimer(kHoverPopupHideTimer, ms);
}

void CEmojiReactionSelectWindow::StopHideTimer() {
    hideTimerMs = 0;
    if (::IsWindow(m_hWnd)) KillTimer(kHoverPopupHideTimer);
}

// ---- content ------------------------------------------------------------------------------

void CEmojiReactionSelectWindow::OnContentCreated() {
    if (!FindNamedControl(this, container_, L"emoji_container")) {
        ::OutputDebugStringW(kReactionAttachFailed);
        return;
    }
    for (int i = 0; i < kCells; ++i) {
        auto* cell = new CEmojiReactionSelectItem;
        container_->Add(cell);
        cell->SetOwnerWindow(this);
        cells_.push_back(cell);
    }
    RefreshSet();
    separator_ = new DuiLib::CControlUI;
    container_->Add(separator_);
    separator_->ApplyAttributeList(L"width=\"1\" height=\"20\" padding=\"5,5,5,5\" bkcolor=\"#FFCDCDCD\"");
    more_ = new DuiLib::CButtonUI;
    container_->Add(more_);
    more_->ApplyAttributeList(
        L"width=\"20\" height=\"30\" showhandcursor=\"true\" "
        L"normalimage=\"res='icon_more_normal.svg' restype='QPIMGRES' valign='center' halign='center' "
        L"highcontrast_coloradaptive='true' \" highcontrast_showimage=\"true\" highcontrast_showborder=\"false\"");
    SetAccDisplayName(more_, LoadResString(kReactionMoreName));
    MarkInvisibleLayeredWindow(GetHWND());
}

void CEmojiReactionSelectWindow::ForgetControls() {
    container_ = nullptr;
    separator_ = nullptr;
    more_ = nullptr;
    cells_.clear();
}

// Six cells with their spacing inside the container's inset, then the
// separator (with its padding) and the more button, each after a spacing.
void CEmojiReactionSelectWindow::GetContentSize(SIZE& size) {
    const int side = CEmojiReactionSelectItem::kSide;
    int width = kCells * side;
    if (container_) {
        const int spacing = container_->GetChildPadding();
        const RECT inset = container_->GetInset();
        width += (kCells - 1) * spacing + inset.left + inset.right;
        if (separator_) {
            const RECT padding = separator_->GetPadding();
            width += spacing + separator_->GetFixedWidth() + padding.left + padding.right;
        }
        if (more_) width += spacing + more_->GetFixedWidth();
    }
    size = {DuiLib::CHighDpi::ToPixel(width, this), DuiLib::CHighDpi::ToPixel(side, this)};
}

void CEmojiReactionSelectWindow::RefreshSet() {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!helper || cells_.empty()) return;
    std::vector<Text> recent;
    for (const Text& name : helper->GetRecentEmoji())
        if (IEmojiItem* emoji = helper->FindEmojiByShortName(name)) recent.push_back(emoji->GetEmojiText());
    std::vector<Text> defaults;
    for (const Text& code : DefaultReactionCodes()) defaults.push_back(CodeSequenceToText(code));
    const std::vector<Text> set = ComposeReactionSet(defaults, recent);
    for (size_t i = 0; i < cells_.size() && i < set.size(); ++i) {
        CEmojiReactionSelectItem* cell = cells_[i];
        IEmojiItem* emoji = helper->FindEmojiByText(set[i]);
        if (!emoji) continue;
        cell->SetEmojiCode(emoji->GetEmojiText());
        cell->SetVariantCode(Text());
        if (!helper->GetSkinTone().IsEmpty() && !emoji->GetVariants().empty()) {
            IEmojiItem* toned = helper->ApplySkinTone(emoji);
            if (toned && toned != emoji) cell->SetVariantCode(toned->GetEmojiText());
        }
        cell->LoadPicture();
        if (sink) cell->SetSelected(sink->IsReactionChosen(cell->GetEffectiveCode()) != 0);
    }
}

void CEmojiReactionSelectWindow::OnCellClicked(CEmojiReactionSelectItem* cell) {
    if (!cell) return;
    const Text base = cell->GetEmojiCode();
    if (sink) sink->OnReactionSelected(cell->GetEffectiveCode());
    CEmojiHelper* helper = GetEmojiHelper();
    IEmojiItem* emoji = helper ? helper->FindEmojiByText(base) : nullptr;
    if (emoji) helper->AddRecentEmoji(emoji->GetShortName());
}

void CEmojiReactionSelectWindow::OnMoreClicked() {
    if (sink) sink->OnMoreEmoji();
}

void CEmojiReactionSelectWindow::MoveFocus(UINT key) {
    if (cells_.empty()) return;
    const bool forward = key == VK_RIGHT || key == VK_DOWN;
    if (more_ && more_->IsFocused()) {
        (forward ? cells_.front() : cells_.back())->SetFocus();
        return;
    }
    size_t current = 0;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i]->IsFocused() || cells_[i]->IsHoveredOrFocused()) {
            current = i;
            break;
        }
    }
    if (forward) {
        if (current + 1 < cells_.size()) cells_[current + 1]->SetFocus();
        else if (more_) more_->SetFocus();
    } else {
        cells_[current > 0 ? current - 1 : 0]->SetFocus();
    }
}

void CEmojiReactionSelectWindow::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"click" && more_ && msg.pSender == more_) OnMoreClicked();
}

void CEmojiReactionSelectWindow::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if (code != NotifyCode::EmojiSetLoaded && code != NotifyCode::RecentEmojiChanged &&
        code != NotifyCode::SkinToneChanged)
        return;
    if (::IsWindowVisible(m_hWnd)) RefreshSet();
    else refreshPending_ = 1;
}

// ---- messages ----------------------------------------------------------------------------

LRESULT CEmojiReactionSelectWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        if (!mouseInside_) {
            mouseInside_ = 1;
            TrackMouseLeave(m_hWnd);
            ::PostMessageW(m_hWnd, WM_HOVER_POPUP_ENTERED, 0, 0);
        }
        break;
    case WM_HOVER_POPUP_ENTERED: StopHideTimer(); return 0;
    case WM_MOUSELEAVE:
        mouseInside_ = 0;
        StartHideTimer(kHideMs);
        break;
    case WM_TIMER:
        if (wParam == kHoverPopupHideTimer) {
            StopHideTimer();
            Hide();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LosesActivationToStranger(m_hWnd, wParam, lParam)) Hide();
        break;
    case WM_KEYDOWN:
        if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN) {
            MoveFocus(static_cast<UINT>(wParam));
            return 0;
        }
        break;
    case WM_DPICHANGED: return 0;
    case WM_DESTROY:
        UnmarkInvisibleLayeredWindow(m_hWnd);
        owner_.Unbind();
        ForgetControls();
        break;
    default: break;
    }
    return CPopupWindow::HandleMessage(message, wParam, lParam);
}

LRESULT CEmojiReactionSelectWindow::MessageHandler(UINT message, WPARAM, LPARAM, bool& handled) {
    handled = false;
    if (IsOwnerClosingMessage(message) && ::IsWindowVisible(m_hWnd)) Hide();
    return 0;
}
