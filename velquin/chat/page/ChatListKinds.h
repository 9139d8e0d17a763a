#pragma once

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
