#include "contacts/ContactsDirectorySupport.h"

#include <cwchar>
#include <new>

#include "host/IHostChat.h"
#include "list/CCustomizeHoverListUI.h"
#include "strings/ResourceStrings.h"

namespace contactsdir {

const wchar_t* const kCompanyGroupId = L"company.qumo.201612.largegroup";
const wchar_t* const kRequestGroupId = L"buddyrequest.qumo.201806.group";
const wchar_t* const kStarredGroupId = L"favorites.qumo.201612.largegroup";
const wchar_t* const kRoomSystemGroupId = L"roomsystemfake.qumo.201907.group";
const wchar_t* const kAppsSectionId = L"apps.qumo.201910.group";

namespace {
constexpr int kContactsCaption = 2714;
constexpr int kGroup50Caption = 2744;
constexpr int kAppsCaption = 2964;
constexpr int kSystemCaption = 2882;
constexpr int kGroup5Caption = 2713;
constexpr int kGroup74Caption = 64056;
constexpr int kMaxBadgeCount = 99;
}  // namespace

Text GroupIdOf(IHostBuddyGroup* group) {
    Text id;
    if (group) group->GetGroupId(id);
    return id;
}

Text GroupJidOf(IHostBuddyGroup* group) {
    Text jid;
    if (group) group->GetGroupJid(jid);
    return jid;
}

bool IsSystemGroup(IHostBuddyGroup* group) {
    const Text jid = GroupJidOf(group);
    return jid.GetLength() >= 3 && jid.Left(3).CompareNoCase(L"qm.") == 0;
}

bool HasMembers(IHostBuddyGroup* group) { return group && group->GetMemberCount() > 0; }

Text SectionCaption(IHostBuddyGroup* group, bool fullBuild) {
    if (!group) return Text();
    switch (group->GetType()) {
    case kKindContacts: return LoadResString(kContactsCaption);
    case kKindGroup50: return LoadResString(kGroup50Caption);
    case kKindOwnGroup5: return LoadResString(kGroup5Caption);
    case kKindGroup60: return LoadResString(kSystemCaption);
    case kKindSystemOrNamed:
        return IsSystemGroup(group) ? LoadResString(kSystemCaption) : Text(group->GetGroupName());
    case kKindApps: {
        if (!fullBuild) return LoadResString(kAppsCaption);
        const Text name = group->GetGroupName();
        return name.IsEmpty() ? LoadResString(kAppsCaption) : name;
    }
    case kKindGroup74: return fullBuild ? LoadResString(kGroup74Caption) : Text(group->GetGroupName());
    default: return group->GetGroupName();
    }
}

DuiLib::CControlUI* CreateListControl(const wchar_t* className) {
    if (className && wcscmp(className, L"CustomizeHoverList") == 0) return new (std::nothrow) CCustomizeHoverListUI();
    return nullptr;
}

Text RequestBadgeText(int count) {
    Text text;
    if (count > kMaxBadgeCount) text = L"99+";
    else if (count > 0) text.Format(L"%d", count);
    return text;
}

}  // namespace contactsdir
