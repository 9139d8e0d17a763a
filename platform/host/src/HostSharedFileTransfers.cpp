// The file service's transfers of shared files and the further facts of its
// file objects. Downloads run on the provider's event timer.
#include <string>

#include "host/HostMessenger.h"
#include "host/HostServiceObjects.h"
#include "sinks/IQumoMessengerUI.h"

namespace {

std::wstring W(const Cmm::CStringT<wchar_t>& s) { return s.c_str(); }

bool OnDisk(const Cmm::CStringT<wchar_t>& path) {
    return !path.IsEmpty() && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int HostFileObjectProvider::DownloadFile(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& path,
                                         Cmm::CStringT<wchar_t>& requestId) {
    m_log->Record("FileService.DownloadFile", W(fileId) + L"," + W(path));
    if (!transferAnswer) return transferAnswer;
    requestId = (L"file-download-" + std::to_wstring(++m_nextRequest)).c_str();
    if (m_fileIndex.count(W(fileId)) && !path.IsEmpty()) RunDownload(requestId, fileId, W(path));
    return transferAnswer;
}

void HostFileObjectProvider::RunDownload(const Cmm::CStringT<wchar_t>& requestId,
                                         const Cmm::CStringT<wchar_t>& fileId, const std::wstring& target) {
    if (!transferMessenger) return;
    const HostMessenger::TransferSteps steps = transferMessenger->TransferScript();
    std::vector<UINT_PTR>& events = m_running[W(requestId)];
    unsigned at = 0;
    for (int32_t percent : steps.percents) {
        at += steps.stepMs;
        events.push_back(m_transfers.Post("SharedFileProgress", at, [this, requestId, fileId, percent]() {
            if (ns_qumo_messager::IQumoMessengerUI* sink = transferMessenger->UISink())
                sink->OnChatActionKind0(requestId, fileId, percent, 0, 0);
        }));
    }
    at += steps.stepMs;
    const int32_t result = steps.result;
    events.push_back(m_transfers.Post("SharedFileDownloaded", at, [this, requestId, fileId, target, result]() {
        FinishDownload(requestId, fileId, target, result);
    }));
}

void HostFileObjectProvider::FinishDownload(const Cmm::CStringT<wchar_t>& requestId,
                                            const Cmm::CStringT<wchar_t>& fileId, const std::wstring& target,
                                            int32_t result) {
    m_running.erase(W(requestId));
    const auto known = m_fileIndex.find(W(fileId));
    int32_t code = result;
    if (code == 0 && known != m_fileIndex.end()) {
        File& file = m_files[known->second];
        const bool written = WriteTransferredFile(W(file.path), target, file.size);
        if (written) {
            file.path = target.c_str();
            file.transferState = 1;
        } else {
            code = 20;
        }
    } else if (code == 0) {
        code = 20;  // the file went meanwhile
    }
    if (ns_qumo_messager::IQumoMessengerUI* sink = transferMessenger ? transferMessenger->UISink() : nullptr)
        sink->OnChatActionKind10(requestId, fileId, code);
}

int HostFileObjectProvider::RequestThumbnail(const Cmm::CStringT<wchar_t>& fileId, Cmm::CStringT<wchar_t>& requestId) {
    m_log->Record("FileService.RequestThumbnail", W(fileId));
    if (transferAnswer) requestId = (L"file-thumbnail-" + std::to_wstring(++m_nextRequest)).c_str();
    return transferAnswer;
}

int HostFileObjectProvider::CancelFileRequest(const Cmm::CStringT<wchar_t>& requestId,
                                              const Cmm::CStringT<wchar_t>& fileId) {
    m_log->Record("FileService.CancelFileRequest", W(requestId) + L"," + W(fileId));
    const auto running = m_running.find(W(requestId));
    if (running == m_running.end()) return 0;
    for (UINT_PTR event : running->second) m_transfers.Cancel(event);
    m_running.erase(running);
    return 1;
}

Cmm::CStringT<wchar_t> HostFileObjectProvider::GetFileObjectPreviewPath(void* object) {
    return object ? static_cast<File*>(object)->previewPath : Cmm::CStringT<wchar_t>();
}

int HostFileObjectProvider::IsFileObjectLocal(void* object) { return object ? static_cast<File*>(object)->local : 0; }

bool HostFileObjectProvider::GetFileObjectSize(void* object, int64_t& out) {
    if (!object) return false;
    out = static_cast<File*>(object)->size;
    return true;
}

Cmm::CStringT<wchar_t> HostFileObjectProvider::GetFileObjectEmojiKey(void* object) {
    return object ? static_cast<File*>(object)->emojiKey : Cmm::CStringT<wchar_t>();
}

bool HostFileObjectProvider::GetFileObjectImageInfo(void* object, HostFileImageInfo& out) {
    if (!object) return false;
    const File& file = *static_cast<File*>(object);
    out = HostFileImageInfo();
    // A picture's copies are usable when they are on disk: the local one
    // once the transfer is complete.
    out.hasImage = file.kind == 1 || file.kind == 4 || file.kind == 5;
    out.localUsable = out.hasImage && file.transferState == 1 && OnDisk(file.path);
    out.previewUsable = out.hasImage && OnDisk(file.previewPath);
    return true;
}

bool HostFileObjectProvider::GetFileObjectCloudFile(void* object, HostCloudFile& out) {
    if (!object) return false;
    out = static_cast<File*>(object)->cloud;
    return true;
}

void HostFileObjectProvider::SetFileCloudRecord(const Cmm::CStringT<wchar_t>& id, const HostCloudFile& record) {
    for (File& f : m_files)
        if (f.id == id) f.cloud = record;
}

int HostFileObjectProvider::RemoveFileFromSessions(const Cmm::CStringT<wchar_t>& fileId,
                                                   const std::vector<Cmm::CStringT<wchar_t>>& sessions,
                                                   int32_t& error) {
    std::wstring list;
    for (const auto& s : sessions) list += (list.empty() ? L"" : L";") + W(s);
    m_log->Record("FileService.RemoveFileFromSessions", W(fileId) + L"," + list);
    error = removeFileError;
    return removeFileError ? 0 : 1;
}

void HostFileObjectProvider::SetFileMedia(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& previewPath,
                                          int local, const Cmm::CStringT<wchar_t>& emojiKey) {
    for (File& f : m_files) {
        if (f.id != id) continue;
        f.previewPath = previewPath;
        f.local = local;
        f.emojiKey = emojiKey;
    }
}
