// The file service's transfers of shared files and the further facts of its
// file objects. Requests are recorded and answered; no transfer runs yet.
#include <string>

#include "host/HostServiceObjects.h"

namespace {

std::wstring W(const Cmm::CStringT<wchar_t>& s) { return s.c_str(); }

}  // namespace

int HostFileObjectProvider::DownloadFile(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& path,
                                         Cmm::CStringT<wchar_t>& requestId) {
    m_log->Record("FileService.DownloadFile", W(fileId) + L"," + W(path));
    if (transferAnswer) requestId = (L"file-download-" + std::to_wstring(++m_nextRequest)).c_str();
    return transferAnswer;
}

int HostFileObjectProvider::RequestThumbnail(const Cmm::CStringT<wchar_t>& fileId, Cmm::CStringT<wchar_t>& requestId) {
    m_log->Record("FileService.RequestThumbnail", W(fileId));
    if (transferAnswer) requestId = (L"file-thumbnail-" + std::to_wstring(++m_nextRequest)).c_str();
    return transferAnswer;
}

int HostFileObjectProvider::CancelFileRequest(const Cmm::CStringT<wchar_t>& requestId,
                                              const Cmm::CStringT<wchar_t>& fileId) {
    m_log->Record("FileService.CancelFileRequest", W(requestId) + L"," + W(fileId));
    return 0;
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
    out = HostFileImageInfo();
    return true;
}

bool HostFileObjectProvider::GetFileObjectCloudFile(void* object, HostCloudFile& out) {
    if (!object) return false;
    out = HostCloudFile();
    return true;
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
