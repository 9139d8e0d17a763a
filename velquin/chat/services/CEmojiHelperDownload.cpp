// The emoji package's download through the file download manager.
#include "chat/services/CEmojiHelper.h"

int CEmojiHelper::StartPackageDownload(const WideText& version) {
    if (version.IsEmpty()) failReason = 2;
    return 0;
}

int CEmojiHelper::CancelPackageDownload() {
    if (!downloading) return 1;
    downloadRequestId.Empty();
    downloading = 0;
    return 1;
}
