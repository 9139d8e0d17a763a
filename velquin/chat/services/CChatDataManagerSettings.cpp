// The chat data manager's settings: the per-user settings file, policies
// and user settings, the threads setting, application properties and the
// retention notice.
#include <windows.h>

#include "Cmm/CmmFileName.h"
#include "Cmm/CmmGUID.h"
#include "Cmm/CmmPolicy.h"
#include "Cmm/QumoAppPropData.h"
#include "chat/services/CChatCallbackManager.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "host/HostServices.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "services/PolicyIds.h"
#include "strings/ResourceStrings.h"

using Text = IPTUIChatDataManager::Text;

namespace {

const wchar_t kRecent[] = L"chat.recent";
const wchar_t kEmojiDownload[] = L"emoji.download";
const wchar_t kMarketplaceCount[] = L"client.app.marketplace.tooltips.display.count";
const wchar_t kViewMessagePos[] = L"messenger.view_message_pos";

Text UserFolder() { return GetChatUserFolder(true); }

// A new folder named by a GUID in `parent`\`name`; empty on failure.
Text NewGuidFolder(const Text& parent, const wchar_t* name) {
    if (parent.IsEmpty()) return Text();
    Text folder = parent + L"\\" + name;  // the user folder has no trailing backslash
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\" + Cmm::CmmGUID().GetStr();
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return Text();
    return folder;
}

int Int32Policy(int id, int fallback) {
    int value = fallback;
    bool locked = false, recommended = false;
    return Cmm::QueryInt32PolicyValueFromMemory(id, value, locked, recommended) ? value : fallback;
}

}  // namespace

Text GetChatUserFolder(bool create) {
    IHostMessenger* m = GetHostMessengerFromUI();
    IHostBuddy* me = m ? m->GetMyself() : nullptr;
    const Text jid = me ? me->GetJid() : Text();
    Cmm::CFileName base;
    if (jid.IsEmpty() || !base.GetSpecialDirectory(5, create)) return Text();
    base.MakeSlash();
    base += jid;
    if (create) CreateDirectoryW(base.c_str(), nullptr);  // a failure shows up when the folder is used
    return base;
}

// The settings file.

Text CChatDataManager::GetChatConfigPath() {
    const Text folder = UserFolder();
    return folder.IsEmpty() ? Text() : folder + L"\\client.config";
}

int CChatDataManager::ReadIniInt(const wchar_t* section, const wchar_t* key, int fallback) {
    const Text path = GetChatConfigPath();
    return path.IsEmpty() ? fallback : static_cast<int>(GetPrivateProfileIntW(section, key, fallback, path.c_str()));
}

void CChatDataManager::WriteIniInt(const wchar_t* section, const wchar_t* key, int value) {
    const Text path = GetChatConfigPath();
    if (path.IsEmpty()) return;
    Text text;
    text.Format(L"%d", value);
    WritePrivateProfileStringW(section, key, text.c_str(), path.c_str());
}

Text CChatDataManager::ReadLastSession() {
    const Text path = GetChatConfigPath();
    if (path.IsEmpty()) return Text();
    wchar_t buffer[261] = {};
    GetPrivateProfileStringW(kRecent, L"last.session", L"", buffer, 261, path.c_str());
    return buffer;
}

void CChatDataManager::SaveLastSession(const Text& sessionId) {
    const Text path = GetChatConfigPath();
    if (!path.IsEmpty()) WritePrivateProfileStringW(kRecent, L"last.session", sessionId.c_str(), path.c_str());
}

int CChatDataManager::ReadChatListWidth() { return ReadIniInt(kRecent, L"chat.list.last.width", 0); }
void CChatDataManager::SaveChatListWidth(int width) { WriteIniInt(kRecent, L"chat.list.last.width", width); }
int CChatDataManager::ReadEditBoxHeight() { return ReadIniInt(kRecent, L"chat.edit.box.height", 0); }
void CChatDataManager::SaveEditBoxHeight(int height) { WriteIniInt(kRecent, L"chat.edit.box.height", height); }
int CChatDataManager::ReadDownloadReminder() { return ReadIniInt(kEmojiDownload, L"do_remind", 1); }

void CChatDataManager::SetDownloadReminder(int value) {
    downloadReminder_ = value;
    WriteIniInt(kEmojiDownload, L"do_remind", value);
}

