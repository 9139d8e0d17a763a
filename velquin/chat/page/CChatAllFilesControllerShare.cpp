// The all-files page as the owner page of its shared-file rows.
#include <set>
#include <vector>

#include "UIlib.h"
#include "chat/page/CChatAllFilesController.h"
#include "chat/services/ChatFileHelpers.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "registry/PTUIAccessors.h"

void CChatAllFilesController::ShareFileHere(const void* fileRecord) {
    const auto* record = static_cast<const HostSharedFileRecord*>(fileRecord);
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    if (!record || record->fileId.IsEmpty() || !files) return;
    // The file goes back where the lists saw it: all files first.
    const SharedFileKey* key = FindFileKey(kAllFilesTab, record->fileId);
    if (!key) key = FindFileKey(kMyFilesTab, record->fileId);
    const Text session = key ? key->sessionId : Text();
    Text shareId;
    files->ShareFile(record->fileId, std::set<Text>{session}, shareId);
}

void CChatAllFilesController::ShareFile(const Text& fileId) {
    HWND window = paintManager ? paintManager->GetPaintWindow() : nullptr;
    if (fileId.IsEmpty() || !window) return;
    CHVWndContainer::GetInstance().ShowShareFileWindow(std::vector<Text>{fileId}, window);
}

bool CChatAllFilesController::DownloadFile(const Text& fileId, const Text& path, Text& requestId) {
    return DownloadSharedFile(fileId, path, requestId);
}

bool CChatAllFilesController::RequestThumbnail(const Text& fileId, Text& requestId) {
    return RequestSharedFileThumbnail(fileId, requestId);
}

bool CChatAllFilesController::CancelFileRequest(const Text& requestId, const Text& fileId) {
    return CancelSharedFileRequest(requestId, fileId);
}

// The page's rows follow the file events of the lists; a removal asked by
// a row itself changes nothing here yet.
void CChatAllFilesController::OnFileRemovedFromSession(const Text& sessionId, const Text& fileId) {
    (void)sessionId;
    (void)fileId;
}
