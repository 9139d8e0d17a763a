#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "UIlib.h"
#include "CButtonUI.h"
#include "CListContainerElementUI.h"
#include "CListUI.h"

namespace DuiLib {
class CRichEditUI;
}

// One row of a list menu. A completed left click inside it is reported as
// "listmenuclick"; its named labels take the colours of its "normal_clr*"
// attributes, or of "select_clr*" while it is selected (the menus select on
// hover); with "auto_set_edit_hover" the note box inside swaps its
// background while the row is selected.
class CListContainerElementUIEx : public DuiLib::CListContainerElementUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    bool Select(bool select = true, bool triggerEvent = true) override;

    const std::vector<uint32_t>& GetNormalColors() const { return normalColors_; }
    const std::vector<uint32_t>& GetSelectColors() const { return selectColors_; }
    bool ColorsRichEdits() const { return colorRichEdits_; }
    bool SetsNoteHover() const { return hoverNote_; }

    // The named labels (and, with either flag, named rich edits) inside the
    // row, depth first in child order.
    std::vector<DuiLib::CControlUI*> CollectNamedControls() const;
    // "#AARRGGBB" or "AARRGGBB" after blanks; 0 when unreadable.
    static uint32_t ParseColor(LPCTSTR value);

private:
    void Recolor(bool selected);
    void ApplyNoteBackground(bool selected);
    void Collect(DuiLib::CControlUI* parent, std::vector<DuiLib::CControlUI*>& out) const;

    std::vector<uint32_t> normalColors_;
    std::vector<uint32_t> selectColors_;
    bool colorRichEdits_ = false;
    bool hoverNote_ = false;
};

// A button whose caption can be painted with a two-colour diagonal gradient
// (set in code by its window); it keeps the Tab key for itself.
class CCustomizeTabButton : public DuiLib::CButtonUI {
public:
    bool IsMsgFocusControlWant(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintText(HDC hDC) override;
    // "hotfont": the font index used while the button is hot or pushed.
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void SetHotFont(int index) {
        hotFont_ = index;
        Invalidate();
    }
    int GetHotFont() const { return hotFont_; }
    // The font the caption is drawn in now: the hot font while hot or
    // pushed (when set), else the button's own.
    int GetPaintFont() const;
    // With DT_CALCRECT in the text style the caption is only measured; the
    // text rectangle it needs is kept here.
    RECT GetMeasuredRect() const { return measured_; }

    void SetGradient(bool on, uint32_t startColor, uint32_t endColor) {
        gradient_ = on;
        gradientStart_ = startColor;
        gradientEnd_ = endColor;
        Invalidate();
    }
    bool IsGradient() const { return gradient_; }
    uint32_t GetGradientStart() const { return gradientStart_; }
    uint32_t GetGradientEnd() const { return gradientEnd_; }

private:
    bool gradient_ = false;
    uint32_t gradientStart_ = 0;
    uint32_t gradientEnd_ = 0;
    int hotFont_ = -1;
    RECT measured_ = {};
};

// The menus' list: it sends no accessibility focus of its own (the menu
// window raises its own) and keeps the Tab key.
class CListUIWithoutAccNotify : public DuiLib::CListUI {
public:
    bool IsMsgFocusControlWant(UINT message, WPARAM wParam, LPARAM lParam) override;
    void NotifyGotAccFocus() override {}
};
