#include "managers/CRecordingControlUIManager.h"

#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFileName.h"
#include "entry/URL2A.h"
#include "host/ICmmConfMgrAPI.h"
#include "host/IHVPTAppAPI.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "shell/ExternalOpener.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

// The one key of the user's section.
constexpr wchar_t kRecordItemKey[] = L"RecordItemID";

WideText DecodeRecordingPath(const WideText& path) { return DecodeRecordingLocation(path); }

IHVConfRecording* MeetingProcessRecording() {
    CHVPTUI* ui = GetHVPTUI();
    ICmmConfMgrAPI* conf = ui ? ui->GetConfMgrAPI() : nullptr;
    return conf ? conf->GetRecordingObject() : nullptr;
}

bool FileExists(const WideText& path) {
    const DWORD attributes = GetFileAttributesW(path.GetString());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

WideText WithSlash(const WideText& folder) {
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == L'\\') return folder;
    return folder + L"\\";
}

// The folders of a path text: split at ";", trimmed, empty ones dropped.
std::vector<WideText> SplitFolders(const WideText& path) {
    std::vector<WideText> folders;
    int start = 0;
    while (start <= path.GetLength()) {
        const wchar_t* next = path.Find(L';', start);
        const int end = next ? static_cast<int>(next - path.GetString()) : path.GetLength();
        WideText folder = path.Mid(start, end - start);
        folder.Trim();
        if (!folder.IsEmpty()) folders.push_back(folder);
        start = end + 1;
    }
    return folders;
}

// Whether a folder of `location` holds a file matching `pattern`.
bool FolderHolds(const WideText& location, const wchar_t* pattern) {
    for (const WideText& folder : SplitFolders(location)) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((WithSlash(folder) + pattern).GetString(), &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        FindClose(search);
        return true;
    }
    return false;
}

}  // namespace

// Characters that were not escaped survive the round trip as well.
WideText DecodeRecordingLocation(const WideText& path) {
    const Cmm::CStringT<char> utf8 = Cmm::W2UTF8(path);
    return Cmm::UTF82W(Cmm::URL2A(utf8.GetString()));
}

bool CRecordingControlUIManager::HasPlayableFile(const WideText& location) { return FolderHolds(location, L"*.mp4"); }

bool CRecordingControlUIManager::HasAudioFile(const WideText& location) { return FolderHolds(location, L"*.m4a"); }

bool CRecordingControlUIManager::OpenCloudRecording(const WideText& link) { return OpenWebAddress(link) > 32; }

int CRecordingControlUIManager::DeleteRecording(int64_t id) {
    IHVMeetingService* service = GetHostAppAPISlot10();
    return service ? service->DeleteRecording(id) : 0;
}

WideText CRecordingControlUIManager::GetTranscodingIniPath() {
    Cmm::CFileName base;
    if (!base.GetSpecialDirectory(5, true)) return WideText();
    base.MakeSlash();
    return base + L"transcoding.ini";
}

void CRecordingControlUIManager::GetRecordingPath(WideText& text, int64_t id) {
    text = WideText();
    IHVMeetingService* service = GetHostAppAPISlot10();
    WideText raw;
    if (service && service->GetRecordingPath(id, raw)) text = DecodeRecordingPath(raw);
}

bool CRecordingControlUIManager::LaunchTranscoder(int64_t id, int play) {
    WideText path;
    GetRecordingPath(path, id);
    if (!GetHostAppAPISlot37()) return false;
    const WideText parameters =
        CHVPTUI::BuildConverterParameters(play ? L" --play" : L"", GetCurrentUserId(), id != 0, path);
    return CHVPTUI::LaunchConverter(parameters) > 32;
}

bool CRecordingControlUIManager::OpenRecordingAudio(int64_t id) {
    WideText path;
    GetRecordingPath(path, id);
    if (path.IsEmpty() || GetFileAttributesW(path.GetString()) == INVALID_FILE_ATTRIBUTES) return false;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((WithSlash(path) + L"*.m4a").GetString(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    const WideText file = WithSlash(path) + found.cFileName;
    return FileExists(file) && OpenLocalPath(file) > 32;
}

bool CRecordingControlUIManager::OpenPath(const WideText& path) { return OpenLocalPath(path) > 32; }

int CRecordingControlUIManager::OpenRecordingFolder(const WideText& text) {
    IHVMeetingService* service = GetHostAppAPISlot10();
    if (!service) return 0;
    return OpenLocalPath(service->MakeRecordingFolder(text)) > 32 ? 1 : 0;
}

int CRecordingControlUIManager::QueryRecording(int32_t a, int32_t b) {
    IHVMeetingService* service = GetHostAppAPISlot10();
    return service ? service->QueryRecording(a, b) : 0;
}

int CRecordingControlUIManager::CheckRecordingPathWithMeetingProcess(const WideText& path) {
    IHVConfRecording* recording = MeetingProcessRecording();
    int value = 0;
    return recording ? recording->CheckRecordingPath(DecodeRecordingPath(path), value) : 0;
}

int CRecordingControlUIManager::QueryRecordingPathWithMeetingProcess(const WideText& path) {
    IHVConfRecording* recording = MeetingProcessRecording();
    int value = 0;
    if (recording) recording->CheckRecordingPath(DecodeRecordingPath(path), value);
    return value;
}

bool CRecordingControlUIManager::GetLastRecordItemId(WideText& text) {
    const WideText user = GetCurrentUserId();
    const WideText file = GetTranscodingIniPath();
    if (user.IsEmpty() || file.IsEmpty()) return false;
    wchar_t buffer[1024] = {};
    GetPrivateProfileStringW(user.GetString(), kRecordItemKey, L"", buffer, 1024, file.GetString());
    text = buffer;
    return !text.IsEmpty();
}

int CRecordingControlUIManager::SetLastRecordItemId(const WideText& text) {
    const WideText user = GetCurrentUserId();
    const WideText file = GetTranscodingIniPath();
    if (user.IsEmpty() || file.IsEmpty()) return 0;
    return WritePrivateProfileStringW(user.GetString(), kRecordItemKey, text.GetString(), file.GetString());
}

bool CRecordingControlUIManager::IsUnconvertedRecording(int64_t id) {
    WideText path;
    GetRecordingPath(path, id);
    const std::vector<WideText> folders = SplitFolders(path);
    if (folders.empty()) return false;
    for (const WideText& folder : folders) {
        for (const wchar_t* mark : {L"double_click_to_convert_01.kovrano", L"double_click_to_convert_02.kovrano"})
            if (!FileExists(WithSlash(folder) + mark)) return false;
    }
    return true;
}
