#pragma once

#include "search/quick/CSearchListItemBase.h"

// A search-messages (kind 1) or browse-files (kind 2) row of the quick search
// (layout 382); kind 3 shows no icon. Also the base of the history rows,
// which share its icon, text and colours.
class CSearchFunctionItem : public CSearchListItemBase {
public:
    static constexpr int kLayout = 382;
    static constexpr int kHeight = 40;

    CSearchFunctionItem(DuiLib::CPaintManagerUI* manager, CSearchItemUIEventHandler* handler, int layout = kLayout);

    LPVOID GetInterface(LPCTSTR name) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    void RefreshColors() override;

    // The kind and its icon.
    void SetKind(int kind);
    int GetKind() const { return kind_; }
    // The row's text (what was searched) and the label showing it.
    void SetSearchText(const Text& text, const Text& label);
    const Text& GetSearchText() const { return text_; }
    Text GetLabelText() const;
    DuiLib::CLabelUI* GetInfoLabel() const { return info_; }

protected:
    // The label's tooltip holds the whole text when it does not fit; `clear`
    // also removes it when it fits.
    void FitTooltip(bool clear);

    DuiLib::CLabelUI* logo_ = nullptr;
    DuiLib::CLabelUI* info_ = nullptr;

private:
    int kind_ = 1;
    Text text_;
};
