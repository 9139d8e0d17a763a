// The panel's layout: its paint manager, DPI and colour changes, and the
// input area's height.
#include "chat/conversation/panel/CChatMsgPanel.h"

#include <textserv.h>

#include <algorithm>

#include "chat/conversation/panel/PanelKeyFilter.h"
#include "chat/page/CChatMsgController.h"
#include "chat/popups/CAtListWnd.h"
#include "chat/services/CChatDataManager.h"
#include "container/CHVWndContainer.h"

void CChatMsgPanel::SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init) {
    // The panel moves to another window (docked out or in, or taken off
    // one): its window filter, its own timers and everything it builds or
    // opens follow. Before DoInit the panel has joined no filter yet.
    DuiLib::CPaintManagerUI* const old = paintManager;
    if (manager != old) {
        if (initialised) {
            KillPanelTimers();
            LeavePanelKeyFilter(old, this);
        }
        paintManager = manager;
    }
    CContainerUI::SetManager(manager, parent, init);
    if (!initialised) return;
    if (manager != old) JoinPanelKeyFilter(manager, this);
    // Without a manager the compose box's shortcuts leave the old one.
    inputBoxHelper.SetPaintManager(manager);
    if (!manager) return;
    listHelper.SetPaintManager(manager);
    if (addMessageHandler) addMessageHandler->SetPaintManager(manager);
    if (CChatMsgController* controller = GetMsgController()) controller->paintManager = manager;
}

void CChatMsgPanel::ReLayout() {
    // `minInputHeight` is kept in logical units, so a DPI change needs no
    // conversion of it.
    CContainerUI::ReLayout();
    if (IsVisible()) {
        RefreshThreadItemDecorations();
    } else if (CChatDataManager* data = GetChatDataManager()) {
        data->SetSessionFlag(sessionId, 4);
    }
    inputBoxHelper.ResetCharFormat();
}

void CChatMsgPanel::ReLayoutSelf() { CContainerUI::ReLayoutSelf(); }

void CChatMsgPanel::OnSysColorChanged() {
    CContainerUI::OnSysColorChanged();
    ApplyHighContrastToComposeBox();
    listHelper.RebuildAppTemplateItems();
}

void CChatMsgPanel::ApplyHighContrastToComposeBox() {
    if (!composeBox) return;
    RECT inset = composeBox->GetInset(false);
    // High contrast draws a border: the text keeps clear of it.
    inset.left = DuiLib::HighContrastIsUsing() ? 4 : 0;
    composeBox->SetInset(inset, true);
}

namespace {

// The height of the box's content as its lines wrap: at the width of its
// text rectangle (the box less its inset and scroll bar). The box's text
// services already hold the height of the lines it shows; measuring again
// would wrap the whole text anew on every key (a long draft costs
// milliseconds per key, twice: the measure, then the next paint restoring
// the box's own lines). Not laid out for that rectangle (not placed yet, or
// changed since, as when its scroll bar comes or goes): measured at its
// width, the one its next layout wraps at.
int ComposeContentHeight(DuiLib::CRichEditUI& box) {
    const int laidOut = box.GetLaidOutContentHeight();
    if (laidOut >= 0) return laidOut;
    const RECT text = box.GetTextRect();
    return box.GetFitContentSize(std::max<int>(0, text.right - text.left)).cy;
}

}  // namespace

void CChatMsgPanel::ResizeInputArea() {
    if (!actionBar || !wholeInput || !inputArea || !composeBox) return;
    const int content = ComposeContentHeight(*composeBox);
    const RECT barPadding = actionBar->GetPadding(true);
    const RECT areaPadding = inputArea->GetPadding(true);
    int height = content + actionBar->GetFixedHeight(true) + barPadding.top + barPadding.bottom + areaPadding.top +
                 areaPadding.bottom;
    height = std::max(height, DuiLib::CHighDpi::ToPixelByFactor(minInputHeight, GetScaleFactor()));
    const int maxHeight = composeBox->GetMaxHeight(true);
    if (maxHeight < height) height = maxHeight;
    wholeInput->SetFixedHeight(height, false);
    // The box keeps its last line in view while it grows.
    const SIZE range = composeBox->GetScrollRange();
    if (range.cy < 1 || range.cy == inputScroll.y) return;
    composeBox->SetScrollPos(SIZE{range.cx, range.cy - 1});
    const SIZE now = composeBox->GetScrollRange();
    composeBox->TxSendMessage(EM_SCROLLCARET, 0, 0, nullptr);
    inputScroll = POINT{now.cx, now.cy};
}

bool CChatMsgPanel::OnInputAreaSize(void* /*param*/) {
    ResizeInputArea();
    return true;
}

void CChatMsgPanel::ApplyComposeVisibility() {
    if (wholeInput) wholeInput->SetVisible(inputLayoutValue == 15);
}

void CChatMsgPanel::ApplyFakeInputVisibility() {
    if (fakeInput) fakeInput->SetVisible(fakeInputValue != 0);
}

void CChatMsgPanel::RepositionMentionList() {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!container.IsAtListVisible()) return;
    if (CAtListWnd* list = container.GetAtList()) list->AdjustPosition(GetMentionListAnchor());
}

POINT CChatMsgPanel::GetMentionListAnchor() {
    POINT point = {0, 0};
    ::GetCaretPos(&point);
    // Logical units of the panel, 25 below the caret, then the screen.
    const UINT scale = GetScaleFactor();
    point.y = DuiLib::CHighDpi::ToLogicByFactor(point.y, scale) + 25;
    point.y = DuiLib::CHighDpi::ToPixelByFactor(point.y, scale);
    if (HWND window = GetPaintWindow()) ::ClientToScreen(window, &point);
    point.x = DuiLib::CHighDpi::ToLogicByFactor(point.x, scale);
    point.y = DuiLib::CHighDpi::ToLogicByFactor(point.y, scale);
    return point;
}

RECT CChatMsgPanel::ToLogicalRect(DuiLib::CControlUI* control, RECT rect) {
    DuiLib::CPaintManagerUI* manager = control ? control->GetManager() : nullptr;
    if (!manager) return rect;
    const UINT from = control->GetScaleFactor(), to = manager->GetScaleFactor();
    auto convert = [from, to](LONG& v) {
        v = DuiLib::CHighDpi::ToLogicByFactor(DuiLib::CHighDpi::ToPixelByFactor(v, from), to);
    };
    convert(rect.left);
    convert(rect.top);
    convert(rect.right);
    convert(rect.bottom);
    return rect;
}
