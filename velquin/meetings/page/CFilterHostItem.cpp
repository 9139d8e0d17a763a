#include "meetings/page/CFilterHostItem.h"

#include "contacts/ContactsRowLayout.h"

#include "controls/AccessibilityNames.h"
#include "controls/ControlUtils.h"
#include "meetings/page/MeetingsPageSinks.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kHostFilterTitle = 20139;
// Room for the drop-down mark and the gaps beside the two texts.
constexpr int kPanelExtraWidth = 30;

// The text's width in the label's font, without its text padding, in
// logical units (the panel's fixed width is one).
int TextWidthOf(DuiLib::CLabelUI* label, const Cmm::CStringT<wchar_t>& text) {
    const RECT padding = label->GetTextPadding(true);
    const int pixels = MeasureLabelTextWidth(text, label, false) - padding.left - padding.right;
    DuiLib::CPaintManagerUI* manager = label->GetManager();
    if (pixels <= 0 || !manager) return 0;
    return DuiLib::CHighDpi::ToLogicByFactor(pixels, manager->GetScaleFactor());
}

}  // namespace

CFilterHostItem::CFilterHostItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                 IMenuFilterHostItemSink* sink)
    : sink_(sink), manager_(manager) {
    static DuiLib::CDialogBuilder layout;
    DuiLib::CControlUI* root = layout.GetMarkup()->IsValid()
                                   ? layout.Create(callback, manager)
                                   : layout.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager);
    if (root) Add(root);
    SetFixedHeight(kHeight);
    FindControls();
}

CFilterHostItem::~CFilterHostItem() {
    if (panel_) panel_->OnEvent -= DuiLib::MakeDelegate(this, &CFilterHostItem::OnPanelEvent);
}

void CFilterHostItem::FindControls() {
    if (found_) return;
    found_ = true;
    line_ = FindNamedInRow(this, L"grey_line");
    title_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(this, L"lb_host_title"));
    name_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(this, L"lb_host_name"));
    dropdown_ = FindNamedInRow(this, L"img_dropdwon");
    panel_ = FindNamedInRow(this, L"panel_host");
    blankLeft_ = FindNamedInRow(this, L"blank_ctl_left_");
    blankRight_ = FindNamedInRow(this, L"blank_ctl_right_");
    if (title_) title_->SetText(LoadResString(kHostFilterTitle));
    if (panel_) panel_->OnEvent += DuiLib::MakeDelegate(this, &CFilterHostItem::OnPanelEvent);
    RefreshAccName();
}

void CFilterHostItem::DoInit() {
    CListContainerElementUI::DoInit();
    FindControls();
}

void CFilterHostItem::RefreshAccName() {
    if (!panel_) return;
    Cmm::CStringT<wchar_t> name = LoadResString(kHostFilterTitle) + L" ";
    if (name_) name += name_->GetText().GetData();
    SetAccDisplayName(panel_, name);
}

void CFilterHostItem::SetHostName(const Cmm::CStringT<wchar_t>& title) {
    if (!manager_ || !name_ || !panel_ || !title_ || !blankLeft_ || !blankRight_) return;
    name_->SetText(title.GetString());
    blankLeft_->SetFixedWidth(0);
    blankRight_->SetFixedWidth(0);
    const int width = TextWidthOf(name_, title) + TextWidthOf(title_, title_->GetText().GetData());
    panel_->SetFixedWidth(width + kPanelExtraWidth);
    RefreshAccName();
}

void CFilterHostItem::RequestMenu() {
    if (!sink_ || !title_) return;
    const RECT r = title_->GetPos();
    sink_->ShowFilterHostMenu({r.right, r.bottom});
}

bool CFilterHostItem::OnPanelEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !panel_) return true;
    const RECT r = panel_->GetPos();
    const bool inside = ::PtInRect(&r, event->ptMouse) != FALSE;
    switch (event->Type) {
    case DuiLib::UIEVENT_MOUSEMOVE:
        if (!(panelState_ & UISTATE_CAPTURED)) return true;
        if (inside) panelState_ |= UISTATE_PUSHED;
        else panelState_ &= ~UISTATE_PUSHED;
        break;
    case DuiLib::UIEVENT_MOUSELEAVE:
        if (!IsEnabled()) return true;
        panelState_ &= ~UISTATE_HOT;
        break;
    case DuiLib::UIEVENT_MOUSEENTER:
        if (!IsEnabled()) return true;
        panelState_ |= UISTATE_HOT;
        break;
    case DuiLib::UIEVENT_BUTTONDOWN:
    case DuiLib::UIEVENT_DBLCLICK:
        if (!IsEnabled() || !inside) return true;
        panelState_ |= UISTATE_CAPTURED | UISTATE_PUSHED;
        break;
    case DuiLib::UIEVENT_BUTTONUP:
        if (!(panelState_ & UISTATE_CAPTURED)) return true;
        panelState_ &= ~(UISTATE_CAPTURED | UISTATE_PUSHED);
        PaintPanelState();
        // Dragged out before the release: no menu.
        if (inside) RequestMenu();
        return true;
    case DuiLib::UIEVENT_KEYUP:
        if (!IsKeyboardEnabled()) return true;
        if (event->chKey != VK_SPACE && event->chKey != VK_RETURN && event->wParam != VK_SPACE &&
            event->wParam != VK_RETURN)
            return true;
        PaintPanelState();
        RequestMenu();
        return true;
    default: return true;
    }
    PaintPanelState();
    return true;
}

void CFilterHostItem::PaintPanelState() {
    if (!panel_) return;
    panel_->SetBkColor((panelState_ & UISTATE_PUSHED) ? kPanelPushed
                       : (panelState_ & UISTATE_HOT)  ? kPanelHot
                                                      : kPanelNormal);
}
