// The shared-file helpers against the host's file objects, the Win32 file
// wrappers, and the avatar helper's hover and click handling.
#include "ChatTestSupport.h"

#include <string>

#include "TestPaths.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/services/CNewAvatarHelper.h"
#include "chat/services/ChatFileHelpers.h"
#include "container/CHVWndContainer.h"
#include "host/HostServiceObjects.h"

using namespace chatui;

namespace {

using Text = Cmm::CStringT<wchar_t>;

class ChatFileHelpersTest : public ChatModuleTest {
protected:
    void SetUp() override {
        ChatModuleTest::SetUp();
        SignIn();
        HostFileObjectProvider& files = env.App().FileObjects();
        files.AddFile(L"file-mine", L"C:\\files\\mine.txt");
        files.SetFileOwner(L"file-mine", kAda, 1000);
        files.AddFile(L"file-ben", L"C:\\files\\ben.png");
        files.SetFileOwner(L"file-ben", kBen, 2000);
        files.SetFileDetails(L"file-ben", 1, 4, L"ben.png");
        files.AddFileShare(L"file-ben", L"GROUP-LAUNCH@conference.kovrano.test", 3000);
        files.AddFileShare(L"file-ben", kAda, 5000);
        files.AddFileShare(L"file-ben", kGuild, 0);
    }
    int64_t ShareTime(const wchar_t* fileId, const wchar_t* sessionId) {
        void* file = GetHostFileObjectById(fileId);
        const int64_t time = GetFileShareTime(file, sessionId);
        ReleaseHostFileObject(file);
        return time;
    }
};

TEST_F(ChatFileHelpersTest, ShareTimesOwnersAndKindsComeFromTheHostsFileObjects) {
    struct Case {
        const wchar_t* file;
        const wchar_t* session;
        int64_t time;
    };
    const Case cases[] = {
        {L"file-mine", L"", 1000},       // no shares: its own time
        {L"file-ben", L"", 5000},        // the latest share
        {L"file-ben", kLaunch, 3000},    // a group, without regard to case
        {L"file-ben", kBen, 5000},       // one-to-one: the share with the user's own id
        {L"file-ben", kGuild, 0},        // that share has no time
        {L"file-mine", kBen, 0},         // no share matches
        {L"file-unknown", L"", 0},       // no object
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShareTime(c.file, c.session), c.time) << N(c.file) << " " << N(c.session);
    }

    void* ben = GetHostFileObjectById(L"file-ben");
    EXPECT_EQ(N(GetFileOwnerName(ben)), "Ben Ortiz");
    ReleaseHostFileObject(ben);
    EXPECT_TRUE(GetFileOwnerName(nullptr).IsEmpty());

    EXPECT_TRUE(IsImageFileById(L"file-ben"));
    EXPECT_FALSE(IsImageFileById(L"file-mine"));
    EXPECT_FALSE(IsImageFileById(L"file-unknown"));
    env.App().FileObjects().SetFileDetails(L"file-mine", 1, 2, L"mine.txt");
    EXPECT_FALSE(IsImageFileById(L"file-mine"));

    EXPECT_TRUE(CanManageSharedFile(L"file-mine", kBen));      // the user's own file
    EXPECT_TRUE(CanManageSharedFile(L"file-ben", kLaunch));    // a group the user owns
    EXPECT_FALSE(CanManageSharedFile(L"file-ben", kBen));      // someone else's, one-to-one
    EXPECT_FALSE(CanManageSharedFile(L"file-unknown", kLaunch));
    EXPECT_EQ(env.App().FileObjects().OutstandingObjects(), 0);
}

