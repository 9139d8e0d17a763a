#pragma once

#include <windows.h>

#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"

// The custom-emoji tab of the emoji picker: the user's own pictures.
class CCustomEmojiPanelUI : public DuiLib::CVerticalLayoutUI {
public:
    // `callback` is the picker's dialog builder callback; both borrowed.
    CCustomEmojiPanelUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager);
    // Rebuilds the list (now when visible, else when it next shows).
    void Reload();
    // 0 empty, 1 list, 2 delete, 3 syncing.
    void SetMode(int mode);
    // Deletes the cells marked in delete mode.
    void DeleteMarked();
    // Uploads the chosen pictures; true when every accepted one was taken.
    bool UploadFiles(const std::vector<Cmm::CStringT<wchar_t>>& paths);
    // Rebuilds the list when a change waited for the panel to show.
    void RunDeferredReload();
    int GetItemCount();
    // The keys the picker passes on.
    void OnKeyDown(UINT key);
    // The host's sticker list changed.
    void OnStickerListChanged();
};
