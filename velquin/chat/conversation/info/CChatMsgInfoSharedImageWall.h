#pragma once

#include "chat/conversation/info/CChatMsgInfoSharedImageItem.h"

// The shared-images row of the info panel (layout 420): thumbnails in a
// grid of two columns in "layout_images_wall", which owns them. The arrow
// keys move between the thumbnails as in a grid and leave the wall above
// its first row and below its last. UI thread only.
class CChatMsgInfoSharedImageWall : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kColumns = 2;

    // `callback` (which makes the layout's custom controls) and `manager`
    // are borrowed.
    explicit CChatMsgInfoSharedImageWall(DuiLib::IDialogBuilderCallback* callback = nullptr,
                                         DuiLib::CPaintManagerUI* manager = nullptr);
    LPCTSTR GetClass() const override { return L"ChatMsgInfoSharedImageWall"; }
    void DoInit() override;
    // Arrow keys on the wall or one of its thumbnails.
    void DoEvent(DuiLib::TEventUI& event) override;
    // The images layout's height for its rows of thumbnails.
    SIZE EstimateSize(SIZE available, bool scaled = true) override;

    // Takes the thumbnail over: appended for a negative index, else
    // inserted there. False without the images layout or for null; the
    // thumbnail then stays the caller's.
    bool AddImageItem(CChatMsgInfoSharedImageItem* item, int index);
    // The same with the position first, as the info controller calls it.
    bool AddImageAt(CChatMsgInfoSharedImageItem* item, int position) { return AddImageItem(item, position); }
    // The first thumbnail whose file id is `fileId` (without case; an empty
    // id matches none) or whose further ids hold `otherId` (when not
    // empty); null when none.
    CChatMsgInfoSharedImageItem* FindImageItem(const Text& fileId, const Text& otherId) const;
    int GetImageCount() const;
    CChatMsgInfoSharedImageItem* GetImageItemAt(int index) const;
    CChatMsgInfoSharedImageItem* GetImageAt(int index) const { return GetImageItemAt(index); }
    // Sets a DuiLib attribute of the images layout.
    void SetImagesAttribute(LPCTSTR name, LPCTSTR value);
    DuiLib::CContainerUI* GetImagesLayout() const { return images_; }

    // The first thumbnail (moving down) or the last one takes the focus,
    // shows its actions and is scrolled into view.
    void FocusItem(bool movingDown) override;
    bool IsFocusInside() const override { return IsImageFocused(); }
    bool IsItemFocused() const override { return IsImageFocused(); }
    // The selected thumbnail, or one of its buttons, has the focus.
    bool IsImageFocused() const;
    // The thumbnail the keyboard is on (-1: none; the info panel sets it
    // when the left arrow leaves the wall).
    int GetSelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index) { selectedIndex_ = index; }

    // Moves the selection for an arrow key as the grid does; true when the
    // key was one of the four arrows.
    bool MoveSelection(UINT key);

private:
    void FocusImage(int index);
    void ScrollImageIntoView(int index, int direction, int margin);
    DuiLib::CControlUI* ScrollingList() const;

    DuiLib::CContainerUI* images_ = nullptr;
    int selectedIndex_ = 0;
};
