#include "chat/messages/items/OutdatedTipRow.h"

#include <algorithm>

#include "container/CHVWndContainer.h"

namespace {

// Room the rows keep free beside the label and the button (logical).
const int kReservedWidth = 88;
const int kUnboundedHeight = 9999;

}  // namespace

int FitOutdatedTipLabel(DuiLib::CControlUI& row, DuiLib::CLabelUI& label, DuiLib::CControlUI& button) {
    const RECT rc = row.GetPos();
    const RECT pad = button.GetPadding(true);
    const int available =
        rc.right - rc.left - row.Scale(kReservedWidth) - pad.left - pad.right - button.GetFixedWidth(true);
    label.SetAutoCalcWidth(true);
    // An automatic width is the text's own: measure it unbounded.
    const int natural = label.GetFitContentSize(kUnboundedHeight).cx;
    if (natural <= available) return std::max(1, natural);
    label.SetAutoCalcWidth(false);
    label.SetFixedWidth(std::max(0, available), false);
    return std::max(1, available);
}

void OpenOutdatedTip(DuiLib::CControlUI& row, DuiLib::CControlUI& button, bool keyboard) {
    DuiLib::CPaintManagerUI* manager = row.GetManager();
    if (!manager) return;
    const RECT at = button.GetPos();
    POINT corner = {at.left, at.top};
    ::ClientToScreen(manager->GetPaintWindow(), &corner);
    // The window takes the row's scale.
    DuiLib::CScalable scale;
    scale.SetScaleFactor(row.GetScaleFactor());
    scale.SetDpi(MulDiv(96, static_cast<int>(row.GetScaleFactor()), 100));
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.ShowOutdatedMessagesTip(corner, manager->GetPaintWindow(), keyboard ? 1 : 0, &scale);
    container.KillOutdatedMessagesTipTimer();
}

void LeaveOutdatedTip() {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.KillOutdatedMessagesTipShowTimer();
    container.RestartOutdatedMessagesTipTimer();
}
