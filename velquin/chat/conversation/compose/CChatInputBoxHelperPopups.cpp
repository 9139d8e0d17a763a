// The compose box's popups: the slash-command list and the font-style bar
// (the mention lists are the session host's).
#include <cwctype>

#include "chat/conversation/compose/CChatInputBoxHelper.h"
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"
#include "host/IQumoMessenger.h"

namespace {

using Text = CChatInputBoxHelper::Text;

// Whether `text` begins with `prefix`, ignoring case.
bool StartsWithNoCase(const Text& text, const Text& prefix) {
    if (prefix.GetLength() > text.GetLength()) return false;
    for (int i = 0; i < prefix.GetLength(); ++i)
        if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
    return true;
}

UINT ScaleOf(DuiLib::CRichEditUI* edit) {
    DuiLib::CPaintManagerUI* manager = edit ? edit->GetManager() : nullptr;
    return manager ? manager->GetScaleFactor() : (edit ? edit->GetScaleFactor() : 100);
}

}  // namespace

void CChatInputBoxHelper::SetMentionListVisible(bool visible) {
    if (!visible) CHVWndContainer::GetInstance().HideAtList();
}

void CChatInputBoxHelper::SetSlashCommandListVisible(bool visible) {
    // No window is active for the list: it goes.
    if (!visible) CHVWndContainer::GetInstance().HideSlashListOnDeactivate(nullptr);
}

void CChatInputBoxHelper::OnSlashCommandTyped(const Text& prefix) {
    slashText_ = prefix;
    SetTimerOn(slashTimer_, 200, &timerProc_);
}

void CChatInputBoxHelper::OnSlashCommandTypedRaw(Text prefix) {
    forced_ = true;
    OnSlashCommandTyped(prefix);
}

void CChatInputBoxHelper::AddBuiltInSlashCommands(std::vector<SlashCommandRecord>& list) {
    const Text typed = L"/" + slashText_;
    auto offer = [&](const wchar_t* command, int description) {
        if (!StartsWithNoCase(command, typed)) return;
        SlashCommandRecord record;
        record.command = command;
        record.description = LoadResString(description);
        list.push_back(record);
    };
    offer(L"/meet", 15355);
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if (sip && sip->IsSipPhoneUsable()) offer(L"/call", 15356);
}

void CChatInputBoxHelper::ShowSlashCommandList() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !edit_) return;
    std::vector<SlashCommandRecord> list;
    AddBuiltInSlashCommands(list);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!forced_) {
        std::vector<HostRobotCommand> own;
        const bool found = service->MatchRobotCommands(sessionId_, own, slashText_, 0);
        for (const HostRobotCommand& command : own) {
            SlashCommandRecord record;
            record.appId = sessionId_;
            record.command = command.name;
            record.description = command.description;
            list.push_back(record);
        }
        if (!found && list.empty()) {
            container.HideSlashListOnDeactivate(nullptr);
            return;
        }
    }
    SlashCommandRequest request;
    request.sink = this;
    request.caret = GetSlashAnchorPoint();
    request.commands = list;
    request.withLastUsed = MatchesDefaultRobotCommand() ? 1 : 0;
    request.sessionId = sessionId_;
    container.ShowSlashCommandList(GetHostWindow(), request);
}

POINT CChatInputBoxHelper::GetSlashAnchorPoint() {
    POINT point = {0, 0};
    if (!edit_) return point;
    const RECT& pos = edit_->GetPos();
    point = {pos.left, pos.top};
    if (HWND window = GetHostWindow()) ::ClientToScreen(window, &point);
    point.y += 25;
    const UINT scale = ScaleOf(edit_);
    point.x = DuiLib::CHighDpi::ToLogicByFactor(point.x, scale);
    point.y = DuiLib::CHighDpi::ToLogicByFactor(point.y, scale);
    return point;
}

int CChatInputBoxHelper::GetComposeWidth() {
    if (!edit_) return 0;
    const RECT& pos = edit_->GetPos();
    int width = pos.right - pos.left;
    if (width < 1) width = edit_->GetFixedWidth(true);
    return DuiLib::CHighDpi::ToLogicByFactor(width, ScaleOf(edit_));
}

bool CChatInputBoxHelper::MatchesDefaultRobotCommand() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return false;
    const Text robot = messenger->GetDefaultRobotJid();
    if (robot.IsEmpty()) return false;
    IHostBuddy* buddy = messenger->FindBuddy(robot, 0, 0);
    if (!buddy) return false;
    const Text name = buddy->GetDisplayName();
    return !name.IsEmpty() && StartsWithNoCase(slashText_, name + L" ");
}

void CChatInputBoxHelper::OnSlashCommandChosen(const Text& appId, const Text& fullText) {
    if (inputHandler_) inputHandler_->InsertSlashCommand(appId, fullText);
}

void CChatInputBoxHelper::OnSlashCommandPopupHidden() { KillTimerOf(slashTimer_); }

void CChatInputBoxHelper::GetSlashCommandCaret(POINT& point, int& value) {
    point = GetSlashAnchorPoint();
    value = GetComposeWidth();
}

void CChatInputBoxHelper::OnBeforeSlashCommandCommit(int final) {
    // The handler expects the chosen command's text next.
    if (inputHandler_) inputHandler_->SetExpectBuiltInCommand(final != 0);
}

void CChatInputBoxHelper::UpdateFontStylePopup() {
    DuiLib::CPaintManagerUI* manager = edit_ ? edit_->GetManager() : nullptr;
    if (!manager) return;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    long start = 0, end = 0;
    edit_->GetSel(start, end);
    if (start >= end) {
        if (container.IsFontStyleWindowVisible()) container.HideInputPopups();
        return;
    }
    const FontStyleStates states = GetSelectionStyles();
    const UINT scale = manager->GetScaleFactor();
    POINT anchor = edit_->GetCharPos(start);
    const RECT& pos = edit_->GetPos();
    if (anchor.y < pos.top) anchor.y = pos.top;
    ::ClientToScreen(manager->GetPaintWindow(), &anchor);
    FontStyleRequest request;
    request.key = sessionId_;
    request.sink = this;
    request.dpiHint = static_cast<int32_t>(scale);
    request.point = anchor;
    request.states[0] = states.bold;
    request.states[1] = states.italic;
    request.states[2] = states.strikeout;
    request.states[3] = states.bulletList;
    container.ShowFontStyleWindow(request, manager);
    container.UpdateFontStyleButtons(states.bold, states.italic, states.strikeout, states.bulletList);
    const Text selected = edit_->GetSelText().GetData();
    if (!selected.IsEmpty()) {
        const Text spoken = selected + L" " + LoadResString(61108);
        AnnounceText(GetAnnouncerHolder(), spoken.c_str());
    }
}

void CChatInputBoxHelper::OnFontStyleClicked(int style) {
    switch (style) {
    case 1: ToggleBold(); break;
    case 2: ToggleItalic(); break;
    case 4: ToggleStrikeout(); break;
    case 8: ToggleBulletList(); break;
    default: break;
    }
}
