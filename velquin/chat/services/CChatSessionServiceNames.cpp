// Names, members, profiles and robot commands through the session service.
#include <algorithm>

#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/IHVPTAppAPI.h"
#include "host/HostServices.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using Text = ISessionService::Text;
using TextList = ISessionService::TextList;

namespace {

// The lower-case words of a filter, split at blanks.
TextList FilterWords(const Text& filter) {
    TextList words;
    Text lower(filter);
    lower.MakeLower();
    const std::wstring& s = lower.str();
    size_t at = 0;
    while (at < s.size()) {
        const size_t blank = s.find(L' ', at);
        Text word(s.substr(at, blank == std::wstring::npos ? std::wstring::npos : blank - at).c_str());
        word.Trim();
        if (!word.IsEmpty()) words.push_back(word);
        if (blank == std::wstring::npos) break;
        at = blank + 1;
    }
    return words;
}

Text TrimmedRight(Text text) {
    text.TrimRight();
    return text;
}

}  // namespace

Text BestBuddyName(IHostBuddy* buddy) {
    for (Text name : {buddy->GetDisplayName(), buddy->GetAltName(), buddy->GetSecondName()})
        if (!name.IsEmpty()) return NameForDisplay(name);
    return buddy->GetJid();
}

Text BuddyProfileName(IHostBuddy& buddy) {
    Text name = buddy.GetDisplayName();
    if (name.IsEmpty()) name = buddy.GetSecondName();
    if (name.IsEmpty()) name = buddy.GetAltName();
    return name;
}

// Contacts by JID: the user's own record for the user's JID.

namespace {

IHostBuddy* ChooseBuddy(CChatSessionService& service, const Text& jid, bool& isMe) {
    IHostBuddy* me = service.GetMyself();
    isMe = me && me->GetJid().CompareNoCase(jid) == 0;
    return isMe ? me : service.GetBuddyByJid(jid);
}

// One text of the chosen buddy; false when there is none.
bool ChosenBuddyText(CChatSessionService& service, const Text& jid, Text& out, Text (IHostBuddy::*get)()) {
    bool isMe = false;
    IHostBuddy* buddy = ChooseBuddy(service, jid, isMe);
    if (!buddy) return false;
    out = (buddy->*get)();
    return true;
}

}  // namespace

void CChatSessionService::GetBuddyTitle(Text& out, const Text& jid) {
    IHostBuddy* buddy = GetBuddyByJid(jid);
    out = buddy ? buddy->GetTitle() : Text();
}

bool CChatSessionService::GetBuddyNameByJid(const Text& jid, Text& name, uint8_t& isMe) {
    bool mine = false;
    IHostBuddy* buddy = ChooseBuddy(*this, jid, mine);
    isMe = mine ? 1 : 0;
    if (!buddy) return false;
    name = NameForDisplay(buddy->GetDisplayName());
    return true;
}

bool CChatSessionService::GetBuddySecondText(const Text& jid, Text& out) {
    return ChosenBuddyText(*this, jid, out, &IHostBuddy::GetSecondText);
}

bool CChatSessionService::GetBuddyStates(const Text& jid, int& status, uint8_t& flagA, uint8_t& flagB) {
    bool mine = false;
    IHostBuddy* buddy = ChooseBuddy(*this, jid, mine);
    if (!buddy) return false;
    status = buddy->GetStatusValue();
    flagA = buddy->GetStateFlagA() ? 1 : 0;
    flagB = buddy->GetStateFlagB() ? 1 : 0;
    return true;
}

bool CChatSessionService::GetBuddyAltName(const Text& jid, Text& out) {
    return ChosenBuddyText(*this, jid, out, &IHostBuddy::GetAltName);
}

void CChatSessionService::GetSessionMessageText(Text& out, const Text& sessionId, int index) {
    out.Empty();
    IHostChatSession* session = GetSession(sessionId, 0);
    HostSessionEntry entry;
    if (session && session->GetEntry(index, entry)) out = entry.text;
}

// Members.

