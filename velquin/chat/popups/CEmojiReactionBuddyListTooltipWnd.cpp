#include "chat/popups/CEmojiReactionBuddyListTooltipWnd.h"

#include <algorithm>

#include "chat/messages/reactions/CEmojiReactionManager.h"
#include "chat/messages/reactions/CMessageEmojiReactionLayoutUI.h"
#include "chat/page/FindNamedControl.h"
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

const wchar_t kReactorNameAttributes[] =
    L"automaxwidth=\"true\" height=\"19\" endellipsis=\"true\" align=\"left,singleline\" textpadding=\"2,0,2,0\" "
    L"textcolor=\"#FFFFFFFF\" font=\"2\" autotooltip=\"true\"";

}  // namespace

Cmm::CStringT<wchar_t> ReactorDisplayName(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& recorded) {
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = service && !id.IsEmpty() ? service->GetBuddyByJid(id) : nullptr;
    if (buddy) return BestBuddyName(buddy);
    return recorded.IsEmpty() ? id : recorded;
}

CEmojiReactionBuddyListTooltipWnd::CEmojiReactionBuddyListTooltipWnd()
    : CPopupWindow(L"tooltip_bk39394d.png", RECT{8, 6, 8, 11}, RECT{27, 0, 38, 28}, kLayout), owner_(this) {}

CEmojiReactionBuddyListTooltipWnd::~CEmojiReactionBuddyListTooltipWnd() {
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    owner_.Unbind();
}

HWND CEmojiReactionBuddyListTooltipWnd::CreatePopup(HWND paintWindow, int /*flags*/, int /*dpi*/) {
    if (!Create(paintWindow, L"", 0)) return nullptr;
    ModifyExStyle(0, WS_EX_NOACTIVATE);
    return m_hWnd;
}

void CEmojiReactionBuddyListTooltipWnd::BindOwnerPaintManager(DuiLib::CPaintManagerUI* owner) { owner_.Bind(owner); }

void CEmojiReactionBuddyListTooltipWnd::ShowFor(const RECT& anchor, const ReactionRequest& request,
                                               const ReactionRequest& /*again*/, const std::vector<Text>& ids) {
    ShowBuddies(ids, CEmojiReactionManager::FindForMessage(request.sessionId, request.messageId), owner_.Get(), anchor,
                request.emoji);
}

void CEmojiReactionBuddyListTooltipWnd::ShowBuddies(const std::vector<Text>& ids, CEmojiReactionManager* row,
                                                    DuiLib::CPaintManagerUI* owner, const RECT& anchor,
                                                    const Text& shownEmoji) {
    if (ids.empty() || !row) return;
    ownerManager = row;
    emoji = shownEmoji;
    names = ids;
    BindOwnerPaintManager(owner);
    FillNames(ids);
    if (!::IsWindow(m_hWnd)) return;
    ShowAt(anchor, 3, 0.5f, 0, true);
    ::ShowWindow(m_hWnd, SW_SHOWNA);
    UpdateContent();
}

bool CEmojiReactionBuddyListTooltipWnd::Hide() {
    ownerManager = nullptr;
    emoji.Empty();
    names.clear();
    StopHideTimer();
    mouseInside_ = 0;
    return CPopupWindow::Hide();
}

void CEmojiReactionBuddyListTooltipWnd::StartHideTimer() {
    hideTimerRunning = true;
    if (::IsWindow(m_hWnd)) SetTimer(kHoverPopupHideTimer, kHideMs);
}

void CEmojiReactionBuddyListTooltipWnd::StopHideTimer() {
    hideTimerRunning = false;
    if (::IsWindow(m_hWnd)) KillTimer(kHoverPopupHideTimer);
}

// ---- content ------------------------------------------------------------------------------

void CEmojiReactionBuddyListTooltipWnd::OnContentCreated() {
    FindNamedControl(this, all_, L"win_all");
    FindNamedControl(this, showMore_, L"btn_showmore");
    MarkInvisibleLayeredWindow(GetHWND());
}

