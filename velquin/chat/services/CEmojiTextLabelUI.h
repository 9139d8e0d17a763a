#pragma once
// A one-line label whose emoji are drawn as pictures: the system's fonts
// have no colour emoji, so text such as a conversation's last message in
// the chat list would show boxes where its emoji are.
#include <map>
#include <memory>

#include "UIlib.h"
#include "images/TPictureData.h"

class IEmojiItem;

class CEmojiTextLabelUI : public DuiLib::CLabelUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // The text left to right, each emoji the emoji sets know as its picture
    // at the height of a line; what does not fit ends in "...".
    void PaintText(HDC hDC) override;

private:
    // The picture of `item` at `size` pixels square, loaded once per size.
    TPictureData* PictureOf(IEmojiItem* item, int size);

    std::map<IEmojiItem*, std::unique_ptr<TPictureData>> pictures_;  // null: none to draw
    int pictureSize_ = 0;
};
