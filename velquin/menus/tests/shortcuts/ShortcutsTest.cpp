// The chat shortcuts against the started module and its main window: the
// accelerator table and the screenshot hot key, the policies and the
// settings written back, the actions, and real keys through the module's
// message filter.
#include <gtest/gtest.h>
#include <json/json.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Cmm/CmmPolicy.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/tests/ChatListPanelFixture.h"
#include "chat/page/tests/MainWindowFixture.h"
#include "chat/services/CChatDataManager.h"
#include "managers/JsonText.h"
#include "menus/CAcceleratorAcion.h"
#include "menus/CAcceleratorMgr.h"
#include "menus/CSessionMenuHelper.h"
#include "notification/NotifyCodes.h"
#include "notify/CPTFocusNotificationMgr.h"
#include "notify/CPTFocusNotificationWnd.h"
#include "ptui/CHVPTUI.h"
#include "services/PolicyIds.h"
#include "TestWaits.h"

namespace {

using WText = Cmm::CStringT<wchar_t>;

std::string N(const WText& text) { return Cmm::W2UTF8(text).str(); }

// What the manager hands its sink.
class RecordingSink : public CAcceleratorAcionSink {
public:
    void OnShortcutTextChanged(uint16_t id, uint8_t fVirt, uint16_t key) override {
        texts.push_back(std::to_string(id) + "=" + N(ShortcutDisplayText(fVirt, key)));
    }
    void OnShortcutAction(uint16_t id) override {
        if (id) actions.push_back(id);
    }
    std::vector<std::string> texts;
    std::vector<int> actions;
};

const int kWatchedPolicies[] = {189, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 232};

bool ReadSetting(int id, WText& text) {
    bool locked = false, recommended = false;
    return Cmm::QueryStringPolicyValueFromMemory(id, text, locked, recommended) != 0;
}

// The setting of `id` as JSON; null when none was written.
Json::Value SettingJson(int id) {
    WText text;
    Json::Value root;
    if (!ReadSetting(id, text) || !ParseJsonText(N(text), root)) return Json::Value();
    return root;
}

std::string CloseChatPolicy(int fVirt, int key, bool global = false) {
    return "{\"group_name\":\"IM\",\"register_result\":false,\"shortcuts\":{\"accel\":{\"cmd\":49281,\"fVirt\":" +
           std::to_string(fVirt) + ",\"key\":" + std::to_string(key) + "},\"global\":" + (global ? "true" : "false") +
           "}}";
}

WText W(const std::string& text) { return Cmm::UTF82W(Cmm::CStringT<char>(text)); }

// The policy text of a default row, as the policy store would send it.
std::string DefaultPolicy(int row) {
    const ShortcutEntry& entry = ShortcutDefault(row);
    Json::Value policy;
    policy["group_name"] = "IM";
    policy["register_result"] = false;
    policy["shortcuts"]["global"] = entry.global;
    policy["shortcuts"]["accel"]["fVirt"] = entry.fVirt;
    policy["shortcuts"]["accel"]["key"] = entry.key;
    policy["shortcuts"]["accel"]["cmd"] = entry.cmd;
    return WriteCompactJson(policy);
}

std::vector<ACCEL> TableOf(const CAcceleratorMgr& manager) {
    std::vector<ACCEL> rows(manager.CopyAcceleratorTable(nullptr, 0));
    if (!rows.empty()) manager.CopyAcceleratorTable(rows.data(), static_cast<int>(rows.size()));
    return rows;
}

bool TableHas(const CAcceleratorMgr& manager, int cmd) {
    for (const ACCEL& row : TableOf(manager))
        if (row.cmd == cmd) return true;
    return false;
}

class Shortcuts : public pagetest::SampleMainWindowTest {
protected:
    Shortcuts() : SampleMainWindowTest(1700000000) { signIn = true; }
    void SetUp() override {
        ClearPolicies();
        SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        observer = GetAcceleratorMgr().GetObserver();
        ASSERT_NE(observer, nullptr);
        if (CChatListController* list = GetChatListController()) list->ScheduleReload(false, true);
        drivenwnd::Pump();
    }
    void TearDown() override {
        GetAcceleratorMgr().Stop();
        GetFocusNotificationMgr().Stop();
        SampleMainWindowTest::TearDown();
        ClearPolicies();
    }
    static void ClearPolicies() {
        for (int id : kWatchedPolicies) Cmm::RemovePolicyValueFromMemory(id);
    }
    // What sign-in does, with the window open (the fixture signs in first).
    void Restart(CAcceleratorAcionSink* sink = &GetAcceleratorAction()) {
        for (int id : kWatchedPolicies)
            if (id >= 220 && id <= 227 && !kept_[id - 220]) Cmm::RemovePolicyValueFromMemory(id);
        GetAcceleratorMgr().Start(observer, sink);
    }
    // Policies set before the restart stay; the settings of others go.
    void SetPolicy(int id, const std::string& text) {
        Cmm::SetStringPolicyValueInMemory(id, W(text));
        if (id >= 220 && id <= 227) kept_[id - 220] = true;
    }
    // Every policy shortcut holds its default keys (a load then succeeds).
    void SetDefaultPolicies() {
        for (int row = 0; row < 8; ++row) SetPolicy(ShortcutDefault(row).id, DefaultPolicy(row));
    }
    void PolicyChanged(int id, const std::string& text) {
        Cmm::SetStringPolicyValueInMemory(id, W(text));
        observer->OnPolicyUpdated({{id, W(text)}});
    }

