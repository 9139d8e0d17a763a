#include "controls/ControlUtils.h"

#include "UIlib.h"
#include "strings/ResourceStrings.h"

void SetResText(DuiLib::CControlUI* control, int stringId) {
    if (control) control->SetText(LoadResString(stringId).c_str());
}

void SetResTextFormatted(const Cmm::CStringT<wchar_t>& format, DuiLib::CControlUI* control, int stringId) {
    if (!control) return;
    // The format's %s is a wide string, as in the resource texts.
    DuiLib::CDuiString text;
    text.Format(format.c_str(), LoadResString(stringId).c_str());
    control->SetText(text);
}

void SetControlText(const Cmm::CStringT<wchar_t>& text, DuiLib::CControlUI* control) {
    if (control) control->SetText(text.c_str());
}

void SetResToolTip(DuiLib::CControlUI* control, int stringId) {
    if (control) control->SetToolTip(LoadResString(stringId).c_str());
}

void SetControlVisible(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}

namespace {

// The cursor when `useCursor` and it lies on the control, else `fallback`
// (client coordinates), as a logical screen point.
int ControlPoint(POINT* out, DuiLib::CControlUI* control, bool useCursor, POINT fallback) {
    if (!out || !control) return 0;
    DuiLib::CPaintManagerUI* manager = control->GetManager();
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    if (!window || !::IsWindow(window)) return 0;
    const RECT r = control->GetPos();
    POINT point = fallback;
    if (useCursor) {
        POINT cursor;
        ::GetCursorPos(&cursor);
        POINT client = cursor;
        ::ScreenToClient(window, &client);
        if (::PtInRect(&r, client)) point = client;
    }
    // Pop-ups are placed in logical units of the window's scale.
    ::ClientToScreen(window, &point);
    const int scale = static_cast<int>(manager->GetScaleFactor());
    *out = {DuiLib::CHighDpi::ToLogicByFactor(point.x, scale), DuiLib::CHighDpi::ToLogicByFactor(point.y, scale)};
    return 1;
}

}  // namespace

int GetControlAnchorPoint(POINT* out, DuiLib::CControlUI* control, bool useBottomCentre) {
    const RECT r = control ? control->GetPos() : RECT{};
    return ControlPoint(out, control, !useBottomCentre, {(r.left + r.right) / 2, r.bottom});
}

int GetControlMenuPoint(POINT* out, DuiLib::CControlUI* control) {
    const RECT r = control ? control->GetPos() : RECT{};
    return ControlPoint(out, control, true, {r.right, r.bottom});
}

int GetControlScreenPoint(POINT* out, DuiLib::CControlUI* control, POINT client) {
    return ControlPoint(out, control, false, client);
}

int GetCursorScreenPoint(POINT* out, DuiLib::CControlUI* control) {
    DuiLib::CPaintManagerUI* manager = control ? control->GetManager() : nullptr;
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    if (!window || !::IsWindow(window)) return 0;
    POINT cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(window, &cursor);
    return ControlPoint(out, control, false, cursor);
}

int MeasureLabelTextWidth(const Cmm::CStringT<wchar_t>& text, DuiLib::CLabelUI* label, bool) {
    if (text.IsEmpty() || !label || !label->GetManager()) return 0;
    const SIZE size = DuiLib::CRenderEngine::NewGetTextSize(nullptr, label->GetManager(), text.c_str(),
                                                            label->GetFont(), label->GetTextStyle(), 9999);
    const RECT padding = label->GetTextPadding(true);
    return size.cx + padding.left + padding.right;
}

void ScrollChildIntoView(DuiLib::CControlUI* child, DuiLib::CContainerUI* container) {
    if (!child || !container) return;
    const RECT c = child->GetPos(), box = container->GetPos();
    SIZE pos = container->GetScrollPos();
    if (c.bottom > box.bottom) pos.cy += c.bottom - box.bottom;
    else if (c.top < box.top) pos.cy -= box.top - c.top;
    else return;
    container->SetScrollPos(pos);
}

bool IsRowNearListView(const DuiLib::CControlUI* row, const RECT& rc) {
    const DuiLib::CControlUI* list = row ? row->GetParent() : nullptr;
    if (!list || !row->IsVisible()) return false;
    const RECT view = list->GetPos();
    const LONG margin = view.bottom - view.top;
    return rc.bottom > view.top - margin && rc.top < view.bottom + margin && rc.right > rc.left && rc.bottom > rc.top;
}
