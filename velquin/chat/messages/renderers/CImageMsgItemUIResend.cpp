// Resending a picture message whose send failed: the host's extension
// check, and in an end-to-end conversation the small JPEG that goes with it.
#include <objbase.h>

#include <cstdio>

#include "chat/messages/renderers/CImageMsgItemUI.h"
#include "chat/messages/renderers/ImageSizing.h"
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "controls/CChatImageUI.h"
#include "host/IHVPTAppAPI.h"
#include "images/TPictureData.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kStringTypeRefused = 10849;

bool FileSize(const Text& path, uint64_t& size) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (path.IsEmpty() || !::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

bool ReadWholeFile(const Text& path, std::vector<uint8_t>& out) {
    out.clear();
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) return false;
    uint8_t chunk[16384];
    size_t got = 0;
    while ((got = fread(chunk, 1, sizeof(chunk), file)) > 0) out.insert(out.end(), chunk, chunk + got);
    const bool ok = !ferror(file);
    fclose(file);
    if (!ok) out.clear();
    return ok && !out.empty();
}

Text NewGuidName() {
    GUID guid = {};
    wchar_t text[64] = {};
    if (FAILED(::CoCreateGuid(&guid)) || !::StringFromGUID2(guid, text, 64)) return Text();
    return Text(text) + L".jpg";
}

Text Extension(const Text& path) {
    const int dot = path.ReverseFind(L'.');
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return dot > slash ? path.Mid(dot + 1) : Text();
}

}  // namespace

void CImageMsgItemUI::DiscardResendPayload() {
    resendBuffer_.clear();
    resendBuffer_.shrink_to_fit();
    if (!resendCopyPath_.IsEmpty()) ::DeleteFileW(resendCopyPath_.c_str());
    resendCopyPath_.Empty();
}

// Each round scales the copy by 1 / sqrt(size / limit) (and by a pixel at
// least), so the rounds end; a picture that will not load, save or shrink
// below the limit in the rounds allowed gives no payload.
bool CImageMsgItemUI::PrepareResendPayload() {
    DiscardResendPayload();
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    if (pictureKind_ == 6 || GetE2EState() == 0 || !overlay_.picture || !messenger) return false;
    const Text folder = messenger->GetSessionDataFolder(sessionId_);
    const Text source = overlay_.picture->GetImagePath();
    uint64_t size = 0;
    if (folder.IsEmpty() || !FileSize(source, size)) return false;
    Text payloadFile = source;
    if (size >= imagesizing::kPayloadLimit) {
        const Text name = NewGuidName();
        if (name.IsEmpty()) return false;
        Text copy = folder;
        if (copy.Right(1) != L"\\" && copy.Right(1) != L"/") copy += L"\\";
        copy += name;
        if (!::CopyFileW(source.c_str(), copy.c_str(), TRUE)) return false;
        resendCopyPath_ = copy;
        bool small = false;
        for (int round = 0; round < imagesizing::kMaxPayloadRounds && !small; ++round) {
            TPictureData picture;
            if (!picture.LoadFromFile(copy.c_str())) break;
            const SIZE next =
                imagesizing::NextPayloadSize(SIZE{picture.GetWidth(), picture.GetHeight()}, size);
            if (next.cx <= 0 || !picture.Resize(next.cx, next.cy, false)) break;
            if (!picture.SaveAsJpeg(copy.c_str(), 70) || !FileSize(copy, size)) break;
            small = size < imagesizing::kPayloadLimit;
        }
        if (!small) {
            DiscardResendPayload();
            return false;
        }
        payloadFile = copy;
    }
    if (!ReadWholeFile(payloadFile, resendBuffer_)) {
        DiscardResendPayload();
        return false;
    }
    return true;
}

// A resend the session refuses, or of a still picture whose payload cannot
// be made, keeps the failure bar and tells nobody.
void CImageMsgItemUI::ResendMessage() {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    const Text sessionId = sessionId_;
    const Text messageId = messageId_;
    const Text path = overlay_.picture ? overlay_.picture->GetImagePath() : Text();
    IHVPTAppAPI* app = GetHostAppAPIFromUI();
    if (!path.IsEmpty() && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES && app &&
        !app->IsFileTypeAllowed(Extension(path))) {
        CHVWndContainer::GetInstance().ShowMainFrameTipX(LoadResString(kStringTypeRefused), 2, 3000, Text(), 0, nullptr,
                                                         Text(), 0, 0);
        return;
    }
    int taken = 0;
    if (GetE2EState() != 0 && overlay_.picture) {
        // An animated picture has no payload and goes without; a still one
        // whose payload cannot be made is not sent.
        if (pictureKind_ != 6 && !PrepareResendPayload()) return;
        taken = service->ResendMessageWithPayload(sessionId, messageId, resendBuffer_);
        DiscardResendPayload();
    } else {
        taken = service->SessionCommandA(sessionId, messageId);
    }
    if (taken) AnnounceResend();
}