    qpref::IPolicyUpdateObserver* observer = nullptr;
    bool kept_[8] = {};
};

TEST_F(Shortcuts, SignInBuildsElevenTableRowsAndTheScreenshotHotKeyAndWritesTheSettings) {
    Restart();
    CAcceleratorMgr& manager = GetAcceleratorMgr();
    const std::vector<ACCEL> table = TableOf(manager);
    ASSERT_EQ(table.size(), 11u);
    for (int row = 1; row < kShortcutRows; ++row) {
        const ShortcutEntry& expected = ShortcutDefault(row);
        EXPECT_EQ(table[row - 1].fVirt, expected.fVirt) << row;
        EXPECT_EQ(table[row - 1].key, expected.key) << row;
        EXPECT_EQ(table[row - 1].cmd, expected.cmd) << row;
    }
    const ShortcutEntry& screenshot = manager.GetEntry(0);
    EXPECT_TRUE(screenshot.registered);
    EXPECT_EQ(screenshot.window, Main());
    EXPECT_EQ(screenshot.modifiers, 5u);
    EXPECT_NE(screenshot.atom, 0);
    EXPECT_EQ(screenshot.atom, GlobalFindAtomW(L"im_screenshothotkey"));
    // Windows keeps the combination: a second registration is refused.
    EXPECT_FALSE(RegisterHotKey(Main(), 0x3FFF, MOD_ALT | MOD_SHIFT, 'T'));
    EXPECT_EQ(GetLastError(), 1409u);

    WText closeChat;
    ASSERT_TRUE(ReadSetting(222, closeChat));
    EXPECT_EQ(N(closeChat),
              "{\"group_name\":\"IM\",\"register_result\":true,\"shortcuts\":{\"accel\":{\"cmd\":49281,\"fVirt\":9,"
              "\"key\":87},\"can_edit\":true,\"can_global\":false,\"global\":false}}\n");
    EXPECT_TRUE(SettingJson(220)["register_result"].asBool());
    EXPECT_TRUE(SettingJson(220)["shortcuts"]["global"].asBool());
    WText none;
    EXPECT_FALSE(ReadSetting(218, none)) << "the font shortcuts have no setting";
    EXPECT_FALSE(ReadSetting(219, none));

    // The texts where the window shows them.
    EXPECT_EQ(N(GetSessionMenuHelper()->GetCloseChatShortcutText()), "Ctrl+W");
    DuiLib::CControlUI* hint = GetMainFrameController()->GetMainFrameWindow()->GetSearchHintLabel();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(std::wstring(hint->GetText().GetData()), L"Ctrl+F");

    // Commands by id: the first row that carries one wins.
    const struct {
        int cmd;
        int id;
    } commands[] = {{0xC07F, 220}, {0xC081, 222}, {0xC086, 227}, {0xC087, 218}, {0xC088, 219}, {0x1234, 0}, {0, 0}};
    for (const auto& c : commands) EXPECT_EQ(manager.FindShortcutByCommand(c.cmd), c.id) << std::hex << c.cmd;
}

TEST_F(Shortcuts, AHotKeyAnotherWindowHoldsIsLeftUnregisteredAndWrittenAsRefused) {
    HWND other = CreateWindowExW(0, L"STATIC", L"holder", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(RegisterHotKey(other, 0x3FFE, MOD_ALT | MOD_SHIFT, 'T'));
    Restart();
    const ShortcutEntry& screenshot = GetAcceleratorMgr().GetEntry(0);
    EXPECT_FALSE(screenshot.registered);
    EXPECT_EQ(screenshot.atom, 0);
    EXPECT_EQ(GlobalFindAtomW(L"im_screenshothotkey"), 0) << "the atom is deleted again";
    const Json::Value setting = SettingJson(220);
    EXPECT_TRUE(setting.isObject());
    EXPECT_FALSE(setting["register_result"].asBool());
    UnregisterHotKey(other, 0x3FFE);
    DestroyWindow(other);
}

TEST_F(Shortcuts, WithoutTheScreenshotFeatureItsShortcutIsNeitherInTheTableNorAHotKey) {
    env.App().Messenger().chat.screenshotEnabled = 0;
    SetDefaultPolicies();
    SetPolicy(220, "{\"register_result\":true,\"shortcuts\":{\"accel\":{\"cmd\":49279,\"fVirt\":9,\"key\":80},"
                   "\"global\":false}}");
    Restart();
    ASSERT_EQ(GetAcceleratorMgr().GetEntry(0).key, 'P') << "the policies were loaded";
    EXPECT_FALSE(GetAcceleratorMgr().GetEntry(0).registered);
    EXPECT_FALSE(TableHas(GetAcceleratorMgr(), 0xC07F));
    // Global again: still nothing registered.
    PolicyChanged(220, "{\"shortcuts\":{\"accel\":{\"cmd\":49279,\"fVirt\":21,\"key\":84},\"global\":true}}");
    EXPECT_FALSE(GetAcceleratorMgr().GetEntry(0).registered);
    EXPECT_FALSE(SettingJson(220)["register_result"].asBool());
    env.App().Messenger().chat.screenshotEnabled = 1;
}

TEST_F(Shortcuts, AllThreeModifiersShowInOrderInTheConversationMenu) {
    RecordingSink sink;
    Restart(&sink);
    sink.texts.clear();
    PolicyChanged(222, CloseChatPolicy(29, 75));
    EXPECT_EQ(sink.texts, std::vector<std::string>{"222=Ctrl+Alt+Shift+K"});
    Restart();
    PolicyChanged(222, CloseChatPolicy(29, 'J'));
    EXPECT_EQ(N(GetSessionMenuHelper()->GetCloseChatShortcutText()), "Ctrl+Alt+Shift+J");
    const std::vector<ACCEL> table = TableOf(GetAcceleratorMgr());
    bool found = false;
    for (const ACCEL& row : table) found |= row.cmd == 0xC081 && row.fVirt == 29 && row.key == 'J';
    EXPECT_TRUE(found);
    // Written back as in effect, since the policy said it was not.
    EXPECT_TRUE(SettingJson(222)["register_result"].asBool());
    EXPECT_EQ(SettingJson(222)["shortcuts"]["accel"]["fVirt"].asInt(), 29);
}

TEST_F(Shortcuts, AShortcutGoesFromTheTableToAHotKeyAndBack) {
    Restart();
    CAcceleratorMgr& manager = GetAcceleratorMgr();
    ASSERT_TRUE(TableHas(manager, 0xC080));
    PolicyChanged(221, "{\"shortcuts\":{\"accel\":{\"cmd\":49280,\"fVirt\":17,\"key\":76},\"global\":true}}");
    EXPECT_FALSE(TableHas(manager, 0xC080));
    EXPECT_EQ(TableOf(manager).size(), 10u);
    const ShortcutEntry& viewMode = manager.GetEntry(1);
    EXPECT_TRUE(viewMode.registered);
    EXPECT_EQ(viewMode.atom, GlobalFindAtomW(L"im_switchviewmodehotkey"));
    EXPECT_TRUE(SettingJson(221)["shortcuts"]["global"].asBool());

    PolicyChanged(221, "{\"shortcuts\":{\"accel\":{\"cmd\":49280,\"fVirt\":17,\"key\":76},\"global\":false}}");
    EXPECT_TRUE(TableHas(manager, 0xC080));
    EXPECT_FALSE(manager.GetEntry(1).registered);
    EXPECT_EQ(manager.GetEntry(1).atom, 0);
    EXPECT_EQ(GlobalFindAtomW(L"im_switchviewmodehotkey"), 0);
    EXPECT_EQ(TableOf(manager).size(), 11u);
}

TEST_F(Shortcuts, PoliciesThatReadAreLoadedAndAJsonArrayAtSignInRestoresEveryDefault) {
    SetDefaultPolicies();
    SetPolicy(222, CloseChatPolicy(29, 75));
    Restart();
    EXPECT_EQ(GetAcceleratorMgr().GetEntry(2).fVirt, 29);
    EXPECT_EQ(N(GetSessionMenuHelper()->GetCloseChatShortcutText()), "Ctrl+Alt+Shift+K");

    SetPolicy(222, CloseChatPolicy(29, 75));
    SetPolicy(223, "[1,2]");
    ASSERT_TRUE(env.App().RaiseAppEvent("SignStateChanged", [](IHVPTAppSink& sink) {
        dynamic_cast<CHVPTUI&>(sink).OnSignStateChanged(0);
    }));
    CAcceleratorMgr& manager = GetAcceleratorMgr();
    for (int row = 0; row < kShortcutRows; ++row) {
        EXPECT_EQ(manager.GetEntry(row).fVirt, ShortcutDefault(row).fVirt) << row;
        EXPECT_EQ(manager.GetEntry(row).key, ShortcutDefault(row).key) << row;
    }
    EXPECT_EQ(N(GetSessionMenuHelper()->GetCloseChatShortcutText()), "Ctrl+W");
    // Every policy shortcut written with what is in effect.
    for (int id = 220; id <= 227; ++id) EXPECT_TRUE(SettingJson(id)["register_result"].asBool()) << id;
    EXPECT_EQ(SettingJson(222)["shortcuts"]["accel"]["key"].asInt(), 87);
}

// Policy texts from outside: none of them throws out of the module. A text
// that is no JSON object leaves the shortcut as it was and writes it as not
// in effect; members of the wrong type read as missing (0).
TEST_F(Shortcuts, BadPolicyTextsAreRefusedOrReadAsMissingWithoutThrowing) {
    Restart();
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepObject = "{\"shortcuts\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const struct {
        const char* name;
        std::string text;
        bool refused;
    } cases[] = {
        {"array", "[{\"shortcuts\":{}}]", true},
        {"string", "\"Ctrl+W\"", true},
        {"empty", "", true},
        {"nested 100,000 deep", deep, true},
        {"object nested 100,000 deep", deepObject, true},
        {"not json", "{\"shortcuts\":", true},
        {"1e300 for numbers", "{\"shortcuts\":{\"accel\":{\"cmd\":1e300,\"fVirt\":1e300,\"key\":1e300}}}", false},
        {"wrong types", "{\"register_result\":\"yes\",\"shortcuts\":{\"accel\":{\"cmd\":[1],\"fVirt\":\"9\",\"key\":{}},"
                        "\"global\":\"true\"}}", false},
        {"shortcuts not an object", "{\"shortcuts\":5}", false},
    };
    CAcceleratorMgr& manager = GetAcceleratorMgr();
    for (const auto& c : cases) {
        Restart();
        Cmm::RemovePolicyValueFromMemory(222);
        EXPECT_NO_THROW(observer->OnPolicyUpdated({{222, W(c.text)}})) << c.name;
        const ShortcutEntry& entry = manager.GetEntry(2);
        const Json::Value setting = SettingJson(222);
        ASSERT_TRUE(setting.isObject()) << c.name;
        if (c.refused) {
            EXPECT_EQ(entry.key, 'W') << c.name;
            EXPECT_EQ(entry.fVirt, 9) << c.name;
            EXPECT_FALSE(setting["register_result"].asBool()) << c.name;
        } else {
            EXPECT_EQ(entry.key, 0) << c.name;
            EXPECT_EQ(entry.fVirt, 0) << c.name;
            EXPECT_EQ(entry.cmd, 0) << c.name;
            EXPECT_FALSE(entry.global) << c.name;
            EXPECT_TRUE(setting["register_result"].asBool()) << c.name;
        }
    }
    // At sign-in the deep text makes the load fail: the defaults hold.
    SetDefaultPolicies();
    SetPolicy(222, CloseChatPolicy(29, 75));
    SetPolicy(224, deep);
    EXPECT_NO_THROW(Restart());
    EXPECT_EQ(manager.GetEntry(4).key, VK_DOWN);
    EXPECT_EQ(manager.GetEntry(2).key, 'W');
    EXPECT_TRUE(SettingJson(224)["register_result"].asBool());
}

TEST_F(Shortcuts, RowsTheCustomizationSuppressesStayEmptyAndWriteNoSetting) {
    env.App().FeatureOptions().chatEnabled = 0;
    SetDefaultPolicies();
    Restart();
    CAcceleratorMgr& manager = GetAcceleratorMgr();
    for (int row = 0; row < 7; ++row) EXPECT_EQ(manager.GetEntry(row).id, 0) << row;
    EXPECT_EQ(manager.GetEntry(7).id, 227);
    EXPECT_EQ(TableOf(manager).size(), 5u);  // the new line and the four font rows
    EXPECT_EQ(GlobalFindAtomW(L"im_screenshothotkey"), 0);
    for (int id = 220; id <= 226; ++id) {
        EXPECT_FALSE(SettingJson(id)["register_result"].asBool()) << id << " keeps the policy's text";
        EXPECT_FALSE(SettingJson(id)["shortcuts"].isMember("can_edit")) << id << " was not written";
    }
    EXPECT_TRUE(SettingJson(227)["register_result"].asBool());
    EXPECT_TRUE(SettingJson(227)["shortcuts"].isMember("can_edit"));
    env.App().FeatureOptions().chatEnabled = 1;
}

TEST_F(Shortcuts, HotKeysRunTheirShortcutAndOtherIdsNothing) {
    RecordingSink sink;
    Restart(&sink);
    const ATOM atom = GetAcceleratorMgr().GetEntry(0).atom;
    ASSERT_NE(atom, 0);
    EXPECT_EQ(SendMessageW(Main(), WM_HOTKEY, atom, 0), 0);
    EXPECT_EQ(SendMessageW(Main(), WM_HOTKEY, 12, 0), 0);
    EXPECT_EQ(sink.actions, std::vector<int>{220});
    // Stopped: no hot key, no table, no observer.
    GetAcceleratorMgr().Stop();
    EXPECT_EQ(GlobalFindAtomW(L"im_screenshothotkey"), 0);
    EXPECT_EQ(GetAcceleratorMgr().GetAcceleratorTable(), nullptr);
    EXPECT_FALSE(qpref::GetPolicyProvider()->IsRegistered(observer));
    SendMessageW(Main(), WM_HOTKEY, atom, 0);
    EXPECT_EQ(sink.actions.size(), 1u);
}

// The font ladder: 80-100-120-150-180-200; the ends and values off the
// ladder stay as they are and nothing is written, sent or shown.
TEST_F(Shortcuts, TheFontShortcutsStepTheLadderAndStopAtItsEnds) {
    Restart();
    const struct {
        const wchar_t* stored;
        uint16_t id;
        const char* written;  // null: unchanged
    } cases[] = {
        {L"150", ShortcutId::EnlargeFont, "180"}, {L"100", ShortcutId::ReduceFont, "80"},
        {L"180", ShortcutId::EnlargeFont, "200"}, {L"200", ShortcutId::EnlargeFont, nullptr},
        {L"80", ShortcutId::ReduceFont, nullptr}, {L"110", ShortcutId::EnlargeFont, nullptr},
        {L"110", ShortcutId::ReduceFont, nullptr}, {L"", ShortcutId::EnlargeFont, nullptr},
    };
    for (const auto& c : cases) {
        Cmm::SetStringPolicyValueInMemory(PolicyId::ChatTextScale, c.stored);
        GetFocusNotificationMgr().Stop();
        listtest::HeardCodes heard{NotifyCode::ChatScaleChanged};
        GetAcceleratorMgr().InvokeAction(c.id);
        WText now;
        ReadSetting(PolicyId::ChatTextScale, now);
        const std::string label = N(c.stored) + (c.id == ShortcutId::EnlargeFont ? " up" : " down");
        if (c.written) {
            EXPECT_EQ(N(now), c.written) << label;
            // Once by the step, and once more by the module's policy observer
            // that the written setting tells.
            EXPECT_GE(heard.Count(NotifyCode::ChatScaleChanged), 1) << label;
            EXPECT_EQ(GetChatDataManager()->GetChatScale(), atoi(c.written)) << label;
            EXPECT_EQ(N(GetFocusNotificationMgr().NoticeWindow().GetText()), std::string(c.written) + "%") << label;
        } else {
            EXPECT_EQ(N(now), N(c.stored)) << label;
            EXPECT_EQ(heard.Count(NotifyCode::ChatScaleChanged), 0) << label;
            EXPECT_FALSE(GetFocusNotificationMgr().IsActive()) << label;
        }
    }
}

// Real keys, typed with SendInput into the main window in front, reach the
// shortcuts through the module's message filter (these tests run alone).
class ShortcutKeys : public Shortcuts {
protected:
    void SetUp() override {
        Shortcuts::SetUp();
        if (HasFatalFailure()) return;
        ui = dynamic_cast<CHVPTUI*>(observer);
        ASSERT_NE(ui, nullptr);
        Restart();
        ::ShowWindow(Main(), SW_SHOW);
        ::SetForegroundWindow(Main());
        ASSERT_TRUE(vqtest::PumpUntil([&] { return ::GetForegroundWindow() == Main(); }));
        list = GetChatListController() ? GetChatListController()->GetPanel() : nullptr;
        ASSERT_NE(list, nullptr);
    }
    // Presses `key` inside `modifiers` and runs the messages through the
    // module's filter until the key-ups went by.
    void Press(std::initializer_list<WORD> modifiers, WORD key) {
        std::vector<INPUT> inputs;
        auto add = [&](WORD vk, bool up) {
            INPUT in = {};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = vk;
            in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            inputs.push_back(in);
        };
        for (WORD m : modifiers) add(m, false);
        add(key, false);
        add(key, true);
        for (auto it = modifiers.end(); it != modifiers.begin();) add(*--it, true);
        keyUps = 0;
        ASSERT_EQ(::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
        const size_t ups = modifiers.size() + 1;
        vqtest::PumpUntil([&] {
            RunThroughFilter();
            return keyUps >= ups;
        }, 3000);
        RunThroughFilter();
    }
    void RunThroughFilter() {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) ++keyUps;
            if (ui->PreTranslateMessage(&msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    CHVPTUI* ui = nullptr;
    CChatListPanel* list = nullptr;
    size_t keyUps = 0;
};

TEST_F(ShortcutKeys, CtrlDownMovesTheChatListSelection) {
    ASSERT_GE(list->GetRowCount(), 3);
    Press({VK_CONTROL}, VK_DOWN);
    CChatListItem* first = list->GetSelectedRow();
    ASSERT_NE(first, nullptr);
    Press({VK_CONTROL}, VK_DOWN);
    CChatListItem* second = list->GetSelectedRow();
    EXPECT_NE(second, nullptr);
    EXPECT_NE(first, second);
    Press({VK_CONTROL}, VK_UP);
    EXPECT_EQ(list->GetSelectedRow(), first);
}

TEST_F(ShortcutKeys, CtrlFFocusesTheSearchBox) {
    CMainFrameWindow* window = GetMainFrameController()->GetMainFrameWindow();
    Pm()->SetFocus(nullptr);
    Press({VK_CONTROL}, 'F');
    DuiLib::CControlUI* focus = Pm()->GetFocus();
    while (focus && focus != window->GetSearchBox()) focus = focus->GetParent();
    EXPECT_EQ(focus, window->GetSearchBox());
}

TEST_F(ShortcutKeys, CtrlEqualsAt150WritesAndShows180) {
    Cmm::SetStringPolicyValueInMemory(PolicyId::ChatTextScale, L"150");
    listtest::HeardCodes heard{NotifyCode::ChatScaleChanged};
    Press({VK_CONTROL}, VK_OEM_PLUS);
    WText scale;
    ASSERT_TRUE(ReadSetting(PolicyId::ChatTextScale, scale));
    EXPECT_EQ(N(scale), "180");
    EXPECT_GE(heard.Count(NotifyCode::ChatScaleChanged), 1);
    EXPECT_EQ(N(GetFocusNotificationMgr().NoticeWindow().GetText()), "180%");
    // Off the chat page the font keys do nothing.
    SetMainFrameCurrentPage(MainFramePage::Home);
    drivenwnd::Pump();
    Press({VK_CONTROL}, VK_ADD);
    ASSERT_TRUE(ReadSetting(PolicyId::ChatTextScale, scale));
    EXPECT_EQ(N(scale), "180");
}

TEST_F(ShortcutKeys, ThePolicysCtrlAltShiftKClosesTheSelectedChat) {
    PolicyChanged(222, CloseChatPolicy(29, 'K'));
    EXPECT_EQ(N(GetSessionMenuHelper()->GetCloseChatShortcutText()), "Ctrl+Alt+Shift+K");
    // Down to the first ordinary conversation without unread messages.
    CChatListItem* row = nullptr;
    for (int i = 0; i < list->GetRowCount() && !row; ++i) {
        Press({VK_CONTROL}, VK_DOWN);
        CChatListItem* at = list->GetSelectedRow();
        if (at && at->GetCategory() == kChatListOrdinary && !at->GetSessionId().IsEmpty() && at->GetTotalCount() < 1)
            row = at;
    }
    ASSERT_NE(row, nullptr);
    const WText id = row->GetSessionId();
    ASSERT_FALSE(id.IsEmpty());
    ASSERT_LT(row->GetTotalCount(), 1) << "a row with unread messages is not closed";
    Press({VK_CONTROL}, 'W');  // the old keys no longer close it
    EXPECT_NE(list->FindSessionItem(id), nullptr);
    Press({VK_CONTROL, VK_MENU, VK_SHIFT}, 'K');
    EXPECT_EQ(list->FindSessionItem(id), nullptr);
}

// Commands from the table count only while the main window is the active
// window and neither the search detail view nor the profile card covers it.
TEST_F(ShortcutKeys, CommandsAreIgnoredWhileAnotherWindowIsActive) {
    RecordingSink sink;
    Restart(&sink);
    ::SendMessageW(Main(), WM_COMMAND, 0xC081, 0);
    ::SendMessageW(Main(), WM_COMMAND, 0x1234, 0);  // no shortcut's command
    EXPECT_EQ(sink.actions, std::vector<int>{222});
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    ::SetForegroundWindow(other);
    ::SetActiveWindow(other);
    vqtest::PumpUntil([&] { return ::GetActiveWindow() == other; }, 2000);
    ASSERT_EQ(::GetActiveWindow(), other);
    ::SendMessageW(Main(), WM_COMMAND, 0xC081, 0);
    EXPECT_EQ(sink.actions.size(), 1u);
    EXPECT_TRUE(GetAcceleratorMgr().IsShortcutCommandBlocked());
    ::DestroyWindow(other);
}

}  // namespace
