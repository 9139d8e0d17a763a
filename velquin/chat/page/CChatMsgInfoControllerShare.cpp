// The info panel as the owner page of its shared-file rows and thumbnails.
#include <set>
#include <vector>

#include "chat/page/CChatMsgInfoController.h"
#include "chat/services/ChatFileHelpers.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "registry/PTUIAccessors.h"

void CChatMsgInfoController::ShareFileHere(const void* fileRecord) {
    const auto* record = static_cast<const HostSharedFileRecord*>(fileRecord);
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    const Text session = GetSessionId();
    if (!record || !files || record->fileId.IsEmpty() || session.IsEmpty()) return;
    Text shareId;
    files->ShareFile(record->fileId, std::set<Text>{session}, shareId);
}

void CChatMsgInfoController::ShareFile(const Text& fileId) {
    if (fileId.IsEmpty() || !paintManager) return;
    CHVWndContainer::GetInstance().ShowShareFileWindow(std::vector<Text>{fileId}, GetPaintWindow());
}

bool CChatMsgInfoController::DownloadFile(const Text& fileId, const Text& path, Text& requestId) {
    return DownloadSharedFile(fileId, path, requestId);
}

bool CChatMsgInfoController::RequestThumbnail(const Text& fileId, Text& requestId) {
    return RequestSharedFileThumbnail(fileId, requestId);
}

bool CChatMsgInfoController::CancelFileRequest(const Text& requestId, const Text& fileId) {
    return CancelSharedFileRequest(requestId, fileId);
}

void CChatMsgInfoController::OnFileRemovedFromSession(const Text& sessionId, const Text& fileId) {
    if (IsSession(sessionId)) RemoveFileFromSections(fileId);
}
