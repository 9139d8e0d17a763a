#include <gtest/gtest.h>

#include "Ulvent.h"

namespace {

TEST(Ulvent, CustomTextsAreKeptPerIndex) {
    EXPECT_NE(qAccSetCustomText(0, L"Kovrano Meetings, "), 0);
    EXPECT_NE(qAccSetCustomText(1, L"Home, "), 0);
    EXPECT_EQ(qAccSetCustomText(16, L"x"), 0);
    EXPECT_EQ(qAccSetCustomText(-1, L"x"), 0);
    wchar_t buf[64] = {};
    EXPECT_EQ(qAccGetCustomText(0, buf, 64), 18);
    EXPECT_STREQ(buf, L"Kovrano Meetings, ");
    EXPECT_EQ(qAccGetCustomText(1, buf, 5), 6);  // full length, truncated copy
    EXPECT_STREQ(buf, L"Home");
    EXPECT_NE(qAccSetCustomText(1, nullptr), 0);
    EXPECT_EQ(qAccGetCustomText(1, buf, 64), 0);
    EXPECT_EQ(qAccGetCustomText(99, buf, 64), 0);
    EXPECT_STREQ(buf, L"");
}

TEST(Ulvent, AnnouncementsAreRecordedInOrder) {
    qAccClearAnnouncements();
    EXPECT_NE(qAccAnnounceText(L"first"), 0);
    EXPECT_EQ(qAccAnnounceText(L""), 0);
    EXPECT_EQ(qAccAnnounceText(nullptr), 0);
    EXPECT_NE(qAccAnnounceText(L"second"), 0);
    ASSERT_EQ(qAccGetAnnouncementCount(), 2);
    wchar_t buf[16] = {};
    qAccGetAnnouncement(1, buf, 16);
    EXPECT_STREQ(buf, L"second");
    EXPECT_EQ(qAccGetAnnouncement(2, buf, 16), 0);
    qAccClearAnnouncements();
    EXPECT_EQ(qAccGetAnnouncementCount(), 0);
}

TEST(Ulvent, ProxiesAreCreatedForAStubAndReleased) {
    int before = qAccGetProxyCount();
    EXPECT_EQ(QAccCreateProxyObject(nullptr, nullptr), nullptr);
    auto* stub = reinterpret_cast<IQAccViewMenuStub*>(static_cast<UINT_PTR>(0x1000));
    IUnknown* proxy = QAccCreateProxyObject(nullptr, stub);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(qAccGetProxyCount(), before + 1);
    IUnknown* same = nullptr;
    EXPECT_EQ(proxy->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&same)), S_OK);
    same->Release();
    QAccDestroyProxyObject(proxy);
    QAccDestroyProxyObject(nullptr);
    EXPECT_EQ(qAccGetProxyCount(), before);
}

}  // namespace
