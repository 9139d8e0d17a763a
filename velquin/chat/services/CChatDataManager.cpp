#include "chat/services/CChatDataManager.h"

#include <algorithm>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmPolicy.h"
#include "chat/services/CChatCallbackManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "notification/CNotificationCenter.h"
#include "services/PolicyIds.h"
#include "utils/UIWindowUtils.h"
#include "notify/CNotificationSettingsHelper.h"
#include "notify/NotifyTextUtils.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"

using Text = IPTUIChatDataManager::Text;

CChatDataManager* GetChatDataManager() { return dynamic_cast<CChatDataManager*>(GetChatSubManager3()); }

namespace {

IHostMessenger* Messenger() { return GetHostMessengerFromUI(); }

bool FeatureIs(int which, int value) {
    IHostMessenger* m = Messenger();
    return m && m->GetFeatureValue(which) == value;
}

bool BooleanPolicy(int id) {
    bool value = false, locked = false, recommended = false;
    return Cmm::QueryBooleanPolicyValueFromMemory(id, value, locked, recommended) && value;
}

}  // namespace

// Values and features of the host.

int CChatDataManager::GetAppValueB() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    IHVServiceValue* service = host ? host->GetServiceB() : nullptr;
    return service ? service->GetValue() : 0;
}

bool CChatDataManager::IsFileServiceState1() {
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    return files && files->GetState() == 1;
}

int CChatDataManager::GetAppValueA() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    return host ? host->GetAppValueA() : 0;
}

bool CChatDataManager::IsMessengerFeatureA() { return FeatureIs(0, 1); }
bool CChatDataManager::IsMessengerFeatureB() { return FeatureIs(1, 2); }
bool CChatDataManager::IsMessengerFeatureC() { return FeatureIs(2, 1); }
bool CChatDataManager::IsMessengerFeatureD() { return FeatureIs(3, 1); }
bool CChatDataManager::IsMessengerFeatureE() { return FeatureIs(4, 1); }
bool CChatDataManager::IsMessengerFeatureG() { return FeatureIs(6, 2); }

bool CChatDataManager::IsScreenshotAvailable() {
    IHostMessenger* m = Messenger();
    return m && m->IsScreenshotEnabled() != 0;
}

bool CChatDataManager::IsMessengerModeTwo() {
    IHostMessenger* m = Messenger();
    return m && m->GetMessengerMode() == 2;
}

bool CChatDataManager::IsFileRestricted() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    return host && host->IsFileRestricted() != 0;
}

bool CChatDataManager::IsFileTransferPending(const Text& sessionId) {
    IHostMessenger* m = Messenger();
    return m && m->IsFileTransferPending(sessionId) != 0;
}

void CChatDataManager::SetMessengerFeatureF(int value) {
    if (IHostMessenger* m = Messenger()) m->SetFeatureF(value);
}

bool CChatDataManager::IsPolicyMode2() {
    IHostMessenger* m = Messenger();
    return m && m->GetPolicyMode() == 2;
}

bool CChatDataManager::IsAccountFeatureAllowed() {
    IHVUserProfile* account = GetHostAppAPISlot37();
    return account && account->IsChatFeatureAllowed() && !BooleanPolicy(PolicyId::ChatFeatureBlocked);
}

bool CChatDataManager::IsPolicy161Set() { return BooleanPolicy(PolicyId::CodeSnippets); }

int CChatDataManager::SetPolicy161() {
    // The chat side tells of the change itself: its observer is skipped.
    Cmm::UpdateUserSettingAsBoolean(PolicyId::CodeSnippets, true, 0, GetChatCallbackManager());
    return CNotificationCenter::GetInstance().Post(NotifyCode::CodeSnippetSettingChanged, 1, 0);
}

// The notification settings windows and the meeting process.

void CChatDataManager::ApplyNotifyMode(int mode) {
    ISessionService* service = GetChatSubManager2();
    if (service && service->SetNotifyMode(mode)) ReportNotificationSettingsSummary();
}

