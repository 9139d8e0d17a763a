// The downloadable emoji package: which folder holds a usable one, its
// unpacking on the chat worker thread, and the download's end.
#include <cwchar>
#include <string>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFileFind.h"
#include "Cmm/CmmFileName.h"
#include "UIDelegate.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/ChatWorkerThread.h"
#include "chat/services/ZipExtraction.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/JsonText.h"
#include "notification/CNotificationCenter.h"
#include "chat/services/ChatPayloads.h"
#include "shell/SafeDelete.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

const wchar_t kStagingFolder[] = L"emoji.staging";

uint32_t VersionNumber(const WideText& text) { return static_cast<uint32_t>(wcstoul(text.c_str(), nullptr, 10)); }

WideText ReadLocalVersion(const WideText& folder) {
    wchar_t buffer[64] = {};
    GetPrivateProfileStringW(L"emoji", L"version", L"0", buffer, 64, (folder + L"emoji.version").c_str());
    return buffer;
}

bool HasPackageFiles(const WideText& folder) {
    const DWORD emojis = GetFileAttributesW((folder + L"Emojis").c_str());
    return Cmm::CFileName(folder + L"emoji.json").IsExists() &&
           Cmm::CFileName(folder + L"emoji-categories.json").IsExists() && emojis != INVALID_FILE_ATTRIBUTES &&
           (emojis & FILE_ATTRIBUTE_DIRECTORY);
}

// The server's offered version from its JSON text: a decimal number, kept
// as its digits (empty when the text holds none); false when the text does
// not parse.
bool ReadOfferedVersion(const WideText& json, WideText& version) {
    Json::Value root;
    if (!ParseJsonText(Cmm::W2UTF8(json).c_str(), root)) return false;
    const Json::Value& value = root.isObject() && root["emojione"].isObject() ? root["emojione"]["version"]
                                                                               : Json::Value::null;
    version.Empty();
    if (value.isUInt64()) {
        version.Format(L"%llu", static_cast<unsigned long long>(value.asUInt64()));
    } else if (value.isString()) {
        version = Cmm::UTF82W(value.asString().c_str());
    }
    if (!IsEmojiPackageVersion(version)) version.Empty();
    return true;
}

void RemovePath(const WideText& path);

// Deletes a folder and everything under it.
void DeleteTree(const WideText& folder) {
    cmm_fs_find_data entry = {};
    void* find = cmm_fs_find_first(folder.c_str(), &entry);
    for (int more = find ? 1 : 0; more; more = cmm_fs_find_next(find, &entry)) RemovePath(folder + L"\\" + entry.name);
    cmm_fs_find_close(find);
    RemoveDirectoryW(folder.c_str());
}

// Deletes a file, or a folder with everything under it.
void RemovePath(const WideText& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        DeleteTree(path);
    } else {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
    }
}

// Whether a package entry may be unpacked: the two index files and plain
// PNG names in "Emojis". `folder` is set for the folder entry itself.
bool IsPackageEntry(std::wstring name, bool& folder) {
    for (wchar_t& c : name) {
        if (c == L'/') c = L'\\';
    }
    folder = false;
    if (_wcsicmp(name.c_str(), L"emoji.json") == 0 || _wcsicmp(name.c_str(), L"emoji-categories.json") == 0) {
        return true;
    }
    const std::wstring prefix = L"Emojis\\";
    if (name.size() < prefix.size() || _wcsnicmp(name.c_str(), prefix.c_str(), prefix.size()) != 0) {
        folder = _wcsicmp(name.c_str(), L"Emojis") == 0;
        return folder;
    }
    const std::wstring file = name.substr(prefix.size());
    if (file.empty()) return folder = true;
    return file.size() > 4 && file.find_first_of(L"\\:*?\"<>|") == std::wstring::npos && file[0] != L'.' &&
           _wcsicmp(file.c_str() + file.size() - 4, L".png") == 0;
}

}  // namespace

bool IsEmojiPackageVersion(const WideText& version) {
    const int length = version.GetLength();
    if (length < 1 || length > 9) return false;
    for (int i = 0; i < length; ++i) {
        if (version[i] < L'0' || version[i] > L'9') return false;
    }
    return true;
}

int CEmojiHelper::CheckEmojiPackage(WideText& version) {
    if (!packageNeeded) return 0;
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        const WideText offer = messenger ? messenger->GetEmojiVersionInfo() : WideText();
        const WideText folder = GetDataFolder();
        const WideText local = ReadLocalVersion(folder);
        WideText required = local;
        if (!offer.IsEmpty()) {
            if (!ReadOfferedVersion(offer, version)) return packageNeeded;
            required = version;
        }
        if (VersionNumber(local) >= VersionNumber(required) && HasPackageFiles(folder)) {
            packageNeeded = 0;
            break;
        }
        if (pass == 1) {
            useAlternateFolder = 0;
            setLoaded = 0;
            break;
        }
        useAlternateFolder = 1;
    }
    return packageNeeded;
}

