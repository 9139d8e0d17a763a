#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "list/IDockItem.h"

class CUnicodeEmojiPanelUI;

// The header row of one category of the Unicode emoji panel (layout 548,
// 22 high). It carries the category's label as user data and, when the
// list docks it at the top, selects that category's option in the panel.
class CUnicodeEmojiCategoryTitleUI : public DuiLib::CListContainerElementUI, public IDockItem {
public:
    static constexpr UINT kLayout = 548;
    static constexpr int kHeight = 22;

    // `panel` (borrowed, may be null) hears the docking.
    CUnicodeEmojiCategoryTitleUI(CUnicodeEmojiPanelUI* panel, DuiLib::IDialogBuilderCallback* callback,
                                 DuiLib::CPaintManagerUI* manager);
    LPCTSTR GetClass() const override { return L"UnicodeEmojiCategoryTitleUI"; }
    LPVOID GetInterface(LPCTSTR name) override;
    // The header text.
    void SetTitle(const Cmm::CStringT<wchar_t>& text);
    Cmm::CStringT<wchar_t> GetTitle() const;
    void Dock(bool atTop) override;

private:
    CUnicodeEmojiPanelUI* panel_;
    DuiLib::CLabelUI* label_ = nullptr;
};