void CChatDataManager::ApplyDndScheduleText(const Text& text) {
    // "on;hh:mmtohh:mm", cut at each delimiter in turn; what is missing
    // stays 0.
    const wchar_t* delimiters[] = {L";", L":", L"to", L":", L":"};
    Text tokens[5];
    int position = 0;
    for (int i = 0; i < 5; ++i) {
        position = SplitNextToken(delimiters[i], position, text, tokens[i]);
        if (!position) break;
    }
    DndSchedule schedule;
    if (!tokens[0].IsEmpty()) {
        bool on = false;  // a word that is no boolean switches the schedule off
        Cmm::StringToBool(tokens[0], on);
        schedule.off = on ? 0 : 1;
    }
    schedule.fromHour = _wtoi(tokens[1].c_str());
    schedule.fromMinute = _wtoi(tokens[2].c_str());
    schedule.toHour = _wtoi(tokens[3].c_str());
    schedule.toMinute = _wtoi(tokens[4].c_str());
    // A time that is not on the clock would make a schedule no day has.
    if (schedule.fromHour < 0 || schedule.fromHour > 23 || schedule.toHour < 0 || schedule.toHour > 23 ||
        schedule.fromMinute < 0 || schedule.fromMinute > 59 || schedule.toMinute < 0 || schedule.toMinute > 59)
        return;
    if (ISessionService* service = GetChatSubManager2()) service->SetDndSchedule(schedule);
}

void CChatDataManager::ApplySettingB(int value) {
    if (ISessionService* service = GetChatSubManager2()) service->SetSettingB(value);
}

void CChatDataManager::SetDesktopBlockAllType(int type) { ApplyNotifyMode(type); }
void CChatDataManager::SetDoNotDisturbParam(const Text& param) { ApplyDndScheduleText(param); }
void CChatDataManager::SetMuteInCall(bool mute) { ApplySettingB(mute ? 1 : 0); }

Text CChatDataManager::GetPromptText(int index) {
    return index == 0 ? pendingDlgSessionId_ : index == 1 ? pendingDlgMessageId_ : Text();
}

// Copy and paste, flags, pending ids.

void CChatDataManager::RememberCopiedEmoji(const EmojiIdentitySet& emoji) {
    for (IEmojiItem* item : emoji)
        if (item) copiedEmoji_.insert(item);
}

bool CChatDataManager::GetCopiedEmoji(EmojiIdentitySet& out) {
    out = copiedEmoji_;
    return !out.empty();
}

namespace {

Text SessionFlagKey(const Text& sessionId, int flag) {
    Text key;
    key.Format(L"%d - %s", flag, sessionId.GetString());
    return key;
}

}  // namespace

void CChatDataManager::SetSessionFlag(const Text& sessionId, int flag) {
    sessionFlags_.insert(SessionFlagKey(sessionId, flag));
}

bool CChatDataManager::GetSessionFlag(const Text& sessionId, int flag) const {
    return sessionFlags_.count(SessionFlagKey(sessionId, flag)) != 0;
}

void CChatDataManager::ClearSessionFlag(const Text& sessionId, int flag) {
    sessionFlags_.erase(SessionFlagKey(sessionId, flag));
}

void CChatDataManager::SetPendingDlgStrings(const Text& sessionId, const Text& messageId) {
    pendingDlgSessionId_ = sessionId;
    pendingDlgMessageId_ = messageId;
}

void CChatDataManager::SetCopiedText(const Text& text, const FontStyleMap& styles) {
    // As the clipboard holds it, so that a paste of the same text matches.
    copiedText_ = WithCrLfLineEnds(text);
    copiedStyles_ = styles;
}

void CChatDataManager::ClearCopiedText() {
    copiedText_.Empty();
    copiedStyles_.clear();
}

void CChatDataManager::AddPendingId(const Text& id) {
    if (!HasPendingId(id)) pendingIds_.push_back(id);
}

bool CChatDataManager::HasPendingId(const Text& id) const {
    return std::find(pendingIds_.begin(), pendingIds_.end(), id) != pendingIds_.end();
}

void CChatDataManager::RemovePendingId(const Text& id) {
    pendingIds_.erase(std::remove(pendingIds_.begin(), pendingIds_.end(), id), pendingIds_.end());
}
