#include "host/HostStickers.h"

#include <windows.h>

namespace {

std::wstring StickerW(const Cmm::CStringT<wchar_t>& s) { return s.c_str(); }

std::wstring StickerArgs(const ns_qumo_messager::StickerRecord& r) {
    return std::to_wstring(r.kind) + L"," + StickerW(r.id) + L"," + StickerW(r.path);
}

// The folder where the host keeps the pictures that arrive on their own.
std::wstring StickerArrivalFolder() {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"vq-stickers-" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

bool StickerFileExists(const Cmm::CStringT<wchar_t>& path) {
    return !path.IsEmpty() && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

HostStickerService::HostStickerService(HostCallLog* log, HostFileObjectProvider* files)
    : m_log(log), m_files(files), m_events(log) {}

void HostStickerService::Load(const std::vector<HostSampleData::Sticker>& stickers) {
    m_stickers.clear();
    for (const HostSampleData::Sticker& s : stickers) {
        Sticker sticker;
        sticker.record.kind = s.kind;
        sticker.record.id = s.id;
        sticker.record.path = s.path;
        sticker.file = s.file;
        sticker.state = s.state;
        m_stickers.push_back(sticker);
        Register(m_stickers.back(), s.suffix, s.timeMs);
    }
}

void HostStickerService::SetSticker(const ns_qumo_messager::StickerRecord& record, const Cmm::CStringT<wchar_t>& state,
                                    const Cmm::CStringT<wchar_t>& file, int64_t timeMs) {
    Sticker sticker;
    sticker.record = record;
    sticker.state = state;
    sticker.file = file;
    m_stickers.push_back(sticker);
    Register(m_stickers.back(), L"gif", timeMs);
}

// A kept sticker's file object: none while "missing"; withdrawn when
// "unavailable"; its file on disk when "downloaded"; no local copy yet
// otherwise.
void HostStickerService::Register(Sticker& sticker, const Cmm::CStringT<wchar_t>& suffix, int64_t timeMs) {
    if (sticker.record.kind == 1 || sticker.record.id.IsEmpty() || sticker.state == L"missing") return;
    const bool onDisk = sticker.state == L"downloaded";
    m_files->AddFile(sticker.record.id, onDisk ? sticker.file : Cmm::CStringT<wchar_t>());
    m_files->SetFileDetails(sticker.record.id, onDisk ? 1 : 0, 1, Cmm::CStringT<wchar_t>());
    m_files->SetFileTransfer(sticker.record.id, onDisk ? sticker.file : Cmm::CStringT<wchar_t>(), onDisk ? 1 : 0,
                             sticker.state == L"downloading" ? 1 : 0);
    m_files->SetFileTypeSuffix(sticker.record.id, suffix);
    m_files->SetFileExtras(sticker.record.id, 0, sticker.state == L"unavailable" ? 1 : 0);
    m_files->SetFileOwner(sticker.record.id, Cmm::CStringT<wchar_t>(), timeMs);
}

HostStickerService::Sticker* HostStickerService::Find(const Cmm::CStringT<wchar_t>& id) {
    for (Sticker& s : m_stickers)
        if (!id.IsEmpty() && s.record.id.CompareNoCase(id) == 0) return &s;
    return nullptr;
}

// Setting a callback also lets the stickers still downloading arrive: each
// is copied to the host's folder a little later and the list is reported
// changed.
void HostStickerService::SetStickerUICallback(ns_qumo_messager::PrivateStickerUICallBack* callback) {
    m_log->Record("Stickers.SetStickerUICallback", callback ? L"set" : L"null");
    m_callback = callback;
    if (!callback) return;
    for (Sticker& s : m_stickers) {
        if (s.state != L"downloading" || s.arrivalPosted) continue;
        s.arrivalPosted = true;
        const Cmm::CStringT<wchar_t> id = s.record.id;
        m_events.Post("StickerArrived", lateArrivalMs, [this, id]() {
            Sticker* sticker = Find(id);
            if (!sticker) return;
            const std::wstring target = StickerArrivalFolder() + L"\\" + StickerW(id) + L".gif";
            const bool copied = ::CopyFileW(sticker->file.c_str(), target.c_str(), FALSE) != 0;
            sticker->state = copied ? L"downloaded" : L"remote";
            m_files->SetFileTransfer(id, copied ? Cmm::CStringT<wchar_t>(target.c_str()) : Cmm::CStringT<wchar_t>(),
                                     copied ? 1 : 0, 0);
            if (m_callback) m_callback->OnStickerListChanged();
        });
    }
}

std::vector<ns_qumo_messager::StickerRecord> HostStickerService::GetStickers() {
    m_log->Record("Stickers.GetStickers");
    std::vector<ns_qumo_messager::StickerRecord> out;
    for (const Sticker& s : m_stickers) out.push_back(s.record);
    return out;
}

// A taken upload becomes a kept sticker with the file as its picture,
// reported a little later by OnStickerAddResult.
int HostStickerService::UploadSticker(const Cmm::CStringT<wchar_t>& path) {
    m_log->Record("Stickers.UploadSticker", StickerW(path));
    if (uploadAnswer != 1 || !StickerFileExists(path)) return uploadAnswer == 1 ? 0 : uploadAnswer;
    const Cmm::CStringT<wchar_t> id = (L"sticker-upload-" + std::to_wstring(++m_serial)).c_str();
    const int result = uploadResult;
    m_events.Post("StickerUploaded", eventDelayMs, [this, id, path, result]() {
        ns_qumo_messager::StickerRecord record;
        record.id = id;
        if (result == 0) {
            Sticker sticker;
            sticker.record = record;
            sticker.file = path;
            sticker.state = L"downloaded";
            m_stickers.push_back(sticker);
            Register(m_stickers.back(), L"gif", 0);
        }
        if (m_callback) m_callback->OnStickerAddResult(result, 0, record);
    });
    return 1;
}

void HostStickerService::DeleteSticker(const ns_qumo_messager::StickerRecord& record) {
    m_log->Record("Stickers.DeleteSticker", StickerArgs(record));
    for (auto it = m_stickers.begin(); it != m_stickers.end(); ++it) {
        const bool same = record.kind == 1 ? it->record.kind == 1 && it->record.path == record.path
                                           : !record.id.IsEmpty() && it->record.id.CompareNoCase(record.id) == 0;
        if (!same) continue;
        m_stickers.erase(it);
        return;
    }
}

// The download copies the sticker's picture to the target a little later
// (result 0) and reports it; nothing starts for an unknown id or without a
// target.
Cmm::CStringT<wchar_t> HostStickerService::DownloadSticker(const ns_qumo_messager::StickerRecord& record,
                                                           const Cmm::CStringT<wchar_t>& target) {
    m_log->Record("Stickers.DownloadSticker", StickerArgs(record) + L"," + StickerW(target));
    Sticker* sticker = Find(record.id);
    if (!sticker || target.IsEmpty()) return Cmm::CStringT<wchar_t>();
    const Cmm::CStringT<wchar_t> requestId = (L"sticker-download-" + std::to_wstring(++m_serial)).c_str();
    const Cmm::CStringT<wchar_t> id = record.id;
    sticker->state = L"downloading";
    m_files->SetFileTransfer(id, Cmm::CStringT<wchar_t>(), 0, 1);
    const int result = downloadResult;
    m_events.Post("StickerDownloaded", eventDelayMs, [this, id, target, requestId, result]() {
        Sticker* s = Find(id);
        bool written = false;
        if (s && result == 0) written = ::CopyFileW(s->file.c_str(), target.c_str(), FALSE) != 0;
        if (s) s->state = written ? L"downloaded" : L"remote";
        m_files->SetFileTransfer(id, written ? target : Cmm::CStringT<wchar_t>(), written ? 1 : 0, 0);
        if (m_callback) m_callback->OnStickerDownloaded(requestId, written ? 0 : (result ? result : 20));
    });
    return requestId;
}

int HostStickerService::SendSticker(const ns_qumo_messager::StickerRecord& record,
                                    const Cmm::CStringT<wchar_t>& sessionId) {
    m_log->Record("Stickers.SendSticker", StickerArgs(record) + L"," + StickerW(sessionId));
    return sendAnswer;
}

int HostStickerService::SendStickerInThread(const ns_qumo_messager::StickerRecord& record,
                                            const Cmm::CStringT<wchar_t>& sessionId,
                                            const Cmm::CStringT<wchar_t>& threadId) {
    m_log->Record("Stickers.SendStickerInThread",
                  StickerArgs(record) + L"," + StickerW(sessionId) + L"," + StickerW(threadId));
    return sendAnswer;
}
