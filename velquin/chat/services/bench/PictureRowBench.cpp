// The picture row figures: 200 picture messages (4000 x 3000 JPEGs on disk)
// paged into a conversation as the chat page pages it (the newest page of
// 20, then older pages of 20 above). Printed, medians of the runs:
// - memory: the heaps' bytes in use for the 200 picture rows against 200
//   rows of the same layouts without pictures plus the decoded pictures of
//   the rows within one view height of the visible ones (goal <= 1.25);
// - opening: the newest page to first paint against decoding and scaling,
//   with GDI+ in the same run, only the pictures that paint shows (goal
//   <= 1.3).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchProfiler.h"
#include "BenchSupport.h"
#include "ChatListWindow.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/renderers/CImageMsgItemUI.h"
#include "chat/messages/renderers/ImageSizing.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/tests/SampleIds.h"
#include "controls/CChatImageUI.h"
#include "host/HostApp.h"
#include "images/TPictureData.h"
#include "list/CListUIEx.h"

namespace {

const int kPictures = 200;
const int kPage = 20;
const int64_t kFirstTime = 1765000000;

std::wstring ProgramFolder() {
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder;
}

// The 200 pictures, made once per build folder from the host's sample
// photo stretched to 4000 x 3000.
bool MakePictures(std::vector<std::wstring>& paths) {
    const std::wstring folder = ProgramFolder() + L"bench-pictures";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring first = folder + L"\\picture-000.jpg";
    if (::GetFileAttributesW(first.c_str()) == INVALID_FILE_ATTRIBUTES) {
        TPictureData picture;
        if (!picture.LoadFromFile((ProgramFolder() + L"host-data\\photo.png").c_str())) return false;
        if (!picture.Resize(4000, 3000, false) || !picture.SaveAsJpeg(first.c_str(), 85)) return false;
    }
    for (int i = 0; i < kPictures; ++i) {
        wchar_t name[64];
        swprintf(name, 64, L"\\picture-%03d.jpg", i);
        const std::wstring path = folder + name;
        if (i > 0 && ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            ::CopyFileW(first.c_str(), path.c_str(), TRUE);
        paths.push_back(path);
    }
    return true;
}

ChatMessageItem PictureRecord(int i, const std::wstring& path) {
    ChatMessageItem record;
    record.sessionId = sampleids::kBen;
    record.messageId.Format(L"pic-%03d", i);
    record.senderJid = i % 2 ? sampleids::kBen : sampleids::kAda;
    record.isFromMe = i % 2 ? 0 : 1;
    record.type = 5;
    record.localPath = path.c_str();
    record.serverTime = kFirstTime + 60LL * i;
    record.serverTimeMs = record.serverTime * 1000;
    record.sortTimeMs = record.serverTimeMs;
    return record;
}

// The messages in the host, so that rows find them (`pictures` false: the
// same messages whose files are not there).
void AddMessages(HostSampleData& data, const std::vector<std::wstring>& paths) {
    for (int i = 0; i < kPictures; ++i) {
        ns_qumo_messager::qMessageInfo m;
        m.id.Format(L"pic-%03d", i);
        m.sessionId = sampleids::kBen;
        m.senderJid = i % 2 ? sampleids::kBen : sampleids::kAda;
        m.time = kFirstTime + 60LL * i;
        m.type = 5;
        m.localPath = paths[i].c_str();
        m.hasFile = 1;
        m.fileReady = 1;
        data.messages.push_back(m);
    }
}

using Window = chatbench::MessageListWindow;

struct Run {
    double opening = 0, decoding = 0;
    double withPictures = 0, without = 0, decodedNear = 0;
};

// Pages the 200 messages in: the newest page timed to its first paint,
// then the older pages. `paths` empty: rows without pictures.
double PageIn(Window& w, const std::vector<std::wstring>& paths, const std::vector<std::wstring>& shown) {
    auto path = [&](int i) { return paths.empty() ? shown[i] + L".none" : paths[i]; };
    std::unique_ptr<chatbench::BenchProfiler::Scope> profiling;
    if (!paths.empty()) profiling.reset(new chatbench::BenchProfiler::Scope);
    const double start = chatbench::NowMs();
    for (int i = kPictures - kPage; i < kPictures; ++i) BuildRow(PictureRecord(i, path(i)), w.list, w.handler, false);
    w.list->ScrollItemIntoView(w.list->GetCount() - 1, 6, true, 0);
    w.PaintAndPump();
    const double opening = chatbench::NowMs() - start;
    profiling.reset();
    for (int next = kPictures - kPage; next > 0; next -= kPage) {
        for (int i = next - 1; i >= next - kPage; --i) BuildRow(PictureRecord(i, path(i)), w.list, w.handler, true);
        w.PaintAndPump();
    }
    return opening;
}

// Decoding and scaling with GDI+ the pictures of the rows in view, as the
// rows show them (fitted into 1080 x 1080, then to the row's size).
double DecodeShown(Window& w) {
    std::vector<std::pair<std::wstring, SIZE>> shown;
    for (int i = 0; i < w.list->GetCount(); ++i) {
        auto* row = dynamic_cast<CImageMsgItemUI*>(w.list->GetItemAt(i));
        if (!row || !row->IsInListViewport() || !row->GetPicture()) continue;
        const RECT at = row->GetPicture()->GetPos();
        shown.push_back({std::wstring(row->GetPicture()->GetScaledImagePath().c_str()), SIZE{at.right - at.left, at.bottom - at.top}});
    }
    const double start = chatbench::NowMs();
    for (const auto& item : shown) {
        TPictureData picture;
        if (!picture.LoadFromFile(item.first.c_str())) continue;
        const SIZE fitted = imagesizing::FitPicture(SIZE{picture.GetWidth(), picture.GetHeight()}, 1080 + imagesizing::kReservedWidth,
                                                    imagesizing::kReservedWidth, 1080);
        picture.Resize(fitted.cx, fitted.cy, false);
        picture.Resize(std::max<LONG>(1, item.second.cx), std::max<LONG>(1, item.second.cy), false);
    }
    return chatbench::NowMs() - start;
}

// The bytes the decoded pictures of the rows near the view take (32 bits a
// pixel at the size they are kept).
double DecodedNearBytes(Window& w) {
    double bytes = 0;
    for (int i = 0; i < w.list->GetCount(); ++i) {
        auto* row = dynamic_cast<CImageMsgItemUI*>(w.list->GetItemAt(i));
        if (!row || !row->IsNearViewport() || !row->GetPicture()) continue;
        SIZE size = {};
        row->GetPicture()->GetDisplaySize(size);
        bytes += 4.0 * size.cx * size.cy;
    }
    return bytes;
}

}  // namespace

namespace chatbench {

void RunPictureRowFigures(int runs) {
    std::vector<std::wstring> paths;
    if (!MakePictures(paths)) {
        printf("pictures: the 4000 x 3000 pictures could not be made\n");
        return;
    }
    std::vector<double> memory, opening, ratio, decoding;
    for (int run = 0; run < runs; ++run) {
        HostEnvironment env(HostSampleData::Shipped(kFirstTime + 3 * 3600 * 24));
        Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "pictures");
        if (!client) return;
        AddMessages(env.App().MutableData(), paths);
        Run r;
        {
            const SIZE_T before = HeapBytesInUse();
            Window w;
            r.opening = PageIn(w, paths, paths);
            w.list->ScrollItemIntoView(w.list->GetCount() - 1, 6, true, 0);
            w.PaintAndPump();
            r.withPictures = static_cast<double>(HeapBytesInUse()) - before;
            r.decodedNear = DecodedNearBytes(w);
            r.decoding = DecodeShown(w);
        }
        {
            const SIZE_T before = HeapBytesInUse();
            Window w;
            PageIn(w, std::vector<std::wstring>(), paths);
            r.without = static_cast<double>(HeapBytesInUse()) - before;
        }
        TermModule(client);
        memory.push_back(r.withPictures / std::max(1.0, r.without + r.decodedNear));
        opening.push_back(r.opening);
        decoding.push_back(r.decoding);
        ratio.push_back(r.opening / std::max(0.001, r.decoding));
        printf("pictures: run %d: heap %.1f MB with pictures, %.1f MB without + %.1f MB decoded near; page of %d "
               "%.1f ms, decoding its shown pictures %.1f ms\n",
               run + 1, r.withPictures / 1e6, r.without / 1e6, r.decodedNear / 1e6, kPage, r.opening, r.decoding);
    }
    printf("pictures: memory ratio median %.2f (goal <= 1.25); page of %d to first paint median %.1f ms, decoding "
           "and scaling the shown pictures median %.1f ms, ratio median %.2f (goal <= 1.3)\n",
           Median(memory), kPage, Median(opening), Median(decoding), Median(ratio));
}

}  // namespace chatbench