TEST(ChatFileWrappers, ReadSizesAndCloseAsWindowsDoesAndReadFailuresAsZero) {
    const std::wstring folder = vqtest::MakeTempDir(L"chatfiles");
    const std::wstring path = folder + L"data.bin";
    ASSERT_TRUE(vqtest::WriteFileBytes(path, "twelve bytes"));
    HANDLE file = OpenFileForRead(path.c_str());
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize64(file), 12);
    char buffer[32] = {};
    EXPECT_EQ(ReadFileWhole(file, buffer, 0), 0u);
    EXPECT_EQ(ReadFileWhole(file, buffer, sizeof(buffer)), 12u);
    EXPECT_STREQ(buffer, "twelve bytes");
    ::CloseHandle(file);
    EXPECT_EQ(OpenFileForRead((folder + L"missing").c_str()), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize64(INVALID_HANDLE_VALUE), 0);

    FindRecord find;
    find.handle = ::FindFirstFileW((folder + L"*.bin").c_str(), &find.data);
    ASSERT_NE(find.handle, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(find.data.cFileName, L"data.bin");
    CloseFind(find);
    EXPECT_EQ(find.handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(find.data.cFileName[0], L'\0');
    CloseFind(find);  // closing twice is harmless
}

class AvatarHelperTest : public ChatModuleTest {
protected:
    void SetUp() override {
        ChatModuleTest::SetUp();
        SignIn();
        avatar = new CNewAvatarUI();
        avatar->SetManager(&manager, nullptr, false);
        avatar->SetPos(RECT{10, 20, 46, 56}, false);
        avatar->SetUserId(kBen);
        avatar->m_nHoverMode = 1;
        avatar->m_pNotifyHandler = chat->avatarHelper;
    }
    void TearDown() override {
        avatar->m_pNotifyHandler = nullptr;
        delete avatar;
        ChatModuleTest::TearDown();
    }
    bool Notify(const wchar_t* type) {
        DuiLib::TNotifyUI msg;
        msg.sType = type;
        msg.pSender = avatar;
        return chat->avatarHelper->OnAvatarNotify(msg);
    }
    CChatProfileCardWnd* HoverCard() { return CHVWndContainer::GetInstance().GetHoverProfileCard(); }

    DuiLib::CPaintManagerUI manager;
    CNewAvatarUI* avatar = nullptr;
};

TEST_F(AvatarHelperTest, HoverShowsTheBuddysCardAndLeavingStopsTheHoverCheck) {
    ASSERT_NE(HoverCard(), nullptr);
    HoverCard()->contactId.Empty();
    avatar->m_nHoverMode = 0;
    EXPECT_FALSE(Notify(L"mouseenter"));
    EXPECT_TRUE(HoverCard()->contactId.IsEmpty());
    EXPECT_FALSE(avatar->m_bHoverCardShown);

    avatar->m_nHoverMode = 1;
    EXPECT_FALSE(Notify(L"mouseenter"));
    EXPECT_EQ(N(HoverCard()->contactId), N(kBen));
    EXPECT_EQ(HoverCard()->clickMode, 0);
    EXPECT_EQ(HoverCard()->anchor.left, 10);
    EXPECT_TRUE(avatar->m_bHoverCardShown);
    EXPECT_TRUE(avatar->IsHoverChecking());

    EXPECT_FALSE(Notify(L"mouseleave"));
    EXPECT_FALSE(avatar->m_bHoverCardShown);
    EXPECT_FALSE(avatar->IsHoverChecking());

    // Gone: the avatar's flag and timer are cleared.
    Notify(L"mouseenter");
    chat->avatarHelper->OnAvatarHoverEnd(avatar);
    EXPECT_FALSE(avatar->m_bHoverCardShown);
    EXPECT_FALSE(avatar->IsHoverChecking());
    chat->avatarHelper->OnAvatarHoverEnd(nullptr);
}

TEST_F(AvatarHelperTest, AClickOpensTheChatShowsTheCardOrIsConsumedForStrangers) {
    // A key (no pushed bit): the click card, shared.
    EXPECT_FALSE(Notify(L"click"));
    CChatProfileCardWnd* card = CHVWndContainer::GetInstance().GetProfileCard(Text(), true);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(N(card->contactId), N(kBen));
    EXPECT_EQ(card->clickMode, 1);
    EXPECT_FALSE(chat->IsSessionOpen(kBen));

    // A mouse click on a contact: the chat.
    avatar->m_uButtonState = UISTATE_PUSHED;
    EXPECT_FALSE(Notify(L"click"));
    EXPECT_TRUE(chat->IsSessionOpen(kBen));

    // A buddy known only from a conversation: consumed, nothing opens.
    for (auto& contact : Data().contacts) {
        if (contact.jid == kChen) contact.inContacts = 0;
    }
    avatar->SetUserId(kChen);
    EXPECT_TRUE(Notify(L"click"));
    EXPECT_FALSE(chat->IsSessionOpen(kChen));

    // An event without an avatar changes nothing.
    DuiLib::TNotifyUI empty;
    empty.sType = L"click";
    EXPECT_FALSE(chat->avatarHelper->OnAvatarNotify(empty));
}

}  // namespace