void CChatDataManager::LoadSettings() {
    SyncThreadSetting();
    downloadReminderAtLoad_ = ReadDownloadReminder();
    LoadMarketplaceCount();
}

// Application properties.

void CChatDataManager::LoadMarketplaceCount() {
    IQumoAppPropData* store = Cmm::GetQumoAppPropData();
    if (!store) return;
    Text value;
    if (store->ReadValue(kMarketplaceCount, value, L"PT")) {
        marketplaceTooltipCount_ = _wtoi(value.c_str());
        return;
    }
    if (store->WriteValue(kMarketplaceCount, L"0", L"PT", 0)) marketplaceTooltipCount_ = 0;
}

bool CChatDataManager::IsHostSlot26StateOne() {
    IHostChatSettings* settings = GetHostAppAPISlot26FromUI();
    return !settings || settings->GetMessagePosition() == 1;
}

void CChatDataManager::MigrateViewMessagePos() {
    IHostChatSettings* settings = GetHostAppAPISlot26FromUI();
    IQumoAppPropData* store = Cmm::GetQumoAppPropData();
    if (!settings || !store) return;
    Text value;
    if (store->ReadValue(kViewMessagePos, value, L"PT")) {
        const int position = _wtoi(value.c_str());
        if (position == 0) settings->SetMessagePosition(1);
        else if (position == 1) settings->SetMessagePosition(2);
    }
    store->WriteValue(kViewMessagePos, settings->GetMessagePosition() == 1 ? L"2" : L"3", L"PT", 0);
}

// Folders and policies.

Text CChatDataManager::MakeCodeSnippetTempFolder() { return NewGuidFolder(UserFolder(), L"CodeSnippet"); }

int CChatDataManager::GetPolicy160Value() { return Int32Policy(PolicyId::ChatListTheme, 0); }

bool CChatDataManager::GetMessengerSlot215Value(int64_t& out) {
    IHostMessenger* m = GetHostMessengerFromUI();
    HostRetentionRecord record;
    if (!m || !m->GetRetentionRecord(record)) return false;
    bool any = false;
    for (int32_t v : record.values) any = any || v != 0;
    if (!any) return false;
    out = static_cast<int64_t>(static_cast<uint32_t>(record.values[6])) |
          (static_cast<int64_t>(record.values[7]) << 32);
    return true;
}

Text& CChatDataManager::BuildOutdatedMessagesNotice(Text& out, int& shown) {
    out.Empty();
    IHostMessenger* m = GetHostMessengerFromUI();
    if (!m) return out;
    HostRetentionRecord record;
    if (!m->GetRetentionRecord(record)) {
        shown = 0;
        return out;
    }
    const int32_t* v = record.values;
    if (v[0] != 0 || v[1] != 0) return out;
    const int64_t period = static_cast<int64_t>(static_cast<uint32_t>(v[2])) | (static_cast<int64_t>(v[3]) << 32);
    if (period == 1) {
        out = LoadResString(10862);
        shown = 1;
    } else if (period <= 0 && v[5] == 0 && v[4] >= 1 && v[4] <= 30) {
        if (v[4] == 1) out = LoadResString(10860);
        else out.Format(LoadResString(10861).GetString(), v[4], v[5]);
        shown = 1;
    }
    return out;
}

// Threads.

bool CChatDataManager::IsThreadDataEnabled() {
    IHostMessenger* m = GetHostMessengerFromUI();
    IHostThreadData* threads = m ? m->GetThreadData() : nullptr;
    return threads && threads->IsThreadsEnabled();
}

bool CChatDataManager::IsThreadReplyDisabled() {
    IHostMessenger* m = GetHostMessengerFromUI();
    return !m || m->GetThreadReplyCapability() == 0;
}

bool CChatDataManager::IsEmojiReactionDisabled() {
    IHostMessenger* m = GetHostMessengerFromUI();
    return !m || m->GetReactionCapability() == 0;
}

bool CChatDataManager::IsEmojiExtrasAvailable() {
    IHostMessenger* m = GetHostMessengerFromUI();
    return m && m->IsEmojiExtrasEnabled() != 0;
}

bool CChatDataManager::IsCustomEmojiDisabled() {
    IHostMessenger* m = GetHostMessengerFromUI();
    return !m || m->IsCustomEmojiDisabled() != 0;
}

bool CChatDataManager::IsGifSearchEnabled() {
    IHostMessenger* m = GetHostMessengerFromUI();
    return m && m->IsGiphyEnabled() != 0;
}

