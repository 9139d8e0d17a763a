// Links and mentions clicked in the conversation's messages.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/services/CChatSessionService.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"

int CChatMsgPanel::OnMessageLinkClicked(DuiLib::CRichEditUI* /*edit*/) { return 0; }

CTextMsgItemUI* CChatMsgPanel::FindTextItemForEdit(DuiLib::CRichEditUI* /*edit*/) { return nullptr; }

CTextMsgItemUI* CChatMsgPanel::FindTextItemInList(DuiLib::CListUI* /*list*/, DuiLib::CRichEditUI* /*edit*/) {
    return nullptr;
}

CChatMsgPanel::WideText CChatMsgPanel::FindMentionIdByName(CTextMsgItemUI* /*item*/, const WideText& /*name*/) {
    return WideText();
}

namespace {

// A robot's command name matches a typed word ("/poll" or "poll", any case);
// an empty word matches any robot that has one.
bool RobotNameMatches(IHostBuddy* robot, CChatMsgPanel::WideText word) {
    if (!robot) return false;
    CChatMsgPanel::WideText name = robot->GetCommandPrefix();
    if (name.IsEmpty()) return false;
    if (!word.IsEmpty() && word[0] == L'/') word = word.Mid(1);
    return word.IsEmpty() || word.CompareNoCase(name) == 0;
}

}  // namespace

bool CChatMsgPanel::MatchesSessionRobotName(const WideText& command) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    CChatSessionService* service = GetChatSessionService();
    if (!messenger || !service) return false;
    if (service->IsRobot(sessionId)) return RobotNameMatches(messenger->FindBuddy(sessionId, 0, 0), command);
    std::vector<IHostBuddy*> robots;
    messenger->GetSessionRobots(robots, sessionId);
    for (IHostBuddy* robot : robots)
        if (RobotNameMatches(robot, command)) return true;
    return false;
}