int CEmojiHelper::UnzipPackage(const WideText& zipPath, const WideText& folder) {
    ZipHandle* zip = OpenZipFile(zipPath.c_str());
    if (!zip) return 0;
    // Everything lands in a staging folder first: the package in use is
    // replaced only by a complete one.
    const WideText staging = folder + kStagingFolder;
    DeleteTree(staging);
    CreateDirectoryW(staging.c_str(), nullptr);
    bool ok = SetUnzipBaseFolder(zip, staging.c_str()) == kZipOk;
    bool sawEmoji = false, sawCategories = false;
    ZipEntryInfo entry = {};
    for (int i = 0; ok && GetZipItem(zip, &entry, i) == kZipOk; ++i) {
        bool isFolder = false;
        if (StopRequested() || !entry.name[0] || !IsPackageEntry(entry.name, isFolder)) {
            ok = false;
            break;
        }
        if (isFolder || (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        UnzipZipItem(zip, i, entry.name);
        ok = GetLastZipResult() == kZipOk;
        sawEmoji = sawEmoji || _wcsicmp(entry.name, L"emoji.json") == 0;
        sawCategories = sawCategories || _wcsicmp(entry.name, L"emoji-categories.json") == 0;
    }
    CloseZipFile(zip);
    ok = ok && sawEmoji && sawCategories;
    if (ok) {
        CreateDirectoryW((staging + L"\\Emojis").c_str(), nullptr);
        ok = MovePackageIntoPlace(staging, folder);
    }
    DeleteTree(staging);
    return ok ? 1 : 0;
}

bool CEmojiHelper::MovePackageIntoPlace(const WideText& staging, const WideText& folder) {
    // The three entries are set aside as a whole and put back if any new one
    // does not move in: the set in use never mixes two packages.
    const wchar_t* const entries[] = {L"Emojis", L"emoji-categories.json", L"emoji.json"};
    bool aside[3] = {}, placed[3] = {};
    bool ok = true;
    for (int i = 0; ok && i < 3; ++i) {
        const WideText path = folder + entries[i];
        RemovePath(path + L".old");
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        ok = aside[i] = MoveFileExW(path.c_str(), (path + L".old").c_str(), 0) != 0;
    }
    for (int i = 0; ok && i < 3; ++i) {
        ok = placed[i] = MoveFileExW((staging + L"\\" + entries[i]).c_str(), (folder + entries[i]).c_str(), 0) != 0;
    }
    for (int i = 0; i < 3; ++i) {
        const WideText path = folder + entries[i];
        if (!ok && placed[i]) RemovePath(path);
        if (!aside[i]) continue;
        if (ok) {
            RemovePath(path + L".old");
        } else {
            MoveFileExW((path + L".old").c_str(), path.c_str(), 0);
        }
    }
    return ok;
}

bool CEmojiHelper::UnzipPackageJob(void*) {
    WideText zipPath, folder, version;
    {
        std::lock_guard<std::mutex> guard(handoverLock_);
        zipPath = jobZipPath_;
        folder = jobDataFolder_;
        version = jobVersion_;
    }
    const int ok = UnzipPackage(zipPath, folder);
    if (ok) {
        // The version is the package's only after all of it is in place.
        if (!version.IsEmpty()) {
            WritePrivateProfileStringW(L"emoji", L"version", version.c_str(), (folder + L"emoji.version").c_str());
        }
        DeleteFileIfSafePath(zipPath);
    }
    {
        std::lock_guard<std::mutex> guard(handoverLock_);
        handover_.unpackResult = ok;
    }
    PostMethodInvoke(GetMethodInvokeWnd(), new MethodInvoke0<CEmojiHelper, void (CEmojiHelper::*)()>(
                                               this, &CEmojiHelper::AdoptWorkerResults));
    return true;
}

void CEmojiHelper::OnPackageDownloaded(int result, const WideText& path) {
    downloadRequestId.Empty();
    if (result != 0) {
        pendingVersion.Empty();
        AnnouncePackageEnd(result);
        return;
    }
    // The end is told once the package is in place (or known not to be):
    // a download that does not unpack is no success.
    useAlternateFolder = 0;
    downloadedZipPath = path;
    {
        std::lock_guard<std::mutex> guard(handoverLock_);
        jobZipPath_ = path;
        jobDataFolder_ = ClientDataFolder();
        jobVersion_ = pendingVersion;
    }
    pendingVersion.Empty();
    if (!worker_ || !worker_->Enqueue(DuiLib::MakeDelegate(this, &CEmojiHelper::UnzipPackageJob))) {
        // Nothing will unpack it: the package is still needed.
        AnnouncePackageEnd(kPackageUnpackFailed);
        return;
    }
    worker_->Enqueue(DuiLib::MakeDelegate(this, &CEmojiHelper::LoadEmojiSetJob));
}

void CEmojiHelper::AnnouncePackageEnd(int error) {
    if (error != 0) {
        failReason = 1;
        packageNeeded = 1;
    }
    downloading = 0;
    packageProgress.state = 0;
    packageProgress.percent = 100;
    packageProgress.error = error;
    SendRecord<NotifyCode::EmojiPackageProgress>(packageProgress);
}