void CChatDataManager::SyncThreadSetting() {
    IHostMessenger* m = GetHostMessengerFromUI();
    IHostThreadData* threads = m ? m->GetThreadData() : nullptr;
    if (!threads) return;
    const int enabled = threads->IsThreadsEnabled() ? 1 : 0;
    int32_t detail = 0;
    const int low = threads->QueryThreadSetting(detail) ? detail : enabled;
    // Written by the chat side itself: its policy observer is not told.
    Cmm::UpdateUserSettingAsInt32(PolicyId::ChatThreads, (enabled << 16) | (low & 0xFFFF), 0, GetChatCallbackManager());
}

void CChatDataManager::ApplyThreadSettingFromPolicy(ISessionService* service) {
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    if (threads) threads->SetThreadsEnabled(Int32Policy(PolicyId::ChatThreads, 0) > 0xFFFF ? 1 : 0);
}

void CChatDataManager::SaveThreadSetting(ISessionService* service) {
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    if (!threads) return;
    const int enabled = threads->IsThreadsEnabled() ? 1 : 0;
    threads->SetThreadsEnabled(enabled);
    const int value = enabled ? 0x10001 : 0;
    CChatCallbackManager* observer = GetChatCallbackManager();
    Cmm::UpdateUserSettingAsInt32(PolicyId::ChatThreads, value, 0, observer);
    // The observer knows this value now: it does not ask the user about it.
    if (observer) observer->chatPolicyValue = value;
}

void CChatSessionService::ToggleThreadsSetting() {
    IHostThreadData* threads = GetThreadData();
    CChatDataManager* data = GetChatDataManager();
    if (!threads || !data) return;
    threads->SetThreadsEnabled(threads->IsThreadsEnabled() ? 0 : 1);
    data->SaveThreadSetting(this);
}

// File icons.

namespace {

struct IconRow {
    const wchar_t* icon;
    const wchar_t* extensions;  // separated by blanks
};

const IconRow kIcons[] = {
    {L"file_text_or_generic_icon.svg", L".c .conf .cpp .h .java .log .prop .rc .xml .sh .txt .js"},
    {L"file_html_icon.svg", L".html .htm"},
    {L"file_image_icon.svg", L".bmp .gif .jpeg .jpg .png"},
    {L"file_video_icon.svg", L".3gp .asf .avi .m4u .m4v .mov .mp4 .mpe .mpeg .mpg .mpg4 .wmv .rmvb"},
    {L"file_audio_icon.svg", L".m3u .m4a .m4b .m4p .mp2 .mp3 .mpga .ogg .wav .wma"},
    {L"file_pdf_icon.svg", L".pdf"},
    {L"file_doc_icon.svg", L".doc .docx .rtf .wps"},
    {L"file_excel_icon.svg", L".xls .xlsx"},
    {L"file_ppt_icon.svg", L".pps .ppt .pptx"},
    {L"file_zip_icon.svg", L".gtar .gz .jar .tar .tgz .z .zip .rar"},
    {L"file_sketch_icon.svg", L".sketch"},
    {L"file_text_or_generic_icon.svg", L""},
};
const int kGenericIcon = 11;

}  // namespace

void CChatDataManager::GetFileIconAttr(Text& out, const Text& fileName, int kind) {
    if (iconIndexByExt_.empty()) {
        for (int i = 0; i < kGenericIcon; ++i) {
            const std::wstring list = kIcons[i].extensions;
            for (size_t at = 0; at < list.size();) {
                const size_t blank = list.find(L' ', at);
                const size_t end = blank == std::wstring::npos ? list.size() : blank;
                iconIndexByExt_[Text(list.substr(at, end - at))] = i;
                at = end + 1;
            }
        }
    }
    const wchar_t* icon = L"file_code_icon.svg";
    if (kind != 6) {
        const int dot = fileName.ReverseFind(L'.');
        Text ext = dot < 0 ? Text() : fileName.Mid(dot);
        ext.MakeLower();
        const auto it = iconIndexByExt_.find(ext);
        const int index = it != iconIndexByExt_.end() && it->second < kGenericIcon ? it->second : kGenericIcon;
        icon = kIcons[index].icon;
    }
    out.Format(L"res='%s' restype='QPIMGRES' valign='center' halign='center' scaletype='fitcenter' ", icon);
}
