#pragma once

#include "UIlib.h"
#include "contacts/CContactsItemBase.h"

// The title above a run of sections of the directory (layout 372). Deleted
// by its list. UI thread only.
class CGroupsCategoryItem : public CContactsItemBase {
public:
    static constexpr int kLayout = 372;
    static constexpr int kHeight = 50;

    explicit CGroupsCategoryItem(DuiLib::CPaintManagerUI* manager);

    void SetText(const Text& title) override;
    Text GetText() override;
    // The title's tooltip: its text while it is cut.
    void RefreshTooltip();

    DuiLib::CLabelUI* GetTitleLabel() const { return title_; }
    LPCTSTR GetClass() const override { return L"GroupsCategoryItem"; }
    void DoInit() override;

protected:
    Text BuildAccText() override { return GetText(); }

private:
    bool OnResize(void* param);

    DuiLib::CLabelUI* title_ = nullptr;  // "lb_group_category_name"
    bool hooked_ = false;
};
