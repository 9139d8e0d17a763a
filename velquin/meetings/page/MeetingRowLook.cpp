#include "meetings/page/MeetingRowLook.h"

#include <algorithm>

namespace {

constexpr wchar_t kSelectedBk[] = L"res='list_item_background.svg?select' restype='QPIMGRES' corner='12,12,12,12'";
constexpr wchar_t kPersonalSelectedBk[] =
    L"res='LIST_ITEM_BACKGROUND.svg?select' restype='QPIMGRES' corner='12,12,12,12'";
constexpr wchar_t kHotBk[] = L"res='LIST_ITEM_HOVER.svg' restype='QPIMGRES' corner='12,12,12,12'";
constexpr wchar_t kWhiteButton[] = L"res='btn_white_24.svg' restype='QPIMGRES' corner='8,8,8,8'";
constexpr wchar_t kWhiteOutlineButton[] = L"res='btn_white_outline_24.svg' restype='QPIMGRES' corner='8,8,8,8'";
constexpr wchar_t kBlueButton[] = L"res='BTN_BLUE_24.SVG' restype='QPIMGRES' corner='8,8,8,8'";
constexpr wchar_t kGreyOutlineButton[] = L"res='BTN_GRAY_OUTLINE_24.SVG' restype='QPIMGRES' corner='8,8,8,8'";

constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kBlue = 0xFF0E71EB;
constexpr DWORD kSlate = 0xFF6D788F;

void SetButtonLook(DuiLib::CButtonUI* button, DWORD text, DWORD hot, DWORD pushed, const wchar_t* image) {
    if (!button) return;
    button->SetTextColor(text);
    button->SetHotTextColor(hot);
    button->SetPushedTextColor(pushed);
    button->SetNormalImage(image);
}

}  // namespace

int RowLookOf(bool selected, bool hot) { return selected ? kRowLookSelected : hot ? kRowLookHot : kRowLookNormal; }

void ApplyItemLook(int state, const MeetingRowLookParts& parts) {
    if (state != kRowLookNormal && state != kRowLookHot && state != kRowLookSelected) return;
    const bool selected = state == kRowLookSelected;
    if (parts.container) {
        parts.container->SetBkImage(selected ? (parts.personalRow ? kPersonalSelectedBk : kSelectedBk)
                                             : state == kRowLookHot ? kHotBk : L"");
    }
    for (int i = 0; i < 4; ++i) {
        if (parts.labels[i]) parts.labels[i]->SetTextColor(selected ? kWhite : parts.labelColours[i]);
    }
    if (selected) {
        SetButtonLook(parts.primary, kBlue, kWhite, kWhite, kWhiteButton);
        SetButtonLook(parts.secondary, kWhite, kSlate, kSlate, kWhiteOutlineButton);
    } else {
        SetButtonLook(parts.primary, kWhite, kWhite, kWhite, kBlueButton);
        SetButtonLook(parts.secondary, kSlate, kSlate, kSlate, kGreyOutlineButton);
    }
}

int WrappedLabelHeight(DuiLib::CLabelUI* label, int width) {
    DuiLib::CPaintManagerUI* manager = label ? label->GetManager() : nullptr;
    if (!label || width <= 0) return 0;
    const RECT padding = label->GetTextPadding();
    int height = 0;
    if (manager) {
        const SIZE size = DuiLib::CRenderEngine::NewGetTextSize(manager->GetPaintDC(), manager, label->GetText(),
                                                               label->GetFont(), label->GetTextStyle(), width);
        height = size.cy;
    }
    return std::max<int>(height + padding.top + padding.bottom, label->GetMinHeight());
}

void EqualizeRowButtons(DuiLib::CButtonUI* primary, DuiLib::CButtonUI* secondary, DuiLib::CControlUI* column,
                        bool onlyVisible) {
    if (!primary || !secondary || !column) return;
    int width = 0;
    for (DuiLib::CButtonUI* button : {primary, secondary}) {
        if (onlyVisible && !button->IsVisible()) continue;
        width = std::max(width, std::max(button->GetMinWidth(), button->GetFixedWidth()));
    }
    for (DuiLib::CButtonUI* button : {primary, secondary}) {
        button->SetFixedWidth(width);
        button->SetAutoCalcWidth(false);
    }
    const RECT padding = primary->GetPadding();
    column->SetFixedWidth(width + padding.left + padding.right);
}

void FitRowToTopic(DuiLib::CControlUI* row, DuiLib::CControlUI* container, DuiLib::CContainerUI* labels,
                   DuiLib::CLabelUI* topic, std::initializer_list<DuiLib::CLabelUI*> lines, int minHeight) {
    if (!row || !topic || !topic->IsVisible() || !container || !labels) return;
    int width = topic->GetWidth();
    if (width <= 0) {
        const RECT outer = container->GetPadding();
        const RECT own = topic->GetPadding();
        width = row->GetFixedWidth() - outer.left - outer.right - own.left - own.right;
    }
    const RECT text = topic->GetTextPadding();
    width -= text.left + text.right;
    if (width <= 0) return;
    const int topicHeight = WrappedLabelHeight(topic, width);
    if (topicHeight != topic->GetFixedHeight()) {
        topic->SetFixedHeight(topicHeight);
        container->NeedUpdate();
    }
    int height = topicHeight;
    for (DuiLib::CLabelUI* line : lines)
        if (line && line->IsVisible()) height += line->GetFixedHeight();
    const RECT inset = labels->GetInset();
    height = std::max<int>(height + inset.top + inset.bottom + 5, minHeight);
    if (height != row->GetFixedHeight()) row->SetFixedHeight(height);
}
