#include "chat/popups/emoji/CUnicodeEmojiCategoryContainerUI.h"

CUnicodeEmojiCategoryContainerUI::CUnicodeEmojiCategoryContainerUI() {
    SetSpace(1);
    SetLineSpace(2);
    SetAutoHeight(true);
}
