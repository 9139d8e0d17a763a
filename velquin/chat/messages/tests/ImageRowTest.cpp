// Picture message rows in a real list window, with the module started on
// the host stand-in: sizing, the display states, fetching on a click, the
// end-to-end resend payload and the refused resend.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/services/ChatPayloads.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/MessageTextRules.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/messages/list/TransferStateMap.h"
#include "chat/messages/renderers/CImageMsgItemUI.h"
#include "chat/messages/renderers/CSessionGiphyMsgItemUI.h"
#include "chat/messages/renderers/ImageSizing.h"
#include "chat/messages/tests/MessageListWindowFixture.h"
#include "chat/services/ChatNoticeRecords.h"
#include "chat/services/TransferStates.h"
#include "controls/CChatImageUI.h"
#include "controls/CNewAvatarUI.h"
#include "host/HostSampleData.h"
#include "images/TPictureData.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"

namespace {

namespace TxState = TransferState;
namespace BackendState = BackendFileState;

using chattest::NotificationLog;
using Text = Cmm::CStringT<wchar_t>;

// A new empty folder under the temporary folder (emptied: a process id
// may come again, and with it a folder of an earlier run).
std::wstring TempFolder(const wchar_t* name) {
    wchar_t base[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, base);
    static int serial = 0;
    const std::wstring folder = std::wstring(base) + name + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                std::to_wstring(++serial);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ::DeleteFileW((folder + L"\\" + data.cFileName).c_str());
        while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    return folder;
}

// The folder of the host's fixture files (bin/host-data).
std::wstring FixtureFolder() {
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + L"host-data\\";
}

TEST(ImageSizing, PicturesFitTheListWidthAndTheScreenHeight) {
    struct Case {
        const char* name;
        SIZE picture;
        int listWidth, reserved, limit;
        SIZE expected;
    } cases[] = {
        {"wide picture in a 600 list: list width less reserved", {4000, 3000}, 600, 163, 486, {437, 327}},
        {"tall picture on a 1080 screen: 486 high", {500, 3000}, 600, 163, 486, {81, 486}},
        {"small picture as it is", {320, 180}, 600, 163, 486, {320, 180}},
        {"list narrower than the reserved width: natural size", {4000, 3000}, 150, 163, 486, {4000, 3000}},
        {"list as wide as the reserved width: natural size", {4000, 3000}, 163, 163, 486, {4000, 3000}},
        {"exactly the free width is scaled (not below it)", {437, 100}, 600, 163, 486, {437, 100}},
        {"no picture", {0, 0}, 600, 163, 486, {0, 0}},
    };
    for (const Case& c : cases) {
        const SIZE got = imagesizing::FitPicture(c.picture, c.listWidth, c.reserved, c.limit);
        EXPECT_EQ(c.expected.cx, got.cx) << c.name;
        EXPECT_EQ(c.expected.cy, got.cy) << c.name;
    }
    EXPECT_EQ(486, imagesizing::ScreenHeightLimit(1080));
    EXPECT_EQ(345, imagesizing::ScreenHeightLimit(768));
    EXPECT_EQ(320, imagesizing::ListHeightLimit(400));
}

// Each shrink round is at least a pixel smaller, so a payload that never
// gets small enough still ends.
TEST(ImageSizing, ShrinkRoundsAlwaysGetSmallerAndEnd) {
    SIZE size = {4000, 3000};
    int rounds = 0;
    while (size.cx > 0 && rounds < 100000) {
        const SIZE next = imagesizing::NextPayloadSize(size, imagesizing::kPayloadLimit);  // bytes == limit: factor 1
        if (next.cx > 0) {
            EXPECT_TRUE(next.cx < size.cx || next.cy < size.cy);
        }
        size = next;
        ++rounds;
    }
    EXPECT_LT(rounds, 100000);
    const SIZE quarter = imagesizing::NextPayloadSize(SIZE{400, 300}, 4 * imagesizing::kPayloadLimit);
    EXPECT_EQ(200, quarter.cx);
    EXPECT_EQ(150, quarter.cy);
}

TEST(ImageSizing, TransferStatesOfAMessageUpdate) {
    struct Case {
        bool hasFile;
        int backend;
        bool own, local;
        int expected;
    } cases[] = {
        {false, BackendState::Idle, true, false, TxState::None},
        {true, BackendState::Idle, true, false, TxState::SendFailed},
        {true, BackendState::Idle, false, false, TxState::NotDownloaded},
        {true, BackendState::Sending, false, false, TxState::Sending},
        {true, BackendState::SendFailed, false, false, TxState::SendFailed},
        {true, BackendState::SendPaused, false, false, TxState::SendPaused},
        {true, BackendState::Done, false, true, TxState::Sent},
        {true, BackendState::Done, false, false, TxState::NotDownloaded},
        {true, BackendState::Receiving, false, false, TxState::Receiving},
        {true, BackendState::ReceiveFailed, false, false, TxState::ReceiveFailed},
        {true, BackendState::ReceivePaused, false, false, TxState::ReceivePaused},
        {true, BackendState::Received, false, false, TxState::Received},
        {true, BackendState::PictureFailed, false, false, TxState::PictureFailed},
        {true, BackendState::SendQueued, false, false, TxState::SendStarting},
        {true, BackendState::ReceiveQueued, false, false, TxState::ReceiveStarting},
        {true, BackendState::Stopped, false, false, TxState::None},
        {true, -1, false, false, TxState::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MapTransferState(c.hasFile, c.backend, c.own, c.local)) << c.backend;
}

TEST(ImageSizing, PictureSizesComeFromTheFileHeader) {
    const std::wstring folder = TempFolder(L"picture-headers");
    TPictureData picture;
    ASSERT_TRUE(picture.LoadFromFile((FixtureFolder() + L"photo.png").c_str()));
    ASSERT_TRUE(picture.SaveAsJpeg((folder + L"\\p.jpg").c_str(), 80));
    SIZE size = {};
    EXPECT_TRUE(imagesizing::ReadPictureFileSize((folder + L"\\p.jpg").c_str(), size));
    EXPECT_EQ(320, size.cx);
    EXPECT_EQ(180, size.cy);
    EXPECT_TRUE(imagesizing::ReadPictureFileSize((FixtureFolder() + L"party.gif").c_str(), size));
    EXPECT_EQ(64, size.cx);
    FILE* bad = _wfopen((folder + L"\\bad.jpg").c_str(), L"wb");
    fputs("not a picture", bad);
    fclose(bad);
    EXPECT_FALSE(imagesizing::ReadPictureFileSize((folder + L"\\bad.jpg").c_str(), size));
    EXPECT_FALSE(imagesizing::ReadPictureFileSize((folder + L"\\none.jpg").c_str(), size));
}

// Records what the picture rows ask of their list.
struct PictureSink : IImageMessageItemSink, IGiphyMessageItemSink {
    struct Open {
        Text sessionId, messageId, path;
        bool fetch;
    };
    bool PrepareContextMenu() override { return true; }
    int ShowContextMenu(const Text&, const Text&, int, DuiLib::CControlUI*, const Text&, int, DuiLib::CControlUI*,
                        int) override {
        return ++menus;
    }
    int CountContextMenuItems(const Text&, const Text&, int, DuiLib::CControlUI*, const Text&, int) override {
        return 3;
    }
    void OnItemHoverEnter(DuiLib::CControlUI*) override {}
    void OnItemHoverLeave(DuiLib::CControlUI*) override {}
    bool OpenImage(const Text& sessionId, const Text& messageId, const Text& path, bool fetch) override {
        opens.push_back(Open{sessionId, messageId, path, fetch});
        if (fetch && GetChatSessionService()) GetChatSessionService()->DownloadPicture(sessionId, messageId, path);
        return true;
    }
    bool OpenGiphyLink(const Text& giphyId, const Text&) override {
        giphyOpens.push_back(giphyId);
        return true;
    }
    std::vector<Open> opens;
    std::vector<Text> giphyOpens;
    int menus = 0;
};

struct HandlerSink : IAddMessageHandlerSink {
    explicit HandlerSink(PictureSink* s) : sink(s) {}
    IMessageContextMenuSink* GetMessageContextMenuSink() override { return static_cast<IImageMessageItemSink*>(sink); }
    PictureSink* sink;
};

class ImageRow : public chattest::MessageListWindowFixture {
protected:
    void SetUp() override {
        chattest::MessageListWindowFixture::SetUp();
        folder = TempFolder(L"image-rows");
        photo = FixtureFolder() + L"photo.png";
    }
    // A picture message of Ben's conversation, in the host and as a record.
    ChatMessageItem Add(const wchar_t* id, const std::wstring& path, int type = 5, const wchar_t* sender = sampleids::kBen) {
        ns_qumo_messager::qMessageInfo m;
        m.id = id;
        m.sessionId = sampleids::kBen;
        m.senderJid = sender;
        m.time = Now() - 600;
        m.type = type;
        m.localPath = path.c_str();
        m.fileText = L"photo.png";
        m.hasFile = 1;
        Data().messages.push_back(m);
        ChatMessageItem record;
        record.sessionId = sampleids::kBen;
        record.messageId = id;
        record.senderJid = sender;
        record.isFromMe = Text(sender) == sampleids::kAda;
        record.type = type;
        record.localPath = path.c_str();
        record.serverTime = Now() - 600;
        record.serverTimeMs = record.serverTime * 1000;
        return record;
    }
    CImageMsgItemUI* Build(const ChatMessageItem& record) {
        auto* row = dynamic_cast<CImageMsgItemUI*>(handler.AddMessage(record, list, false));
        host->Layout();
        return row;
    }
    // A GIF record known to the messenger, and a GIF message of Ben's
    // conversation naming it.
    ChatMessageItem AddGif(const wchar_t* id, const std::wstring& preview, const std::wstring& full,
                           const wchar_t* sender = sampleids::kBen) {
        HostGiphyInfo info;
        info.url = (std::wstring(L"https://giphy.kovrano.test/g/") + id).c_str();
        info.previewPath = preview.c_str();
        info.fullPath = full.c_str();
        info.fullUrl = info.url + L"/full.gif";
        Data().giphy.push_back(info);
        ChatMessageItem record = Add(id, std::wstring(), 12, sender);
        Data().messages.back().body = L"party";
        Data().messages.back().giphyUrl = info.url;
        record.body = L"party";
        record.giphyUrl = info.url;
        return record;
    }
    CSessionGiphyMsgItemUI* BuildGif(const ChatMessageItem& record) {
        auto* row = dynamic_cast<CSessionGiphyMsgItemUI*>(handler.AddMessage(record, list, false));
        host->Layout();
        return row;
    }
    std::wstring WriteFile(const wchar_t* name, size_t bytes, const std::wstring& from = std::wstring()) {
        std::vector<char> data;
        if (!from.empty()) {
            FILE* in = _wfopen(from.c_str(), L"rb");
            char chunk[4096];
            size_t got = 0;
            while (in && (got = fread(chunk, 1, sizeof(chunk), in)) > 0) data.insert(data.end(), chunk, chunk + got);
            if (in) fclose(in);
        }
        data.resize(bytes, 0);
        const std::wstring path = folder + L"\\" + name;
        FILE* out = _wfopen(path.c_str(), L"wb");
        fwrite(data.data(), 1, data.size(), out);
        fclose(out);
        return path;
    }
    static bool Shown(DuiLib::CControlUI* c) { return c && c->IsVisible(); }
    static size_t FilesIn(const std::wstring& dir) {
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW((dir + L"\\*").c_str(), &data);
        size_t n = 0;
        if (find == INVALID_HANDLE_VALUE) return 0;
        do n += !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        while (::FindNextFileW(find, &data));
        ::FindClose(find);
        return n;
    }

    CAddMessageHandler& Handler() override { return handler; }

    PictureSink pictures;
    HandlerSink handlerSink{&pictures};
    CAddMessageHandler handler{nullptr, nullptr, &handlerSink};
    std::wstring folder, photo;
    std::wstring gif = FixtureFolder() + L"party.gif";
};

TEST_F(ImageRow, APictureOnDiskIsShownAtItsSize) {
    CImageMsgItemUI* row = Build(Add(L"i1", photo));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(16, row->GetDisplayState());
    EXPECT_TRUE(row->IsPresentLocally());
    ASSERT_NE(row->GetPicture(), nullptr);
    EXPECT_TRUE(row->GetPicture()->HasPicture());
    EXPECT_FALSE(Shown(row->GetWaitingMask()));
    const RECT at = row->GetPictureContainer()->GetPos();
    EXPECT_EQ(320, at.right - at.left);
    EXPECT_EQ(180, at.bottom - at.top);
    EXPECT_EQ(3, row->GetItemKind());
    ASSERT_NE(row->GetAvatar(), nullptr);
    EXPECT_EQ(Text(sampleids::kBen), row->GetAvatar()->GetUserId()) << "the avatar's card names the sender";
}

// What each display state shows: mask, loading, failure, bubble, picture.
TEST_F(ImageRow, DisplayStatesShowTheirParts) {
    struct Case {
        int state;
        bool mask, loading, failure, bubble, picture, failureBar;
    } cases[] = {
        {9, true, true, false, false, true, false},  {11, true, false, true, false, true, false},
        {14, true, true, false, false, true, false}, {15, true, false, true, false, true, false},
        {2, false, true, false, false, true, false}, {4, false, false, false, false, true, true},
        {12, false, false, false, true, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring id = L"s" + std::to_wstring(n++);
        CImageMsgItemUI* row = Build(Add(id.c_str(), folder + L"\\missing.png"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(14, row->GetDisplayState()) << "a picture not on disk waits";
        row->SetDisplayState(c.state);
        row->UpdateDisplay();
        EXPECT_EQ(c.mask, Shown(row->GetWaitingMask())) << c.state;
        if (c.mask) {
            EXPECT_EQ(c.loading, Shown(row->GetLoadingPanel())) << c.state;
            EXPECT_EQ(c.failure, Shown(row->GetFailurePanel())) << c.state;
        }
        EXPECT_EQ(c.bubble, Shown(row->GetMissingBubble())) << c.state;
        EXPECT_EQ(c.picture, Shown(row->GetPicture())) << c.state;
        EXPECT_EQ(c.failureBar, row->IsSendFailureShown()) << c.state;
        EXPECT_EQ(c.state == 4, row->IsSendFailed()) << c.state;
    }
}

// A picture not fetched yet waits with its placeholder; a truncated or
// corrupt one (or one too large to decode), or one fetched and deleted
// since, shows the failure look, never a broken picture or a spinner that
// waits for nothing. A click on the failure fetches the picture again.
TEST_F(ImageRow, PicturesThatDoNotLoadShowTheFailure) {
    const std::wstring truncated = WriteFile(L"truncated.png", 200, photo);
    const std::wstring corrupt = WriteFile(L"corrupt.jpg", 5000);
    struct Case {
        std::wstring path;
        int type;
        bool fetched;
        int state;
    } cases[] = {{folder + L"\\missing.png", 5, false, 14}, {truncated, 5, false, 15}, {corrupt, 5, false, 15},
                 {folder + L"\\deleted.png", 5, true, 15},  {folder + L"\\deleted.gif", 6, true, 11}};
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring id = L"bad" + std::to_wstring(n++);
        ChatMessageItem record = Add(id.c_str(), c.path, c.type);
        Data().messages.back().fileReady = c.fetched ? 1 : 0;
        CImageMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->GetPicture()->HasPicture()) << n;
        EXPECT_FALSE(row->IsPresentLocally()) << n;
        EXPECT_EQ(c.state, row->GetDisplayState()) << n;
        EXPECT_EQ(c.state != 14, Shown(row->GetFailurePanel())) << n;
        EXPECT_EQ(c.state == 14, Shown(row->GetLoadingPanel())) << n;
        if (!c.fetched) continue;
        env.Log().Clear();
        Later(600);
        list->EndDown();  // the newest row, in view
        host->Layout();
        host->Click(Middle(row->GetFailurePanel()));
        EXPECT_EQ(9, row->GetDisplayState()) << n;
        ASSERT_EQ(size_t(n - 3), pictures.opens.size());
        EXPECT_TRUE(pictures.opens.back().fetch) << n;
        EXPECT_EQ(1, env.Log().Count("Session.RequestPicture")) << n;
    }
}

// Rows far from the view keep their size and drop the decoded picture;
// coming near they decode it again.
TEST_F(ImageRow, FarPicturesDropTheirDecodedPicture) {
    std::vector<CImageMsgItemUI*> rows;
    for (int i = 0; i < 12; ++i) rows.push_back(Build(Add((L"d" + std::to_wstring(i)).c_str(), photo)));
    host->Layout();
    list->EndDown();
    host->Layout();
    ASSERT_FALSE(rows.front()->IsNearViewport());
    EXPECT_FALSE(rows.front()->GetPicture()->HasPicture()) << "far: dropped";
    SIZE size = {};
    rows.front()->GetPicture()->GetDisplaySize(size);
    EXPECT_EQ(320, size.cx) << "far rows keep their size";
    EXPECT_TRUE(rows.back()->GetPicture()->HasPicture());
    list->HomeUp();
    host->Layout();
    EXPECT_TRUE(rows.front()->GetPicture()->HasPicture());
}

// Click a picture that is not on disk: the spinner shows and the picture is
// asked for; when it arrives it is shown. A fetch that does not finish in
// 60 s shows the failure panel and is cancelled.
TEST_F(ImageRow, ClickingAPictureFetchesAndShowsIt) {
    CChatMessageListHelper helper;
    helper.Attach(list, sampleids::kBen, nullptr);
    helper.SetAddMessageHandler(&handler);
    const std::wstring target = folder + L"\\fetched.jpg";
    CImageMsgItemUI* row = Build(Add(L"f1", target));
    ASSERT_NE(row, nullptr);
    env.Log().Clear();
    Later(600);  // clicks closer than 500 ms to the last one are ignored
    host->Click(Middle(row->GetPicture()));
    EXPECT_EQ(9, row->GetDisplayState());
    EXPECT_TRUE(Shown(row->GetLoadingPanel()));
    ASSERT_EQ(1u, pictures.opens.size());
    EXPECT_TRUE(pictures.opens[0].fetch);
    EXPECT_EQ(Text(target.c_str()), pictures.opens[0].path);
    const RECT waiting = row->GetPicture()->GetPos();
    EXPECT_EQ(60, waiting.bottom - waiting.top) << "the placeholder fills the frame";
    EXPECT_EQ(1, env.Log().Count("Session.RequestPicture"));

    // The host copies the picture in 200 ms later and reports the message
    // updated (MessageUpdated): the list's helper shows it.
    EXPECT_FALSE(row->OnImageDownloaded(L"other", Text(), target.c_str(), false));
    timers.Advance(250);
    host->Layout();
    EXPECT_TRUE(row->GetPicture()->HasPicture());
    EXPECT_EQ(2, row->GetDisplayState());
    EXPECT_FALSE(Shown(row->GetWaitingMask()));
    const RECT at = row->GetPictureContainer()->GetPos();
    EXPECT_EQ(320, at.right - at.left) << "the fetched picture is 320 x 240";
    EXPECT_EQ(240, at.bottom - at.top);

    // A second picture whose fetch never ends.
    CImageMsgItemUI* late = Build(Add(L"f2", folder + L"\\never.png"));
    ASSERT_NE(late, nullptr);
    Later(600);
    host->Click(Middle(late->GetPicture()));
    EXPECT_EQ(9, late->GetDisplayState());
    DuiLib::TEventUI timer = {};
    timer.Type = DuiLib::UIEVENT_TIMER;
    timer.pSender = late;
    timer.wParam = CImageMsgItemUI::kFetchTimer;
    late->Event(timer);
    EXPECT_EQ(11, late->GetDisplayState());
    EXPECT_TRUE(Shown(late->GetFailurePanel()));
    EXPECT_EQ(1, env.Log().Count("Messenger.CancelFileTransfer"));
}

// An end-to-end resend carries the picture itself below 15360 bytes and a
// shrunk JPEG copy from 15360 bytes on; the copy is gone after the resend.
TEST_F(ImageRow, EndToEndResendPayloads) {
    M().dataFolderRoot = folder.c_str();
    const std::wstring sessionFolder = TempFolder(L"payloads");
    M().sessionDataFolders[sampleids::kBen] = sessionFolder.c_str();
    M().chat.sendResult = 0;  // resends are taken

    struct Case {
        const char* name;
        std::wstring file;
        bool made, reencoded;
    } cases[] = {
        {"15359 bytes go as they are", WriteFile(L"small.png", 15359, photo), true, false},
        {"15360 bytes are re-encoded", WriteFile(L"edge.png", 15360, photo), true, true},
        {"a corrupt picture gives no payload", WriteFile(L"corrupt.png", 20000), false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring id = L"e" + std::to_wstring(n++);
        ChatMessageItem record = Add(id.c_str(), c.file, 5, sampleids::kAda);
        record.e2eState = 1;
        record.state = 4;
        Msg(sampleids::kBen, id.c_str()).e2eState = 1;
        Msg(sampleids::kBen, id.c_str()).state = 4;
        CImageMsgItemUI* row = Build(record);
        ASSERT_NE(row, nullptr) << c.name;
        ASSERT_TRUE(row->IsSendFailureShown()) << c.name;
        NotificationLog log({NotifyCode::SessionChanged, NotifyCode::MessageResentItem});
        env.Log().Clear();
        ASSERT_EQ(c.made, row->PrepareResendPayload()) << c.name;
        if (c.made) {
            EXPECT_LT(row->GetResendPayload().size(), imagesizing::kPayloadLimit) << c.name;
            EXPECT_EQ(c.reencoded ? 1u : 0u, FilesIn(sessionFolder)) << c.name;
        }
        EXPECT_TRUE(c.made || row->GetResendPayload().empty());
        host->pm.SendNotify(row->GetResendButton(), L"click");
        EXPECT_EQ(c.made ? 1 : 0, env.Log().Count("Session.ResendMessageWithPayload")) << c.name;
        EXPECT_EQ(c.made, !row->IsSendFailureShown()) << c.name;
        EXPECT_EQ(c.made ? 2u : 0u, log.entries.size()) << c.name;
        EXPECT_EQ(0u, FilesIn(sessionFolder)) << c.name << ": copies are removed";
    }

    // An animated picture has no payload: it is resent without one.
    ChatMessageItem animated = Add(L"e-anim", gif, 6, sampleids::kAda);
    animated.e2eState = 1;
    animated.state = 4;
    Msg(sampleids::kBen, L"e-anim").e2eState = 1;
    Msg(sampleids::kBen, L"e-anim").state = 4;
    CImageMsgItemUI* row = Build(animated);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->IsSendFailureShown());
    env.Log().Clear();
    host->pm.SendNotify(row->GetResendButton(), L"click");
    ASSERT_EQ(1, env.Log().Count("Session.ResendMessageWithPayload"));
    const std::wstring args = env.Log().ArgsOf("Session.ResendMessageWithPayload");
    EXPECT_NE(std::wstring::npos, args.find(L",e-anim,"));
    EXPECT_EQ(L",0", args.substr(args.size() - 2)) << "no payload bytes";
    EXPECT_FALSE(row->IsSendFailureShown());
}

// A picture or GIF whose send failed is built with the failure bar: state
// 4, and state 6 of the user's own message only.
TEST_F(ImageRow, FailedSendsOfPicturesAndGifsShowTheBar) {
    struct Case {
        int state;
        const wchar_t* sender;
        bool failed;
    } cases[] = {{4, sampleids::kBen, true}, {6, sampleids::kAda, true}, {6, sampleids::kBen, false},
                 {0, sampleids::kAda, false}};
    int n = 0;
    for (const Case& c : cases) {
        ChatMessageItem picture = Add((L"fp" + std::to_wstring(n)).c_str(), photo, 5, c.sender);
        ChatMessageItem animated = AddGif((L"fg" + std::to_wstring(n)).c_str(), L"", gif, c.sender);
        ++n;
        for (ChatMessageItem* record : {&picture, &animated}) {
            record->state = c.state;
            auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(handler.AddMessage(*record, list, false));
            host->Layout();
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(c.failed, row->IsSendFailureShown()) << "type " << record->type << ", state " << c.state;
            if (c.failed) EXPECT_TRUE(row->IsSendFailed()) << "type " << record->type;
            const std::wstring heard = row->GetAccDisplayName().GetData();
            EXPECT_EQ(c.failed, heard.rfind(LoadResString(7621).c_str(), 0) == 0) << "screen readers hear " << heard;
            EXPECT_NE(std::wstring::npos, heard.find(record->type == 5 ? L",  Image," : L",  Giphy Image,"));
        }
    }
}

// A resend the session refuses keeps the bar and tells nobody (no
// MessageResentItem, no SessionChanged); one it takes hides the bar and tells
// both. A picture the host refuses to send shows the tip and sends nothing.
TEST_F(ImageRow, RefusedResendsKeepTheFailureBar) {
    ChatMessageItem picture = Add(L"r1", photo, 5, sampleids::kAda);
    ChatMessageItem animated = AddGif(L"r2", L"", gif, sampleids::kAda);
    struct Case {
        ChatMessageItem record;
        const char* call;
    } cases[] = {{picture, "Session.ResendMessage"}, {animated, "Session.ResendGiphyMessage"}};
    for (Case& c : cases) {
        c.record.state = 4;
        auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(handler.AddMessage(c.record, list, false));
        host->Layout();
        ASSERT_NE(row, nullptr) << c.call;
        ASSERT_TRUE(row->IsSendFailureShown()) << c.call;
        NotificationLog log({NotifyCode::SessionChanged, NotifyCode::MessageResentItem});
        env.Log().Clear();
        M().chat.sendResult = 7;  // refused
        host->pm.SendNotify(row->GetResendButton(), L"click");
        EXPECT_EQ(1, env.Log().Count(c.call)) << c.call;
        EXPECT_TRUE(row->IsSendFailureShown()) << c.call;
        EXPECT_TRUE(log.entries.empty()) << c.call;
        if (c.record.type == 5) {
            M().SetRefusedExtensions({L"png"});
            M().chat.sendResult = 0;
            host->pm.SendNotify(row->GetResendButton(), L"click");
            EXPECT_EQ(1, env.Log().Count(c.call)) << "refused extension";
            EXPECT_TRUE(row->IsSendFailureShown());
            M().SetRefusedExtensions({});
        }
        M().chat.sendResult = 0;  // taken
        host->pm.SendNotify(row->GetResendButton(), L"click");
        EXPECT_FALSE(row->IsSendFailureShown()) << c.call;
        EXPECT_EQ(2u, log.entries.size()) << c.call;
    }
}

// The list's notices reach the picture and GIF rows: a fetch's state
// (PictureState), a transfer record (TransferRecord), a failed transfer
// (TransferResult), a missing file (MessageUpdated with 5061), a GIF download
// (GiphyDownloadedItem) and a GIF's send state (MessageUpdated).
TEST_F(ImageRow, NoticesSetThePictureAndGifStates) {
    CChatMessageListHelper helper;
    helper.Attach(list, sampleids::kBen, nullptr);
    helper.SetAddMessageHandler(&handler);
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    CImageMsgItemUI* row = Build(Add(L"n1", folder + L"\\later.png"));
    ASSERT_NE(row, nullptr);
    const Text id = L"n1";
    // The flag tells a fetch that succeeded (16) from one that failed (15).
    SendRecord<NotifyCode::PictureState>(id);
    EXPECT_EQ(15, row->GetDisplayState());
    EXPECT_TRUE(Shown(row->GetFailurePanel()));
    SendRecord<NotifyCode::PictureState>(id, 1);
    EXPECT_EQ(16, row->GetDisplayState());

    ChatMessageItem record;
    ASSERT_TRUE(S().GetMessageItem(sampleids::kBen, L"n1", record));
    // A transfer record puts the failure bar only on a transfer that ended
    // badly: a record of a received picture leaves the row as it is.
    const struct {
        int state, fileState, shown;
    } transfers[] = {{0, 0, 16}, {2, 3, 16}, {0, 4, 4}, {0, 5, 4}, {4, 0, 4}};
    for (const auto& t : transfers) {
        row->SetDisplayState(TransferState::PresentLocally);
        ChatMessageItem transfer = record;
        transfer.state = t.state;
        transfer.fileState = t.fileState;
        SendRecord<NotifyCode::TransferRecord>(transfer);
        EXPECT_EQ(t.shown, row->GetDisplayState()) << t.state << "/" << t.fileState;
    }
    SendRecord<NotifyCode::TransferResult>(record);
    EXPECT_EQ(11, row->GetDisplayState());
    SendRecord<NotifyCode::MessageUpdated>(record, 5061);
    EXPECT_EQ(12, row->GetDisplayState());
    EXPECT_TRUE(Shown(row->GetMissingBubble()));
    EXPECT_FALSE(Shown(row->GetPicture()));

    CSessionGiphyMsgItemUI* theirs = BuildGif(AddGif(L"n2", L"", L""));
    ASSERT_NE(theirs, nullptr);
    ASSERT_EQ(3, theirs->GetGiphyState());
    GiphyDownloadEvent failed{theirs->GetGiphyId(), L"", 1};
    SendRecord<NotifyCode::GiphyDownloadedItem>(failed);
    EXPECT_EQ(5, theirs->GetGiphyState());
    for (HostGiphyInfo& info : Data().giphy)
        if (info.url == theirs->GetGiphyId()) info.fullPath = gif.c_str();
    GiphyDownloadEvent done{theirs->GetGiphyId(), L"", 0};
    SendRecord<NotifyCode::GiphyDownloadedItem>(done);
    EXPECT_EQ(4, theirs->GetGiphyState());
    EXPECT_TRUE(theirs->GetPicture()->HasPicture());

    ChatMessageItem gifRecord;
    ASSERT_TRUE(S().GetMessageItem(sampleids::kBen, L"n2", gifRecord));
    SendRecord<NotifyCode::MessageUpdated>(gifRecord);
    EXPECT_EQ(7, theirs->GetGiphyState());
}

// A fetch's progress (TransferProgress) comes as the messenger's progress
// record, as for files: the row keeps its percentage, held to 0-100, and shows
// someone else's picture as being fetched (9). A plain number is the
// percentage.
TEST_F(ImageRow, ProgressNoticesKeepTheRecordsPercentage) {
    CChatMessageListHelper helper;
    helper.Attach(list, sampleids::kBen, nullptr);
    helper.SetAddMessageHandler(&handler);
    CImageMsgItemUI* row = Build(Add(L"p1", folder + L"\\later.png"));
    ASSERT_NE(row, nullptr);
    ChatMessageItem record;
    ASSERT_TRUE(S().GetMessageItem(sampleids::kBen, L"p1", record));
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    const struct {
        int percent, kept;
    } cases[] = {{40, 40}, {150, 100}, {-5, 0}, {100, 100}, {35, 35}, {-3, 0}};
    for (const auto& c : cases) {
        TextPairValuesRecord progress{sampleids::kBen, L"p1", c.percent, 4000, 10000};
        SendRecords<NotifyCode::TransferProgress>(record, progress);
        EXPECT_EQ(c.kept, row->GetProgress()) << c.percent;
        EXPECT_EQ(9, row->GetDisplayState()) << c.percent;
    }
}

TEST(GiphyKeyword, MarkupInTheKeywordShowsAsText) {
    EXPECT_EQ(Text(L"{r}party{/r}"), RawMarkupRun(L"party"));
    EXPECT_EQ(Text(L"{r}{b}x{/b}{/r}"), RawMarkupRun(L"{b}x{/b}"));
    EXPECT_EQ(Text(L"{r}a{{/r}{r}/r}b{/r}"), RawMarkupRun(L"a{/r}b"));
}

TEST_F(ImageRow, GifStatesShowTheirOverlay) {
    struct Case {
        int state;
        bool mask, loading, failure, failureBar;
    } cases[] = {{0, true, true, false, false},  {1, true, true, false, false}, {3, true, true, false, false},
                 {2, true, false, true, false},  {5, true, false, true, false}, {4, false, false, false, false},
                 {6, false, false, false, false}, {7, false, false, false, false}, {8, false, false, false, true}};
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring id = L"g" + std::to_wstring(n++);
        CSessionGiphyMsgItemUI* row = BuildGif(AddGif(id.c_str(), L"", gif));
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(4, row->GetGiphyState()) << "the full file is on disk";
        row->SetGiphyState(c.state);
        EXPECT_EQ(c.mask, Shown(row->GetWaitingMask())) << c.state;
        if (c.mask) {
            EXPECT_EQ(c.loading, Shown(row->GetLoadingPanel())) << c.state;
            EXPECT_EQ(c.failure, Shown(row->GetFailurePanel())) << c.state;
        }
        EXPECT_EQ(c.failureBar, row->IsSendFailureShown()) << c.state;
        EXPECT_EQ(c.state == 8, row->IsSendFailed()) << c.state;
    }
}

// Another user's GIF whose full file is missing is downloaded and waits
// (3); the user's own shows its preview; with no record nothing changes.
TEST_F(ImageRow, GifWhichFileShowsAndWhatIsDownloaded) {
    env.Log().Clear();
    CSessionGiphyMsgItemUI* theirs = BuildGif(AddGif(L"t1", gif, L""));
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(3, theirs->GetGiphyState());
    EXPECT_TRUE(Shown(theirs->GetLoadingPanel()));
    EXPECT_FALSE(theirs->GetPicture()->HasPicture());
    EXPECT_EQ(1, env.Log().Count("Messenger.DownloadGiphy"));
    EXPECT_TRUE(theirs->FormatSizeText().IsEmpty()) << "no size before the file is there";

    CSessionGiphyMsgItemUI* mine = BuildGif(AddGif(L"o1", gif, L"", sampleids::kAda));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(Text(sampleids::kAda), mine->GetAvatar()->GetUserId());
    EXPECT_EQ(4, mine->GetGiphyState());
    EXPECT_TRUE(mine->GetPicture()->HasPicture());
    EXPECT_EQ(1, env.Log().Count("Messenger.DownloadGiphy"));
    EXPECT_FALSE(mine->FormatSizeText().IsEmpty()) << "the preview's size";

    ChatMessageItem orphan = AddGif(L"x1", L"", L"");
    orphan.giphyUrl = L"https://giphy.kovrano.test/g/none";
    CSessionGiphyMsgItemUI* none = BuildGif(orphan);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(0, none->GetGiphyState());
    EXPECT_TRUE(none->FormatSizeText().IsEmpty());

    // The download arrives: the file shows.
    for (HostGiphyInfo& info : Data().giphy)
        if (info.url == theirs->GetGiphyId()) info.fullPath = gif.c_str();
    theirs->SetGiphyState(4);
    theirs->OnGiphyDownloaded(sampleids::kBen, theirs->GetGiphyId());
    EXPECT_TRUE(theirs->GetPicture()->HasPicture());
    EXPECT_EQ(theirs->FormatSizeText(), Text(theirs->GetCollapseButton()->GetText().GetData()));
    EXPECT_FALSE(theirs->FormatSizeText().IsEmpty());
}

// Another user's GIF is downloaded through the messenger and shows when the
// download ends (GiphyDownloaded, then GiphyDownloadedItem); a failed download
// shows the failure, and a press over it downloads again.
TEST_F(ImageRow, AGifDownloadsThroughTheMessengerAndRetriesAfterAFailure) {
    CChatMessageListHelper helper;
    helper.Attach(list, sampleids::kBen, nullptr);
    helper.SetAddMessageHandler(&handler);
    env.Log().Clear();
    CSessionGiphyMsgItemUI* row = BuildGif(AddGif(L"dl1", gif, L""));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(3, row->GetGiphyState());
    timers.Advance(250);
    host->Layout();
    EXPECT_EQ(4, row->GetGiphyState());
    EXPECT_TRUE(row->GetPicture()->HasPicture());
    EXPECT_FALSE(Shown(row->GetWaitingMask()));
    EXPECT_NE(0, M().IsGiphyDownloaded(row->GetGiphyId(), 1));

    M().chat.giphyDownloadResult = 1;
    CSessionGiphyMsgItemUI* failing = BuildGif(AddGif(L"dl2", gif, L""));
    ASSERT_NE(failing, nullptr);
    timers.Advance(250);
    host->Layout();
    EXPECT_EQ(5, failing->GetGiphyState());
    EXPECT_TRUE(Shown(failing->GetFailurePanel()));
    EXPECT_FALSE(failing->GetPicture()->HasPicture());

    M().chat.giphyDownloadResult = 0;
    host->Click(Middle(failing->GetWaitingMask()));
    EXPECT_EQ(3, failing->GetGiphyState()) << "a press over the failure downloads again";
    EXPECT_EQ(3, env.Log().Count("Messenger.DownloadGiphy"));
    timers.Advance(250);
    host->Layout();
    EXPECT_EQ(4, failing->GetGiphyState());
    EXPECT_TRUE(failing->GetPicture()->HasPicture());
}

// Every GIF of the shipped sample is shown once its download ends: its
// picture is drawn (more than one colour where it stands), no broken-picture
// mark.
TEST_F(ImageRow, TheSamplesGifsAreDrawnOnceDownloaded) {
    const HostSampleData shipped = HostSampleData::ShippedFile(L"host-sample.json", 0);
    ASSERT_FALSE(shipped.giphy.empty());
    CChatMessageListHelper helper;  // hears of the ended downloads
    helper.Attach(list, sampleids::kBen, nullptr);
    helper.SetAddMessageHandler(&handler);
    int n = 0;
    for (const HostGiphyInfo& g : shipped.giphy) {
        const std::wstring id = L"sample-gif-" + std::to_wstring(n++);
        CSessionGiphyMsgItemUI* row = BuildGif(AddGif(id.c_str(), g.previewPath.c_str(), L""));
        ASSERT_NE(row, nullptr);
        timers.Advance(250);
        host->Layout();
        const std::string name(g.url.c_str(), g.url.c_str() + g.url.GetLength());
        EXPECT_EQ(4, row->GetGiphyState()) << name;
        EXPECT_TRUE(row->GetPicture()->HasPicture()) << name;
        EXPECT_FALSE(Shown(row->GetFailurePanel())) << name;
        list->EnsureVisible(list->GetItemIndex(row));
        host->Layout();
        const RECT at = row->GetPicture()->GetPos();
        std::set<COLORREF> colours;
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(host->pm.GetPaintDC(), at.right + 1, at.bottom + 1);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, at.right + 1, at.bottom + 1};
        host->pm.PaintTo(dc, all);
        for (int y = at.top; y < at.bottom; y += 2)
            for (int x = at.left; x < at.right; x += 2) colours.insert(::GetPixel(dc, x, y));
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        EXPECT_GT(at.right - at.left, 20) << name;
        EXPECT_GE(colours.size(), 3u) << name;
    }
}

// The collapse button folds the picture away (46 high) and back (the list
// no longer following a control), the shown picture opens the GIF's page,
// and a GIF taller than 0.8 of the list is scaled down to that height.
TEST_F(ImageRow, GifCollapseClickAndSize) {
    CSessionGiphyMsgItemUI* row = BuildGif(AddGif(L"c1", L"", gif));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(64 + 46, row->MeasureBody().cy);
    // The list follows a control when the user collapses: it stops.
    ASSERT_TRUE(list->ScrollControlIntoView(row->GetPicture(), 6, true, 0));
    host->Click(Middle(row->GetCollapseButton()));
    EXPECT_FALSE(list->IsScrollAnchor(row->GetPicture()));
    EXPECT_TRUE(row->IsCollapsed());
    EXPECT_EQ(46, row->MeasureBody().cy);
    EXPECT_FALSE(Shown(row->GetPictureContainer()));
    host->pm.SendNotify(row->GetCollapseButton(), L"click");
    EXPECT_FALSE(row->IsCollapsed());
    host->Layout();

    host->Click(Middle(row->GetPicture()));
    ASSERT_EQ(1u, pictures.giphyOpens.size());
    EXPECT_EQ(row->GetGiphyId(), pictures.giphyOpens[0]);

    // A GIF row's height limit is the list's, not the screen's.
    TPictureData picture;
    ASSERT_TRUE(picture.LoadFromFile(photo.c_str()));
    ASSERT_TRUE(picture.Resize(100, 1000, false));
    const std::wstring tall = folder + L"\\tall.jpg";
    ASSERT_TRUE(picture.SaveAsJpeg(tall.c_str(), 90));
    CSessionGiphyMsgItemUI* high = BuildGif(AddGif(L"c2", L"", tall));
    ASSERT_NE(high, nullptr);
    const RECT at = list->GetPos();
    const int limit = imagesizing::ListHeightLimit(at.bottom - at.top);
    EXPECT_EQ(limit + 46, high->MeasureBody().cy);
}

}  // namespace
