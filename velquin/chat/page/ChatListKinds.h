#pragma once

#include "bases/CPTUIEventHandlerBase.h"

// What a row of the chat list stands for.
enum ChatListItemKind {
    kChatListCategoryHeader = 1,
    kChatListPerson = 2,
    kChatListGroup = 3,
    kChatListGroupSecondSort = 4,
    kChatListRoomSystem = 5,
    kChatListStarredEntry = 6,
    kChatListMyself = 7,
    kChatListAllFilesEntry = 8,
    kChatListNewChatEntry = 9,
    kChatListContactRequestsEntry = 10,
    kChatListDirectoryContact = 11,
};

// The groups of rows in the chat list, in list order; 0 for the rows of the
// search results.
enum ChatListCategory {
    kChatListNoCategory = 0,
    kChatListStarred = 1,
    kChatListOrdinary = 2,
    kChatListKeptApart = 3,  // the members of the messenger's buddy group of type 61
};

// The looks a list hands its rows (the theme counts only in the compact look).
enum ChatListTheme {
    kChatListThemeLight = 1,
    kChatListThemeDark = 2,
    kChatListThemeDeepDark = 3,
};

// What the list's panel and rows tell the list controller: the view events
// (PTUI_EVENT_KIND) it uses, and its own.
enum ChatListViewEvent {
    kChatListEventCreated = kViewEventInit,
    kChatListEventDestroyed = kViewEventDestroy,
    kChatListEventButton = kViewEventValueChanged,      // code: a ChatListButton
    kChatListEventContextMenu = kViewEventCommand,      // at the cursor
    kChatListEventDoubleClick = 4,                      // code: kChatListSearchRow
    kChatListEventSelectionLeft = 6,                    // code 1, data: the previous id
    kChatListEventActivated = 8,                        // code: kChatListSessionRow or kChatListSearchRow
    kChatListEventAddButtonEnter = kViewEventMouseEnter,  // code: kChatListButtonAdd
    kChatListEventAddButtonLeave = kViewEventMouseLeave,  // code: kChatListButtonAdd
};

// Which row a row event comes from.
enum ChatListEventRow {
    kChatListSessionRow = 1,
    kChatListSearchRow = 2,
};

// The buttons of the rows and the add menu's items.
enum ChatListButton {
    kChatListButtonClose = 1,
    kChatListButtonUnstar = 2,
    kChatListButtonMenu = 3,
    kChatListButtonAdd = 4,
    kChatListButtonCategory = 5,       // a header collapsed or expanded
    kChatListButtonNewChat = 6,        // then create channel and join channel
    kChatListButtonCreateChannel = 7,
    kChatListButtonJoinChannel = 8,
};
