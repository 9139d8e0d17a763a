#include "chat/services/CDownloadFileByUrlMgr.h"

#include <windows.h>

#include "Cmm/CmmGUID.h"
#include "chat/services/CChatDataManager.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "services/MainUIServices.h"

using WideText = CDownloadFileByUrlMgr::WideText;

namespace {
}  // namespace

CDownloadFileByUrlMgr::~CDownloadFileByUrlMgr() { CNotificationCenter::GetInstance().Unsubscribe(this); }

void CDownloadFileByUrlMgr::RegisterNotifications() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::ModuleUninit, this);
}

void CDownloadFileByUrlMgr::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if (code == NotifyCode::ModuleUninit) ClearAll();
}

WideText CDownloadFileByUrlMgr::GetDownloadFolder(bool create) {
    const WideText user = GetChatUserFolder(create);
    if (user.IsEmpty()) return WideText();
    const WideText folder = user + L"\\Temp";
    if (create) CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

WideText CDownloadFileByUrlMgr::RequestDownload(WideText& requestId, const WideText& url, DownloadCallback callback,
                                                void* context, int flagA, int force, const WideText& localPath,
                                                int flagB) {
    std::unique_ptr<DownloadEntry>& slot = entriesByUrl[url];
    if (!slot) slot.reset(new DownloadEntry);
    DownloadEntry& entry = *slot;
    entry.url = url;
    if (!force && entry.done) return entry.localPath;

    if (!entry.requestId.IsEmpty()) {
        requestId = entry.requestId;
        entry.waiters.emplace_back(callback, context);
        return WideText();
    }
    if (entry.done) {
        entry.done = 0;
        DeleteOwnFile(entry.localPath);
    }
    entry.requestId.Empty();
    entry.localPath.Empty();
    WideText target = localPath;
    if (target.IsEmpty()) {
        const WideText folder = GetDownloadFolder(true);
        // Without a user folder the file would land in the process's folder.
        if (folder.IsEmpty()) return WideText();
        target = folder + L"\\" + Cmm::CmmGUID().GetStr();
    }
    IHostMessenger* messenger = GetHostMessengerFromUI();
    WideText started;
    if (messenger && messenger->StartWebDownload(url, target, 1, started, flagA, flagB) && !started.IsEmpty()) {
        requestId = started;
        entry.requestId = started;
        entry.waiters.emplace_back(callback, context);
        entry.localPath = target;
        entriesByRequest[started] = &entry;
        if (localPath.IsEmpty()) ownFiles.insert(target);
    }
    return WideText();
}

int CDownloadFileByUrlMgr::CancelDownload(const WideText& requestId) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    const int answer = messenger ? messenger->CancelWebDownload(requestId) : 0;
    if (!answer) return 0;
    auto running = entriesByRequest.find(requestId);
    if (running == entriesByRequest.end()) return answer;
    DownloadEntry* entry = running->second;
    entriesByRequest.erase(running);
    if (IsRegistered(entry->url, entry)) entriesByUrl.erase(entry->url);
    return answer;
}

void CDownloadFileByUrlMgr::RemoveCallback(const WideText& requestId, DownloadCallback callback, void* context) {
    auto running = entriesByRequest.find(requestId);
    if (running == entriesByRequest.end()) return;
    Waiters& waiters = running->second->waiters;
    for (auto it = waiters.begin(); it != waiters.end();) {
        it = (it->first == callback && it->second == context) ? waiters.erase(it) : it + 1;
    }
}

void CDownloadFileByUrlMgr::OnDownloadProgress(const WideText& requestId, int p1, int p2, int p3) {
    auto running = entriesByRequest.find(requestId);
    if (running == entriesByRequest.end() || !IsRegistered(running->second->url, running->second)) return;
    const DownloadEntry& entry = *running->second;
    Notify(entry.waiters, entry.localPath, DownloadInfo{p1, p2, p3, 0, 0}, entry.url, entry.requestId);
}

void CDownloadFileByUrlMgr::OnDownloadFinished(const WideText& requestId, int result) {
    DownloadEntry* entry = TakeRunning(requestId);
    if (!entry) return;
    entry->done = 1;
    entry->requestId.Empty();
    Waiters waiters;
    waiters.swap(entry->waiters);
    const WideText url = entry->url;
    Notify(waiters, entry->localPath, DownloadInfo{100, 0, 0, 1, result}, url, requestId);
    // A waiter may have cancelled, cleared or restarted the URL meanwhile.
    if (result != 0 && IsRegistered(url, entry) && entry->requestId.IsEmpty()) {
        entry->done = 0;
        entry->localPath.Empty();
    }
}

void CDownloadFileByUrlMgr::OnDownloadFailed(const WideText& requestId) {
    DownloadEntry* entry = TakeRunning(requestId);
    if (!entry) return;
    entry->done = 0;
    entry->requestId.Empty();
    Waiters waiters;
    waiters.swap(entry->waiters);
    const WideText url = entry->url;
    Notify(waiters, entry->localPath, DownloadInfo{0, 0, 0, 1, -1}, url, requestId);
    if (IsRegistered(url, entry) && entry->requestId.IsEmpty()) entry->localPath.Empty();
}

void CDownloadFileByUrlMgr::ClearAll() {
    entriesByRequest.clear();
    entriesByUrl.clear();
    for (const WideText& path : ownFiles) DeleteFileW(path.c_str());
    ownFiles.clear();
    // Other parts of the client may keep files there: the folder goes only
    // when it is empty.
    const WideText folder = GetDownloadFolder(false);
    if (!folder.IsEmpty()) RemoveDirectoryW(folder.c_str());
}

CDownloadFileByUrlMgr::DownloadEntry* CDownloadFileByUrlMgr::TakeRunning(const WideText& requestId) {
    auto running = entriesByRequest.find(requestId);
    if (running == entriesByRequest.end()) return nullptr;
    DownloadEntry* entry = running->second;
    entriesByRequest.erase(running);
    return entry && IsRegistered(entry->url, entry) ? entry : nullptr;
}

bool CDownloadFileByUrlMgr::IsRegistered(const WideText& url, const DownloadEntry* entry) const {
    auto it = entriesByUrl.find(url);
    return it != entriesByUrl.end() && it->second.get() == entry;
}

void CDownloadFileByUrlMgr::Notify(Waiters waiters, WideText path, const DownloadInfo& info,
                                   const WideText& url, const WideText& requestId) {
    // Everything by copy: a waiter may clear or cancel the entry these came from.
    const WideText urlCopy = url, idCopy = requestId;
    for (const auto& waiter : waiters) {
        if (waiter.first) waiter.first(waiter.second, path, info, urlCopy, idCopy);
    }
}

void CDownloadFileByUrlMgr::DeleteOwnFile(const WideText& path) {
    if (ownFiles.erase(path)) DeleteFileW(path.c_str());
}
