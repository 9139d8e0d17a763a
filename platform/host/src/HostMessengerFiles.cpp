#include <windows.h>

#include <string>
#include <vector>

#include "HostChatObjects.h"
#include "host/HostApp.h"
#include "sinks/IQumoMessengerUI.h"

// Message files: downloads to a path (in steps on the event timer), pause,
// cancel and resend, and the host's file-type policy.
//
// A download keeps its place in the message's transfer record: [0] the
// transfer state (10 receiving, 11 failed, 12 paused, 13 done), [1] the
// size, [2] which download runs (a pause or cancel moves it on, so the
// steps of the one before stop), [3] the bytes done, [4] the error code.

namespace {

std::wstring Pair(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b) {
    return std::wstring(a.c_str()) + L"," + b.c_str();
}

std::wstring Num(int64_t n) { return std::to_wstring(n); }

// A message's key among the download targets.
std::wstring TransferKey(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId) {
    Cmm::CStringT<wchar_t> session(sessionId);
    return std::wstring(session.MakeLower().c_str()) + L"," + messageId.c_str();
}

const int32_t kReceiving = 10;
const int32_t kReceiveFailed = 11;
const int32_t kReceivePaused = 12;
const int32_t kReceived = 13;

bool Exists(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The file a finished download writes: the sample's fixture of that name,
// else the file the message points at, else `size` zero bytes.
bool WriteDownloadedFile(const std::wstring& fixtures, const ns_qumo_messager::qMessageInfo& m,
                         const std::wstring& target) {
    const std::wstring named = fixtures.empty() ? std::wstring() : fixtures + L"\\" + m.fileText.c_str();
    const std::wstring own = m.localPath.c_str();
    const std::wstring source = Exists(named) ? named : Exists(own) && own != target ? own : std::wstring();
    return WriteTransferredFile(source, target, m.fileSize);
}

}  // namespace

bool WriteTransferredFile(const std::wstring& source, const std::wstring& target, int64_t size) {
    if (!source.empty() && source != target && ::GetFileAttributesW(source.c_str()) != INVALID_FILE_ATTRIBUTES)
        return ::CopyFileW(source.c_str(), target.c_str(), FALSE) != FALSE;
    HANDLE file = ::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const std::vector<char> zeros(static_cast<size_t>(size > 0 ? size : 0));
    DWORD written = 0;
    const bool ok = zeros.empty() || ::WriteFile(file, zeros.data(), static_cast<DWORD>(zeros.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok;
}

INT_PTR HostMessenger::DownloadFileTo(const WideText& fileId, const WideText& folder, WideText& out, int a, int b) {
    Note("Messenger.DownloadFileTo",
         std::wstring(fileId.c_str()) + L"," + folder.c_str() + L"," + Num(a) + L"," + Num(b));
    out = HostText(L"download-") + fileId;
    if (!chat.downloadAnswer || fileId.IsEmpty() || folder.IsEmpty()) return chat.downloadAnswer;
    ns_qumo_messager::qMessageInfo* m = nullptr;
    for (auto& message : m_data->messages) {
        if (message.fileId != fileId) continue;
        m = &message;
        break;
    }
    if (!m) return chat.downloadAnswer;
    m->transfer[3] = 0;
    m_downloadTargets[TransferKey(m->sessionId, m->id)] = folder.c_str();
    PostDownloadSteps(*m, folder.c_str());
    return chat.downloadAnswer;
}

// Each step raises the progress event (percentage, bytes done, size); the
// end raises the transfer record's event, with the file in place when the
// script's result is 0. Steps up to the bytes already done are skipped, so a
// resumed download goes on where it stopped.
void HostMessenger::PostDownloadSteps(ns_qumo_messager::qMessageInfo& m, const std::wstring& target) {
    const WideText sessionId = m.sessionId;
    const WideText messageId = m.id;
    const int32_t run = ++m.transfer[2];
    m.transfer[0] = kReceiving;
    m.transfer[1] = m.fileSize;
    m.transfer[4] = 0;
    const int64_t donePercent = m.fileSize > 0 ? static_cast<int64_t>(m.transfer[3]) * 100 / m.fileSize : 0;
    const TransferSteps steps = m_transferSteps;
    // The record is looked up again at each step: the download it belongs
    // to may have been paused, cancelled or started again meanwhile.
    auto current = [this, sessionId, messageId, run]() -> ns_qumo_messager::qMessageInfo* {
        ns_qumo_messager::qMessageInfo* r = MessageRecord(sessionId, messageId);
        return r && r->transfer[2] == run && r->transfer[0] == kReceiving ? r : nullptr;
    };
    unsigned at = 0;
    for (int32_t percent : steps.percents) {
        if (percent <= donePercent) continue;
        at += steps.stepMs;
        m_mediaEvents.Post("FileDownloadProgress", at, [this, current, sessionId, messageId, percent]() {
            ns_qumo_messager::qMessageInfo* r = current();
            if (!r || !m_sink) return;
            r->transfer[3] = static_cast<int32_t>(static_cast<int64_t>(r->fileSize) * percent / 100);
            m_sink->OnFilePairValues(sessionId, messageId, percent, r->transfer[3], r->fileSize);
        });
    }
    at += steps.stepMs;
    const std::wstring fixtures = m_data->fixtureFolder;
    m_mediaEvents.Post("FileDownloaded", at, [this, current, sessionId, messageId, target, fixtures, steps]() {
        ns_qumo_messager::qMessageInfo* r = current();
        if (!r) return;
        if (steps.result == 0 && WriteDownloadedFile(fixtures, *r, target)) {
            r->transfer[0] = kReceived;
            r->transfer[3] = r->fileSize;
            r->localPath = target.c_str();
            r->transferFlag = 1;
        } else {
            r->transfer[0] = kReceiveFailed;
            r->transfer[4] = steps.result ? steps.result : 20;
        }
        if (m_sink) m_sink->OnFilePairB(sessionId, messageId, steps.result);
    });
}

int HostMessenger::PauseFileTransfer(const WideText& sessionId, const WideText& messageId) {
    Note("Messenger.PauseFileTransfer", Pair(sessionId, messageId));
    ns_qumo_messager::qMessageInfo* m = MessageRecord(sessionId, messageId);
    if (!m || m->transfer[0] != kReceiving) return 0;
    m->transfer[0] = kReceivePaused;
    ++m->transfer[2];
    return 1;
}

int HostMessenger::CancelFileTransfer(const WideText& sessionId, const WideText& messageId, int flag) {
    Note("Messenger.CancelFileTransfer", Pair(sessionId, messageId) + L"," + std::to_wstring(flag));
    ns_qumo_messager::qMessageInfo* m = MessageRecord(sessionId, messageId);
    if (!m) return 0;
    m->transfer[0] = 0;
    m->transfer[3] = 0;
    ++m->transfer[2];
    return 1;
}

// Taken unless the send script refuses. Someone else's file whose download
// was paused or failed goes on downloading to the path it was going to (a
// failed one from its start); one never started here cannot go on. The
// user's own file is sent again.
int HostMessenger::ResendFileMessage(const WideText& sessionId, const WideText& messageId, const WideText& fallback) {
    Note("Messenger.ResendFileMessage", Pair(sessionId, messageId) + L"," + fallback.c_str());
    ns_qumo_messager::qMessageInfo* m = MessageRecord(sessionId, messageId);
    if (!m || chat.sendResult != 0) return 0;
    const bool receive = m->transfer[0] == kReceivePaused || m->transfer[0] == kReceiveFailed;
    if (receive && !IsMyJid(m->senderJid)) {
        const auto target = m_downloadTargets.find(TransferKey(m->sessionId, m->id));
        if (target == m_downloadTargets.end()) return 0;
        if (m->transfer[0] == kReceiveFailed) m->transfer[3] = 0;
        PostDownloadSteps(*m, target->second);
        return 1;
    }
    m->state = 1;
    m->transfer[0] = 1;
    return 1;
}

bool HostMessenger::IsExtensionRefused(const WideText& extension) const {
    WideText lower = extension;
    lower.MakeLower();
    std::wstring key = lower.c_str();
    if (!key.empty() && key[0] == L'.') key.erase(0, 1);
    return m_refusedExtensions.count(key) != 0;
}

int HostApp::IsFileTypeAllowed(const Cmm::CStringT<wchar_t>& extension) {
    Record("IsFileTypeAllowed", extension.c_str());
    return m_messenger.IsExtensionRefused(extension) ? 0 : 1;
}

int HostMessageObject::CanDownload() { return R("Message.CanDownload").canDownload; }

int HostMessenger::IsFileTransferPending(const WideText& sessionId) {
    Note("Messenger.IsFileTransferPending", sessionId.c_str());
    WideText lower = sessionId;
    lower.MakeLower();
    return chat.filePendingSessions.count(lower.c_str()) ? 1 : 0;
}
