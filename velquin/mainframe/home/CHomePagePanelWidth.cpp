// The upcoming-meeting card's width follows where its panel lands: a little
// room gained or lost at its right edge widens or narrows it within 336..356.
#include <algorithm>
#include <utility>

#include "mainframe/home/CHomePagePanel.h"

namespace {

constexpr int kMargin = 16;
constexpr int kNarrowest = 336;
constexpr int kWidest = 356;

}  // namespace

CHomePagePanel::UpcomingFit CHomePagePanel::FitUpcomingPanel(int oldRight, int newRight, int cardWidth,
                                                             int cardInsetRight, UINT scalePercent) {
    UpcomingFit fit;
    if (oldRight == 0 || newRight == 0) return fit;
    const int margin = DuiLib::CHighDpi::ToPixelByFactor(kMargin, scalePercent);
    const int narrowest = DuiLib::CHighDpi::ToPixelByFactor(kNarrowest, scalePercent);
    const int widest = DuiLib::CHighDpi::ToPixelByFactor(kWidest, scalePercent);
    const int slack = newRight - oldRight + cardInsetRight;
    if ((slack > margin && cardWidth < widest) || (slack < margin && cardWidth > narrowest))
        fit.width = std::clamp(cardWidth + slack - margin, narrowest, widest);
    else if (slack < margin && cardWidth == narrowest)
        fit.shift = slack - margin;
    return fit;
}

bool CHomePagePanel::OnUpcomingPanelSize(void* param) {
    // Our own resize or move below lands here again: it is already fitted.
    auto* panel = static_cast<DuiLib::CControlUI*>(param);
    DuiLib::CControlUI* card = PageCardContainer();
    if (fittingUpcoming_ || !panel || !card) return true;
    const int oldRight = upcomingRight_;
    upcomingRight_ = panel->GetPos().right;
    // The card's own container (the card's layout) gives the right inset.
    auto* holder = dynamic_cast<DuiLib::CContainerUI*>(panel);
    auto* inner = holder ? dynamic_cast<DuiLib::CContainerUI*>(holder->FindSubControl(L"container_upcoming_meeting"))
                         : nullptr;
    const int inset = inner ? inner->GetInset(true).right : 0;
    const UpcomingFit fit = FitUpcomingPanel(oldRight, upcomingRight_, card->GetWidth(), inset, GetScaleFactor());
    if (!fit.width && !fit.shift) return true;
    fittingUpcoming_ = true;
    if (fit.width) {
        // The card lays out the panel it holds: the panel's own left edge is
        // taken first and given back last.
        const RECT cardRect = card->GetPos(), panelRect = panel->GetPos();
        for (const auto& [control, rect] : {std::make_pair(card, cardRect), std::make_pair(panel, panelRect)}) {
            control->SetFixedWidth(fit.width, false);
            control->SetPos(RECT{rect.left, rect.top, rect.left + fit.width, rect.bottom});
        }
    } else {
        // The card holds the panel: moving the card moves both.
        card->Move(SIZE{fit.shift, 0});
        if (panel->GetParent() != card) panel->Move(SIZE{fit.shift, 0});
    }
    fittingUpcoming_ = false;
    upcomingRight_ = panel->GetPos().right;
    return true;
}
