#include "chat/services/CEmojiItem.h"

#include "entry/ModuleResources.h"
#include "images/PictureCache.h"

CQPPicture* CEmojiItem::LoadResourcePicture() {
    picture = GetResourcePicture(GetResourceModule(), 1, 5, 5, 5, 5, imageName.c_str());
    return picture;
}

CQPPicture* CEmojiItem::LoadFilePicture() {
    picture = GetFilePicture(1, 5, 5, 5, 5, imageName.c_str());
    return picture;
}

IEmojiItem::WideText CEmojiItem::GetImagePath() {
    if (type != kUnicode) return text;
    return (dataFolder ? *dataFolder : WideText()) + L"Emojis\\" + baseCode + L".png";
}
