#include "chat/conversation/info/SharedFileActions.h"

// The actions come with the shared-file row; until then each refuses.

bool SaveSharedFileAs(HWND owner, ISharePanel* sharePanel, const Cmm::CStringT<wchar_t>& fileId,
                      const Cmm::CStringT<wchar_t>& name, Cmm::CStringT<wchar_t>& requestId) {
    (void)owner;
    (void)sharePanel;
    (void)fileId;
    (void)name;
    (void)requestId;
    return false;
}

void AddSharedFileToCustomEmoji(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& sessionId) {
    (void)fileId;
    (void)sessionId;
}

bool RemoveSharedFileFromSession(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& sessionId) {
    (void)fileId;
    (void)sessionId;
    return false;
}