void CEmojiReactionBuddyListTooltipWnd::FillNames(const std::vector<Text>& ids) {
    if (!all_) return;
    const int total = static_cast<int>(ids.size());
    const int shown = std::min(total, kMaxNames);
    int placed = 0;
    for (int i = 0; i < all_->GetCount(); ++i) {
        auto* item = dynamic_cast<CEmojiReactionBuddyListItem*>(all_->GetItemAt(i));
        if (!item) continue;
        if (placed < shown) {
            item->SetText(NameOf(ids[placed++]).GetString());
            item->SetVisible(true);
        } else {
            item->SetVisible(false);
        }
    }
    for (; placed < shown; ++placed) {
        auto* item = new CEmojiReactionBuddyListItem;
        item->ApplyAttributeList(kReactorNameAttributes);
        all_->Add(item);
        item->SetText(NameOf(ids[placed]).GetString());
        item->SetVisible(true);
    }
    if (!showMore_) return;
    showMore_->SetVisible(shown < total);
    Text more;
    more.Format(LoadResString(kMoreString).GetString(), total - shown);
    showMore_->SetText(more.GetString());
    all_->SetItemIndex(showMore_, all_->GetCount() - 1);
}

CEmojiReactionBuddyListTooltipWnd::Text CEmojiReactionBuddyListTooltipWnd::NameOf(const Text& id) const {
    return ReactorDisplayName(id, ownerManager ? ownerManager->RecordedReactorName(id) : Text());
}

std::vector<CEmojiReactionBuddyListItem*> CEmojiReactionBuddyListTooltipWnd::ShownItems() const {
    std::vector<CEmojiReactionBuddyListItem*> items;
    for (int i = 0; all_ && i < all_->GetCount(); ++i) {
        auto* item = dynamic_cast<CEmojiReactionBuddyListItem*>(all_->GetItemAt(i));
        if (item && item->IsVisible()) items.push_back(item);
    }
    return items;
}

// As wide as the widest line (between 50 and 300 logical pixels), as tall
// as the lines.
void CEmojiReactionBuddyListTooltipWnd::GetContentSize(SIZE& size) {
    int widest = 0, height = 0;
    for (int i = 0; all_ && i < all_->GetCount(); ++i) {
        DuiLib::CControlUI* child = all_->GetItemAt(i);
        if (!child || !child->IsVisible()) continue;
        auto* label = dynamic_cast<DuiLib::CLabelUI*>(child);
        widest = std::max(widest, label ? label->GetAutoMaxWidth() : child->GetMaxWidth(true));
        const RECT padding = child->GetPadding(true);
        height += child->GetFixedHeight(true) + padding.top + padding.bottom;
    }
    const int low = DuiLib::CHighDpi::ToPixel(kMinWidth, this), high = DuiLib::CHighDpi::ToPixel(kMaxWidth, this);
    size = {std::min(high, std::max(low, widest)), height};
}

void CEmojiReactionBuddyListTooltipWnd::OnShowMoreClicked() {
    CEmojiReactionManager* row = ownerManager;
    const Text shownEmoji = emoji;
    CMessageEmojiReactionLayoutUI* control = row ? row->GetRow() : nullptr;
    DuiLib::CPaintManagerUI* manager = control ? control->GetManager() : nullptr;
    // The window goes first, so the activation the click gave it goes back to
    // the conversation and not to the list (losing it may hide the tooltip
    // all the way). The list opens while the tooltip names its row again, so
    // it takes that row of the message.
    CPopupWindow::Hide();
    if (row && manager) {
        ownerManager = row;
        emoji = shownEmoji;
        const ReactionRequest request{row->GetSessionId(), row->GetMessageId(), shownEmoji};
        CHVWndContainer::GetInstance().ShowReactionFullBuddyList(manager, request, 0);
    }
    Hide();
}

void CEmojiReactionBuddyListTooltipWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"click" && showMore_ && msg.pSender == showMore_) OnShowMoreClicked();
}

// ---- messages ----------------------------------------------------------------------------

LRESULT CEmojiReactionBuddyListTooltipWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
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
        StartHideTimer();
        break;
    case WM_TIMER:
        if (wParam == kHoverPopupHideTimer) {
            Hide();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LosesActivationToStranger(m_hWnd, wParam, lParam)) Hide();
        break;
    case WM_KEYDOWN:
    case WM_DPICHANGED: return 0;
    case WM_DESTROY:
        owner_.Unbind();
        all_ = nullptr;
        showMore_ = nullptr;
        UnmarkInvisibleLayeredWindow(m_hWnd);
        break;
    default: break;
    }
    return CPopupWindow::HandleMessage(message, wParam, lParam);
}

LRESULT CEmojiReactionBuddyListTooltipWnd::MessageHandler(UINT message, WPARAM, LPARAM, bool& handled) {
    handled = false;
    if (IsOwnerClosingMessage(message) && ::IsWindowVisible(m_hWnd)) Hide();
    return 0;
}
