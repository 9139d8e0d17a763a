#pragma once

#include "search/quick/CSearchListItemBase.h"

// The quick search's "more" row: how many contacts were found beyond the
// rows shown; it opens the contacts tab of the search view.
class CSearchMoreItem : public CSearchListItemBase {
public:
    static constexpr int kHeight = 40;

    CSearchMoreItem(CSearchItemUIEventHandler* handler, int count);

    void RefreshColors() override;
    int GetMoreCount() const { return count_; }
    DuiLib::CLabelUI* GetLabel() const { return label_; }

private:
    DuiLib::CLabelUI* label_ = nullptr;
    int count_;
};