bool CChatSessionService::CollectSessionMembers(const Text& sessionId, TextList& out, const Text& filter,
                                                int withLocal) {
    IHostMessenger* m = GetMessenger();
    IHostChatSession* session = GetSession(sessionId, 0);
    if (!m || !session) return false;
    if (!session->IsGroupSession()) {
        out.push_back(sessionId);
        return true;
    }
    out.clear();
    const TextList words = FilterWords(filter);
    Text me;
    GetMyJid(me);
    bool metMe = false;
    if (IHostGroup* group = GetGroupById(sessionId)) {
        for (int i = 0, n = group->GetMemberCount(); i < n; ++i) {
            const Text jid = group->GetMemberAt(i);
            if (!me.IsEmpty() && jid.CompareNoCase(me) == 0) {
                metMe = true;
                continue;
            }
            IHostBuddy* buddy = words.empty() ? nullptr : GetBuddyByJid(jid);
            if (words.empty() || (buddy && buddy->MatchesWords(words))) out.push_back(jid);
        }
    }
    m->EndMemberQuery();
    if (withLocal && !words.empty()) m->AddLocalMatches(filter, words, out);
    if (metMe && filter.IsEmpty()) out.push_back(me);
    return true;
}

bool CChatSessionService::IsSessionMember(const Text& jid, const Text& filter) {
    if (!jid.IsEmpty() && IsKnownBuddy(jid)) return true;
    IHostGroup* group = GetGroupById(jid);
    if (!group) return false;
    return filter.IsEmpty() ? group->HasMembers() != 0 : group->MatchesFilter(filter) != 0;
}

void CChatSessionService::JoinMemberNames(Text& out, const TextList& jids) {
    out.Empty();
    const bool shortened = jids.size() >= 4;
    int written = 0;
    for (const Text& jid : jids) {
        if (jid.IsEmpty()) continue;
        if (shortened && written == 2) break;
        Text name;
        uint8_t isMe = 0;
        GetBuddyNameByJid(jid, name, isMe);
        if (written++) out += L", ";
        out += name;
    }
    if (shortened) out += LoadResString(10597);
}

// Display names.

void CChatSessionService::GetSessionDisplayName(Text& out, const Text& sessionId, int withDetail) {
    out.Empty();
    IHostMessenger* m = GetMessenger();
    if (!GetHostAppAPIFromUI() || !m) return;
    IHostBuddy* buddy = nullptr;
    if (IHostChatSession* session = m->FindSession(sessionId)) {
        if (session->IsGroupSession()) {
            if (IHostGroup* group = GetGroupById(sessionId)) group->FillName(out);
            out = NameForDisplay(out);
            return;
        }
        buddy = session->GetBuddy();
    }
    if (!buddy) buddy = GetBuddyByJid(sessionId);
    if (!buddy) return;
    const int hide = m->HideDetailFor(sessionId);
    Text name = buddy->GetDisplayName();
    Text me;
    GetMyJid(me);
    if (name.IsEmpty() && sessionId == me && GetChatUIManager()) name = BestBuddyName(buddy);
    const Text alt = buddy->GetAltName();
    if (withDetail && !hide && !alt.IsEmpty()) name += L"(" + alt + L")";
    out = NameForDisplay(name);
}

Text CChatSessionService::GetContactName(const Text& id) {
    Text name;
    uint8_t isMe = 0;
    GetBuddyNameByJid(id, name, isMe);
    return name;
}

Text CChatSessionService::GetSessionName(const Text& id) {
    Text name;
    GetSessionDisplayName(name, id, 0);
    return name;
}

bool CChatSessionService::GetDisplayName(Text& out, const Text& id, int option) {
    GetSessionDisplayName(out, id, option);
    return !out.IsEmpty();
}

bool CChatSessionService::KnowsSession(const Text& id, int /*option*/) { return GetSession(id, 0) != nullptr; }

bool CChatSessionService::IsGroupSession(const Text& id) {
    IHostChatSession* session = GetSession(id, 0);
    return session ? session->IsGroupSession() != 0 : IsKnownGroup(id);
}

// Profiles.

