#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"

// The header above each day's rows of both meetings-page lists (layout
// 366, height 56): the day's text and a separator line. Disabled, so it is
// never selected. UI thread only.
class CDateItem : public DuiLib::CListContainerElementUI {
public:
    static constexpr int kLayout = 366;
    static constexpr int kHeight = 56;

    CDateItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    void DoInit() override;
    // Shows `text`; the separator line shows when `showLine` is set.
    void SetDate(const Cmm::CStringT<wchar_t>& text, bool showLine);
    DuiLib::CLabelUI* GetDateLabel() const { return date_; }
    DuiLib::CControlUI* GetLine() const { return line_; }

private:
    void FindControls();
    DuiLib::CLabelUI* date_ = nullptr;
    DuiLib::CControlUI* line_ = nullptr;
};
