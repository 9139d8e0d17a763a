#pragma once

#include <windows.h>

#include "UIlib.h"

// The GIF tab of the emoji picker: trending GIFs and GIF search.
class CGiphyPanelUI : public DuiLib::CVerticalLayoutUI {
public:
    // `callback` is the picker's dialog builder callback; both borrowed.
    CGiphyPanelUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager);
    // The picker shows the GIF tab.
    void OnShown();
    // The keys the picker passes on.
    void OnKeyDown(UINT key);
};
