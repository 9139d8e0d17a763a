#pragma once

#include "Cmm/CmmString.h"

class IHostBuddyGroup;
class IHostBuddy;
namespace DuiLib {
class CControlUI;
}  // namespace DuiLib

// Small reads the directory's controller and its tests share.
namespace contactsdir {

using Text = Cmm::CStringT<wchar_t>;

// The section kinds that have a fixed meaning in the directory.
enum SectionKind : int {
    kKindContacts = 0,
    kKindSystemOrNamed = 3,
    kKindStarred = 4,
    kKindOwnGroup5 = 5,
    kKindGroup50 = 50,
    kKindGroup60 = 60,
    kKindApps = 61,
    kKindGroup74 = 74,
    kKindCompany = 100,
    kKindRequests = 101,
    kKindRoomSystems = 102,
    kKindCustom = 500,
};

// The detail pane's states the directory asks for.
enum DetailState : int {
    kDetailSentRequest = 1,
    kDetailReceivedRequest = 2,
    kDetailEmptyDirectory = 3,
    kDetailNothingSelected = 5,
    kDetailContact = 7,
};

// The main window's contacts page.
constexpr int kContactsPageId = 5;
// "Contacts": the directory tab's text and the list's name.
constexpr int kContactsTitleText = 20369;

// The ids of the local groups.
extern const wchar_t* const kCompanyGroupId;
extern const wchar_t* const kRequestGroupId;
extern const wchar_t* const kStarredGroupId;
extern const wchar_t* const kRoomSystemGroupId;
// The row id of the apps section when the messenger has no such group.
extern const wchar_t* const kAppsSectionId;

// The group's id and jid (empty without group).
Text GroupIdOf(IHostBuddyGroup* group);
Text GroupJidOf(IHostBuddyGroup* group);
// A group whose jid begins with "qm." in any case (three characters at
// least).
bool IsSystemGroup(IHostBuddyGroup* group);
// Whether the group has members (null: no).
bool HasMembers(IHostBuddyGroup* group);
// The caption of a group's section: `fullBuild` picks the caption of a full
// build (the two differ only for type 61 and 74).
Text SectionCaption(IHostBuddyGroup* group, bool fullBuild);
// The badge text of `count` unread requests: empty for 0, "99+" from 100.
Text RequestBadgeText(int count);

// The controls the page's list layouts name that the framework lacks (the
// "CustomizeHoverList" of the directory and channel lists); null for others.
DuiLib::CControlUI* CreateListControl(const wchar_t* className);

}  // namespace contactsdir
