#pragma once

#include <memory>
#include <vector>

#include "chat/conversation/info/CChatMsgInfoSharedImageItem.h"

// The grid of shared-image thumbnails; it owns them.
class CChatMsgInfoSharedImageWall : public CChatMsgInfoItemBase {
public:
    explicit CChatMsgInfoSharedImageWall(DuiLib::IDialogBuilderCallback* callback = nullptr,
                                         DuiLib::CPaintManagerUI* manager = nullptr)
        : CChatMsgInfoItemBase(manager, callback) {}
    // Whether a thumbnail of the wall has the keyboard focus.
    bool IsImageFocused() const { return false; }
    // The thumbnail the keyboard is on (-1: none).
    int GetSelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index) { selectedIndex_ = index; }
    // Takes the thumbnail over.
    void AddImageAt(CChatMsgInfoSharedImageItem* item, int position) {
        std::unique_ptr<CChatMsgInfoSharedImageItem> owned(item);
        if (!item || position < 0 || position > static_cast<int>(images.size())) return;
        images.insert(images.begin() + position, std::move(owned));
    }
    int GetImageCount() const { return static_cast<int>(images.size()); }
    CChatMsgInfoSharedImageItem* GetImageAt(int i) const {
        return i >= 0 && i < GetImageCount() ? images[static_cast<size_t>(i)].get() : nullptr;
    }
    std::vector<std::unique_ptr<CChatMsgInfoSharedImageItem>> images;

private:
    int selectedIndex_ = -1;
};
