#pragma once

// The commands that reach the contacts controllers as event-handler reports
// of kind 3 (the command in the report's first value): from the contacts
// menus, the page's add button and the custom-group options menu. The page
// controller hands 33-51 to the directory and 65-68 to the channel list.
enum ContactsCommand : int {
    kContactsCmdChat = 33,
    kContactsCmdPhoneCall = 34,
    kContactsCmdMeetWithVideo = 35,
    kContactsCmdMeetWithoutVideo = 36,
    kContactsCmdReturnToMeeting = 37,
    kContactsCmdMeetInMeeting = 38,  // meets with video, as 35
    kContactsCmdStar = 40,
    kContactsCmdUnstar = 41,
    kContactsCmdAddContact = 42,
    kContactsCmdResendRequest = 43,
    kContactsCmdRemoveContact = 51,
    kContactsCmdDirectoryFirst = 33,
    kContactsCmdDirectoryLast = 51,
    CONTACTS_PAGE_COMMAND_ADD = 60,  // add a contact by e-mail
    kContactsCmdNewCustomGroup = 61,
    kContactsCmdCreateChannel = 62,
    kContactsCmdJoinChannel = 63,
    kContactsCmdOpenHostLink = 64,
    kContactsCmdChannelFirst = 65,
    kContactsCmdChannelLast = 68,
    kContactsCmdCustomGroupMembers = 84,
    kContactsCmdCustomGroupRename = 85,
    kContactsCmdCustomGroupDelete = 86,
};