bool CChatSessionService::FillBuddyProfile(const Text& jid, BuddyProfileRecord& out) {
    out = BuddyProfileRecord();
    IHostMessenger* m = GetMessenger();
    if (!m) return false;
    out.jid = jid;
    Text me;
    GetMyJid(me);
    if (me.IsEmpty() || jid.CompareNoCase(me) != 0) {
        IHostBuddy* buddy = GetBuddyByJid(jid);
        if (!buddy) return false;
        out.name = BuddyProfileName(*buddy);
        out.idA = buddy->GetIdA();
        out.idB = buddy->GetIdB();
        out.email = buddy->GetEmail();
        out.status = buddy->GetStatusValue();
        out.flagA = buddy->GetStateFlagA();
        out.flagB = buddy->GetStateFlagB();
        out.title = buddy->GetTitle();
        out.presence = buddy->GetPresence();
        out.hasAvatar = buddy->HasAvatar();
        out.flagE = buddy->GetFlagE();
        out.sortName = buddy->GetAltName();
        if (out.sortName.IsEmpty()) out.sortName = buddy->GetSecondName();
        return true;
    }
    if (IHVPTAppAPI* host = GetHostAppAPIFromUI()) {
        out.name = host->GetMyDisplayName();
        if (IHVUserProfile* profile = host->GetCurrentUserProfile()) out.email = profile->GetEmail();
    }
    out.presence = m->GetMyPresence();
    out.status = m->GetMyStatus();
    if (IHostBuddy* myself = GetMyself()) {
        out.idA = myself->GetIdA();
        out.idB = myself->GetIdB();
        out.title = myself->GetTitle();
    }
    return true;
}

// Robots' slash commands.

namespace {

// The robots whose commands a session offers: the session's own robot, or
// the robots the messenger lists for it.
std::vector<IHostBuddy*> SessionRobots(CChatSessionService& service, const Text& sessionId, bool& own) {
    std::vector<IHostBuddy*> robots;
    own = service.IsRobot(sessionId);
    if (own) {
        if (IHostBuddy* robot = service.GetBuddyByJid(sessionId)) robots.push_back(robot);
    } else if (IHostMessenger* m = service.GetMessenger()) {
        m->GetSessionRobots(robots, sessionId);
    }
    return robots;
}

bool CommandMatches(const Text& candidate, const HostRobotCommand& command, const Text& typed, bool exact, bool own) {
    const Text trimmed = TrimmedRight(candidate);
    if (exact) return trimmed.CompareNoCase(typed) == 0;
    Text lower(trimmed);
    lower.MakeLower();
    if (lower.str().compare(0, typed.str().size(), typed.str()) == 0) return true;
    return own && command.name.str().find(typed.str()) == 0;
}

}  // namespace

namespace {

// Calls `visit` (candidate text, command) for each command of each robot of
// the session that has a command prefix, until it returns true.
template <class Visit>
bool VisitRobotCommands(CChatSessionService& service, const Text& sessionId, bool& own, Visit visit) {
    for (IHostBuddy* robot : SessionRobots(service, sessionId, own)) {
        if (!robot) continue;
        const Text prefix = robot->GetCommandPrefix();
        if (prefix.IsEmpty()) continue;
        std::vector<HostRobotCommand> commands;
        robot->GetCommands(commands);
        for (const HostRobotCommand& command : commands)
            if (visit(prefix + L" " + command.name, command)) return true;
    }
    return false;
}

}  // namespace

bool CChatSessionService::MatchRobotCommands(const Text& sessionId, std::vector<HostRobotCommand>& out,
                                             const Text& text, int exact) {
    Text typed(text);
    typed.MakeLower();
    bool own = false;
    VisitRobotCommands(*this, sessionId, own, [&](const Text& candidate, const HostRobotCommand& command) {
        if (CommandMatches(candidate, command, typed, exact != 0, own)) out.push_back(command);
        return false;
    });
    return !out.empty();
}

bool CChatSessionService::FindRobotCommand(const Text& sessionId, const Text& text, HostRobotCommand& found) {
    Text typed(text);
    typed.MakeLower();
    while (typed.str().size() && typed.str()[0] == L'/') typed = Text(typed.str().substr(1).c_str());
    bool own = false;
    return VisitRobotCommands(*this, sessionId, own, [&](const Text& candidate, const HostRobotCommand& command) {
        if (!CommandMatches(candidate, command, typed, true, own)) return false;
        found = command;
        return true;
    });
}

INT_PTR CChatSessionService::RunMessengerQuery(int a, int b, int c, const Text& text) {
    IHostMessenger* m = GetMessenger();
    if (!m) return 0;
    Text sessionId;
    const INT_PTR result = m->RunQuery(c, b, a, text, sessionId, 0);
    // The messenger may name a conversation for the answer: it is opened.
    if (!sessionId.IsEmpty())
        if (IPTUIChatManager* chat = GetChatUIManager()) chat->OpenSessionActivated(sessionId);
    return result;
}
