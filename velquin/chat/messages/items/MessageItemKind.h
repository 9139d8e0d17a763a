#pragma once

// The kind of a message row, constant per row class; the menus, sinks and
// lists branch on it.
enum MessageItemKind : int {
    kMessageItemText = 0,
    kMessageItemSystemLine = 1,
    kMessageItemLinkAction = 2,
    kMessageItemImage = 3,
    kMessageItemVoice = 4,
    kMessageItemFile = 5,
    kMessageItemIncomingCall = 6,
    kMessageItemRobot = 7,
    kMessageItemGiphy = 9,
    kMessageItemOutdatedTip = 11,
    kMessageItemCodeSnippet = 12,
    kMessageItemAppTemplate = 13,
    kMessageItemNewMessagesDivider = 15,
    kMessageItemNotLoadableThread = 16,
};
