#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "Ulvent.h"
#include "menu/IQAccViewMenuStub.h"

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

class FakeItem : public IQAccViewMenuItemStub {
public:
    FakeItem(const wchar_t* text, bool check, bool focused, bool checked)
        : name(text), checkRole(check), hovered(focused), ticked(checked) {}
    Cmm::CStringT<wchar_t> GetName() override { return name; }
    bool IsDisabled() override { return false; }
    bool IsSeparator() override { return false; }
    bool IsHeader() override { return false; }
    bool IsHovered() override { return hovered; }
    bool IsChecked() override { return ticked; }
    int GetUserFlag() override { return checkRole ? 1 : 0; }
    bool HasSubMenu() override { return false; }
    int QueryState(int) override { return 0; }
    void SetAccessibleName(const wchar_t* text) override { name = text; }
    Cmm::CStringT<wchar_t> name;
    bool checkRole, hovered, ticked;
};

class FakeMenu : public IQAccViewMenuStub {
public:
    int GetItemCount() override { return static_cast<int>(items.size()); }
    IQAccViewMenuItemStub* GetItem(int index) override {
        return index >= 0 && index < GetItemCount() ? &items[index] : nullptr;
    }
    HWND GetWindow() override { return nullptr; }
    int GetHoveredIndex() override {
        for (int i = 0; i < GetItemCount(); ++i)
            if (items[i].hovered) return i;
        return -1;
    }
    RECT GetWindowRect() override { return RECT{100, 100, 290, 200}; }
    RECT GetItemScreenRect(int index) override { return RECT{100, 100 + 30 * index, 290, 130 + 30 * index}; }
    std::vector<FakeItem> items;
};

VARIANT Child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

TEST(Ulvent, TheMenuProxyAnswersFromTheStubAndRecordsTheCalls) {
    FakeMenu menu;
    menu.items = {FakeItem(L"Settings", false, false, false), FakeItem(L"Opt out", true, true, true)};
    IUnknown* proxy = QAccCreateProxyObject(nullptr, &menu);
    ASSERT_NE(proxy, nullptr);
    IAccessible* acc = nullptr;
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(proxy->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    dispatch->Release();
    ASSERT_EQ(proxy->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&acc)), S_OK)
        ;
    qAccClearProxyCalls();
    long count = 0;
    EXPECT_EQ(acc->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    BSTR name = nullptr;
    ASSERT_EQ(acc->get_accName(Child(2), &name), S_OK);
    EXPECT_STREQ(name, L"Opt out");
    SysFreeString(name);
    EXPECT_EQ(acc->get_accName(Child(3), &name), E_INVALIDARG);
    VARIANT value;
    ASSERT_EQ(acc->get_accRole(Child(CHILDID_SELF), &value), S_OK);
    EXPECT_EQ(value.lVal, ROLE_SYSTEM_MENUPOPUP);
    acc->get_accRole(Child(1), &value);
    EXPECT_EQ(value.lVal, ROLE_SYSTEM_MENUITEM);
    acc->get_accRole(Child(2), &value);
    EXPECT_EQ(value.lVal, ROLE_SYSTEM_CHECKBUTTON);
    acc->get_accState(Child(2), &value);
    EXPECT_TRUE(value.lVal & STATE_SYSTEM_FOCUSED);
    EXPECT_TRUE(value.lVal & STATE_SYSTEM_CHECKED);
    acc->get_accState(Child(1), &value);
    EXPECT_FALSE(value.lVal & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_CHECKED));
    ASSERT_EQ(acc->get_accFocus(&value), S_OK);
    EXPECT_EQ(value.lVal, 2);
    long x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(acc->accLocation(&x, &y, &w, &h, Child(2)), S_OK);
    EXPECT_EQ(y, 130);
    EXPECT_EQ(w, 190);
    ASSERT_EQ(acc->accHitTest(120, 135, &value), S_OK);
    EXPECT_EQ(value.lVal, 2);
    ASSERT_EQ(acc->accNavigate(NAVDIR_NEXT, Child(1), &value), S_OK);
    EXPECT_EQ(value.lVal, 2);
    EXPECT_EQ(acc->accNavigate(NAVDIR_NEXT, Child(2), &value), S_FALSE);
    menu.items[1].hovered = false;
    EXPECT_EQ(acc->get_accFocus(&value), S_FALSE);
    std::vector<std::wstring> calls;
    wchar_t line[64] = {};
    for (int i = 0; i < qAccGetProxyCallCount(); ++i) {
        qAccGetProxyCall(i, line, 64);
        calls.push_back(line);
    }
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], L"get_accChildCount");
    EXPECT_EQ(calls[1], L"get_accName 2");
    EXPECT_EQ(calls[2], L"get_accName 3");
    EXPECT_EQ(calls[3], L"get_accRole 0");
    qAccClearProxyCalls();
    EXPECT_EQ(qAccGetProxyCallCount(), 0);
    acc->Release();
    QAccDestroyProxyObject(proxy);
}

}  // namespace
