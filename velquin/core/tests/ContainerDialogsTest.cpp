#include <gtest/gtest.h>

#include <algorithm>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/IHVUIProvider.h"
#include "StartedModule.h"
#include "UIlib.h"
#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "dialogs/CSimpleMessageDialog.h"
#include "dialogs/CSimpleModifyDialog.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "ptui/DialogCommands.h"
#include "host/HostServiceObjects.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notify/CMessageDlgEx.h"
#include "ptui/CHVPTUI.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"

// Simple dialogs and message boxes open as real windows from their layouts,
// report their commands when their buttons are clicked, and close.

namespace {

std::vector<int> g_commands;

void RecordCommand(int hook, int point, int count, const INT_PTR* values) {
    if (hook == 1 && point == 35 && count == 4) g_commands.push_back(static_cast<int>(values[0]));
}

class ContainerDialogs : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        g_commands.clear();
        previous = SetHookObserver(&RecordCommand);
    }
    void TearDown() override {
        container.Uninit();
        SetHookObserver(previous);
        StartedModule::TearDown();
        Pump();
    }
    static void Pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    // Clicks a control of a window with real mouse messages.
    static void Click(CQUIWindowBaseImpl& window, const wchar_t* name) {
        ::UpdateWindow(window.GetHWND());
        DuiLib::CControlUI* control = window.GetPaintManager()->FindControl(name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(control->IsVisible()) << name;
        const RECT rc = control->GetPos();
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        ::SendMessageW(window.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(window.GetHWND(), WM_LBUTTONUP, 0, at);
        Pump();
    }
    static std::wstring Text(CQUIWindowBaseImpl& window, const wchar_t* name) {
        DuiLib::CControlUI* control = window.GetPaintManager()->FindControl(name);
        return control ? std::wstring(control->GetText().GetData()) : L"<none>";
    }
    static bool Visible(CQUIWindowBaseImpl& window, const wchar_t* name) {
        DuiLib::CControlUI* control = window.GetPaintManager()->FindControl(name);
        return control && control->IsVisible();
    }
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    HookObserver previous = nullptr;
};

TEST_F(ContainerDialogs, SimpleDialogReportsItsFirstButtonAndCloses) {
    tagSimpleDlgParams params;
    params.caption = L"Caption";
    params.title = L"Leave the group?";
    params.description = L"You will no longer get its messages.";
    params.firstButton = L"Leave";
    params.secondButton = L"Cancel";
    params.firstCommand = DlgCmd::LaunchTranscoder;
    params.commandText = L"session-1";
    params.style = 1;
    ASSERT_TRUE(container.ShowSimpleDialog(params));
    CSimpleMessageDialog* dialog = container.GetSimpleDialog();
    ASSERT_NE(dialog, nullptr);
    const HWND window = dialog->GetHWND();
    ASSERT_TRUE(::IsWindow(window));
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    EXPECT_STREQ(className, L"qSimpleMessageDialogClass");
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(Text(*dialog, L"lb_msg_title"), L"Leave the group?");
    EXPECT_TRUE(Visible(*dialog, L"btn_ok"));
    EXPECT_TRUE(Visible(*dialog, L"btn_cancel"));
    EXPECT_FALSE(Visible(*dialog, L"ctrl_top_distance"));  // title and description both given
    Click(*dialog, L"btn_ok");
    EXPECT_EQ(g_commands, std::vector<int>{DlgCmd::LaunchTranscoder});
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(ContainerDialogs, CutTitlesGetTooltipsAndTheIconFollowsTheTopGap) {
    tagSimpleDlgParams params;
    params.title = std::wstring(200, L'W').c_str();
    params.iconImage = L"res='btn_red_32.svg' restype='QPIMGRES'";
    params.firstButton = L"OK";
    ASSERT_TRUE(container.ShowSimpleDialog(params));
    CSimpleMessageDialog* dialog = container.GetSimpleDialog();
    ASSERT_NE(dialog, nullptr);
    DuiLib::CControlUI* title = dialog->GetPaintManager()->FindControl(L"lb_msg_title");
    DuiLib::CControlUI* icon = dialog->GetPaintManager()->FindControl(L"ctrl_icon");
    ASSERT_TRUE(title && icon);
    ::UpdateWindow(dialog->GetHWND());
    dialog->Relayout();
    EXPECT_EQ(std::wstring(title->GetToolTip().GetData()), std::wstring(params.title.GetString()));
    ASSERT_TRUE(Visible(*dialog, L"ctrl_top_distance"));  // no description
    ASSERT_TRUE(icon->IsVisible());
    icon->SetPadding(RECT{0, 0, 0, 0});
    RECT rc = {};
    ::GetWindowRect(dialog->GetHWND(), &rc);
    ::SetWindowPos(dialog->GetHWND(), nullptr, 0, 0, rc.right - rc.left + 10, rc.bottom - rc.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(icon->GetPadding().top, 16);
    // A title that fits has no tooltip.
    title->SetText(L"Short");
    dialog->Relayout();
    EXPECT_TRUE(title->GetToolTip().IsEmpty());

    container.ShowSimpleModifyDialog(L"Rename", nullptr, std::wstring(200, L'M').c_str(), L"Name", L"old", L"Save",
                                     L"Cancel", L"group-1", nullptr);
    CSimpleModifyDialog* modify = container.GetModifyDialog();
    ASSERT_NE(modify, nullptr);
    ::UpdateWindow(modify->GetHWND());
    auto* label = static_cast<DuiLib::CLabelUI*>(modify->GetPaintManager()->FindControl(L"lb_msg_title"));
    ASSERT_NE(label, nullptr);
    DuiLib::TEventUI event;
    event.Type = DuiLib::UIEVENT_MOUSEENTER;
    event.pSender = label;
    label->Event(event);
    EXPECT_EQ(std::wstring(label->GetToolTip().GetData()), std::wstring(200, L'M'));
}

TEST_F(ContainerDialogs, TheDescriptionTakesItsTextHeightAndTheWindowFollows) {
    tagSimpleDlgParams params;
    params.title = L"Title";
    params.description = std::wstring(60, L'x').c_str();
    for (int i = 0; i < 8; ++i) params.description += L"\r\nanother line of the description";
    params.firstButton = L"OK";
    ASSERT_TRUE(container.ShowSimpleDialog(params));
    CSimpleMessageDialog* dialog = container.GetSimpleDialog();
    ASSERT_NE(dialog, nullptr);
    auto* desc = static_cast<DuiLib::CLabelUI*>(dialog->GetPaintManager()->FindControl(L"lb_msg_desc"));
    ASSERT_NE(desc, nullptr);
    dialog->Relayout();
    const int height = desc->GetFixedHeight();
    ASSERT_GT(height, 40);  // nine lines
    RECT client = {};
    dialog->GetClientRectHdpi(&client);
    EXPECT_EQ(client.bottom - client.top, height + 140);
    // A one-line description keeps its own height and the window its 180.
    desc->SetText(L"Short");
    dialog->Relayout();
    EXPECT_LE(desc->GetFixedHeight(), 40);
    EXPECT_GT(desc->GetFixedHeight(), 1);
    dialog->GetClientRectHdpi(&client);
    EXPECT_EQ(client.bottom - client.top, 180);
}

TEST_F(ContainerDialogs, ModifyDialogHearsEveryChangeOfItsEditAndHidesEmptyLabels) {
    container.ShowSimpleModifyDialog(L"Rename", nullptr, L"", L"Name", L"old", L"Save", L"Cancel", L"group-1",
                                     nullptr);
    CSimpleModifyDialog* dialog = container.GetModifyDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Visible(*dialog, L"lb_msg_title"));  // no title text
    EXPECT_TRUE(Visible(*dialog, L"lb_edit_title"));
    auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(dialog->GetPaintManager()->FindControl(L"edit_new_text"));
    ASSERT_NE(edit, nullptr);
    // Whatever mask the layout gave the edit, the dialog adds ENM_CHANGE.
    edit->SetEventMask(0);
    dialog->InitControls();
    EXPECT_TRUE(edit->GetEventMask() & ENM_CHANGE);
    DuiLib::CControlUI* save = dialog->GetPaintManager()->FindControl(L"btn_save");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->IsEnabled());
    edit->SetText(L"New name");
    EXPECT_TRUE(save->IsEnabled());
    edit->SetText(L" old ");
    EXPECT_FALSE(save->IsEnabled());
}

TEST_F(ContainerDialogs, SecondButtonRaisesNothingUnsetAndCloseCommandFollows) {
    tagSimpleDlgParams params;
    params.title = L"Only a title";
    params.firstButton = L"OK";
    params.secondButton = L"Cancel";
    params.firstCommand = DlgCmd::LaunchTranscoder;
    params.closeCommand = 45;
    ASSERT_TRUE(container.ShowSimpleDialog(params));
    Click(*container.GetSimpleDialog(), L"btn_cancel");
    EXPECT_EQ(g_commands, std::vector<int>{45});  // only the close command
}

TEST_F(ContainerDialogs, ReplacedOrClearedDialogRaisesNoCloseCommand) {
    tagSimpleDlgParams params;
    params.title = L"First";
    params.closeCommand = 45;
    ASSERT_TRUE(container.ShowSimpleDialog(params));
    const HWND first = container.GetSimpleDialog()->GetHWND();
    ASSERT_TRUE(container.ShowSimpleDialog(params));  // destroys the first without closing it
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_TRUE(g_commands.empty());
    EXPECT_FALSE(Visible(*container.GetSimpleDialog(), L"btn_ok"));  // no texts, no buttons
    container.ClearSimpleDialogCloseCommand();
    ::SendMessageW(container.GetSimpleDialog()->GetHWND(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(ContainerDialogs, FileDeleteConfirmationAsksByNameForAKnownFile) {
    HostFileObjectProvider& files = env.App().FileObjects();
    files.AddFile(L"f-7", L"C:\\docs\\plan.txt");
    container.ShowDlgCmd18Confirm(nullptr, L"unknown", 0);  // the host does not know it: nothing
    EXPECT_EQ(container.GetMessageBox(), nullptr);
    // The chat session service names the contact to remove; the share
    // confirmation replaces it; file objects are given back in every case.
    container.ShowDlgCmd16Confirm(L"ben@chat.kovrano.test", nullptr);
    ASSERT_NE(container.GetSimpleDialog(), nullptr);
    Cmm::CStringT<wchar_t> title;
    title.Format(LoadResString(2670).GetString(), L"Ben Ortiz");
    EXPECT_EQ(Text(*container.GetSimpleDialog(), L"lb_msg_title"), std::wstring(title.GetString()));
    container.ShowDlgCmd19Confirm(nullptr, L"f-7", L"ben@chat.kovrano.test");
    ASSERT_NE(container.GetSimpleDialog(), nullptr);
    EXPECT_EQ(Text(*container.GetSimpleDialog(), L"lb_msg_title"), std::wstring(LoadResString(11024).GetString()));
    EXPECT_EQ(files.OutstandingObjects(), 0);

    container.ShowDlgCmd18Confirm(nullptr, L"f-7", 0);
    EXPECT_EQ(files.OutstandingObjects(), 0);
    CMessageDlgEx* box = container.GetMessageBox();
    ASSERT_NE(box, nullptr);
    Cmm::CStringT<wchar_t> message;
    message.Format(LoadResString(10546).GetString(), L"plan.txt");
    EXPECT_EQ(Text(*box, L"text_title"), std::wstring(message.GetString()));
    EXPECT_EQ(box->text, L"f-7");
    Click(*box, L"btn_rename");
    EXPECT_EQ(g_commands, (std::vector<int>{18, DLG_CLOSED_NOTICE}));
}

TEST_F(ContainerDialogs, MessageBoxButtonsReportThenTheClosingNotice) {
    container.ShowMessageBox2940();
    CMessageDlgEx* box = container.GetMessageBox();
    ASSERT_NE(box, nullptr);
    const HWND window = box->GetHWND();
    ASSERT_TRUE(::IsWindow(window));
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    EXPECT_STREQ(className, L"qChangeNameWndClass");
    EXPECT_EQ(Text(*box, L"text_title"), std::wstring(LoadResString(2940).GetString()));
    EXPECT_EQ(Text(*box, L"btn_rename"), std::wstring(LoadResString(2942).GetString()));
    EXPECT_FALSE(Visible(*box, L"chk_option"));
    Click(*box, L"btn_cancel");
    // 36 goes to the host; the closing notice is only hooked.
    EXPECT_EQ(g_commands, (std::vector<int>{36, DLG_CLOSED_NOTICE}));
    EXPECT_TRUE(env.Log().WasCalled("OnSecondNoticeChoice"));
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(ContainerDialogs, EscapeReportsTheCancelCommandThenTheNotice) {
    container.ShowExitMessage1012();
    const HWND window = container.GetMessageBox()->GetHWND();
    ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    EXPECT_EQ(g_commands, (std::vector<int>{10, DLG_CLOSED_NOTICE}));
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(ContainerDialogs, TheExitMessageWithoutAnAddressHasOnlyItsCancelButton) {
    container.ShowExitMessageWithLink(L"https://report.test/x");
    CMessageDlgEx* box = container.GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Text(*box, L"btn_rename"), std::wstring(LoadResString(61030).GetString()));
    EXPECT_EQ(Text(*box, L"btn_cancel"), std::wstring(LoadResString(6013).GetString()));
    EXPECT_TRUE(Visible(*box, L"btn_rename"));
    container.ShowExitMessageWithLink(L"");
    box = container.GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(Visible(*box, L"btn_rename"));
    EXPECT_TRUE(Visible(*box, L"btn_cancel"));
    EXPECT_EQ(Text(*box, L"btn_cancel"), std::wstring(LoadResString(6013).GetString()));
    g_commands.clear();
    Click(*box, L"btn_cancel");
    EXPECT_EQ(g_commands.front(), DlgCmd::ExitNoticeClosed);
}

TEST_F(ContainerDialogs, ExitErrorTextsFollowTheCode) {
    container.ShowExitErrorMessage(5003);
    CMessageDlgEx* box = container.GetMessageBox();
    EXPECT_EQ(Text(*box, L"text_title"), std::wstring(LoadResString(5266).GetString()));
    Cmm::CStringT<wchar_t> code;
    code.Format(LoadResString(5147).GetString(), 5003);
    EXPECT_EQ(Text(*box, L"text_des"), std::wstring((LoadResString(5267) + L" ( " + code + L" )").GetString()));
    EXPECT_TRUE(Visible(*box, L"win_left"));
    container.ShowExitErrorMessage(42);
    box = container.GetMessageBox();
    Cmm::CStringT<wchar_t> message;
    message.Format(LoadResString(1009).GetString(), 42);
    EXPECT_EQ(Text(*box, L"text_title"), std::wstring(message.GetString()));
    EXPECT_FALSE(Visible(*box, L"text_des"));
}

TEST_F(ContainerDialogs, CountdownClosesTheBoxReportingOnlyTheNotice) {
    container.ShowMessageBox(nullptr, 8015, 1008, 6016, 0, 5, -1, 0, 0, 1);
    CMessageDlgEx* box = container.GetMessageBox();
    const HWND window = box->GetHWND();
    EXPECT_EQ(Text(*box, L"btn_rename"), std::wstring(LoadResString(6016).GetString()));
    env.PumpFor(1500);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(g_commands, std::vector<int>{DLG_CLOSED_NOTICE});
}

std::vector<std::wstring> g_destroyed;
bool g_dialogsAliveAtHook = false;

LRESULT CALLBACK WatchDestroy(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_DESTROY) {
        wchar_t name[64] = {};
        ::GetClassNameW(call->hwnd, name, 64);
        g_destroyed.push_back(name);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void WatchHook120(int hook, int point, int, const INT_PTR*) {
    CHVWndContainer& c = CHVWndContainer::GetInstance();
    if (hook == 11 && point == 120) g_dialogsAliveAtHook = c.GetSimpleDialog() && c.GetMessageBox();
}

TEST_F(ContainerDialogs, UninitClosesTheBoxThenTheDialogAfterTellingTheHooks) {
    tagSimpleDlgParams params;
    params.title = L"x";
    params.closeCommand = 45;
    container.ShowSimpleDialog(params);
    container.ShowMessageBox1008(nullptr);
    g_destroyed.clear();
    g_dialogsAliveAtHook = false;
    SetHookObserver(&WatchHook120);
    HHOOK watch = SetWindowsHookExW(WH_CALLWNDPROC, &WatchDestroy, nullptr, GetCurrentThreadId());
    container.Uninit();
    UnhookWindowsHookEx(watch);
    SetHookObserver(&RecordCommand);
    EXPECT_TRUE(g_dialogsAliveAtHook);
    // The announcer's hidden window goes last of these (the first-run
    // window and its children are not this test's).
    const std::vector<std::wstring> ours = {L"qChangeNameWndClass", L"qSimpleMessageDialogClass", L"qumo_acc_notify_wnd"};
    g_destroyed.erase(std::remove_if(g_destroyed.begin(), g_destroyed.end(),
                                     [&](const std::wstring& c) { return std::find(ours.begin(), ours.end(), c) == ours.end(); }),
                      g_destroyed.end());
    EXPECT_EQ(g_destroyed, (std::vector<std::wstring>{L"qChangeNameWndClass", L"qSimpleMessageDialogClass",
                                                       L"qumo_acc_notify_wnd"}));
    EXPECT_EQ(container.GetSimpleDialog(), nullptr);
    EXPECT_EQ(container.GetMessageBox(), nullptr);
    EXPECT_TRUE(g_commands.empty());  // destroyed, not closed: no commands
}

TEST_F(ContainerDialogs, SessionCloseDestroysTheMessageBox) {
    container.ShowMessageBox1008(nullptr);
    const HWND box = container.GetMessageBox()->GetHWND();
    container.CloseSessionWindows();
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_EQ(container.GetMessageBox(), nullptr);
    EXPECT_TRUE(g_commands.empty());
}

class RejectAll : public ISimpleModifyValidator {
public:
    int IsTextRejected(const Cmm::CStringT<wchar_t>& text) override { return text == L"bad" ? 1 : 0; }
};

TEST_F(ContainerDialogs, ModifyDialogSavesAcceptedTextsAndClosesOnTheAnswer) {
    RejectAll validator;
    container.ShowSimpleModifyDialog(L"Rename", nullptr, L"Rename the group", L"Name", L"old", L"Save", L"Cancel",
                                     L"group-1", &validator);
    HWND window = FindWindowW(L"qSimpleModifyDialogClass", nullptr);
    ASSERT_NE(window, nullptr);
    CSimpleModifyDialog* dialog = container.GetModifyDialog();
    ASSERT_NE(dialog, nullptr);
    DuiLib::CControlUI* edit = dialog->GetPaintManager()->FindControl(L"edit_new_text");
    ASSERT_NE(edit, nullptr);
    edit->SetText(L"  old ");
    dialog->Save();  // the old text again: nothing
    edit->SetText(L"bad");
    dialog->Save();
    EXPECT_TRUE(g_commands.empty());
    EXPECT_EQ(Text(*dialog, L"lb_error_info"), std::wstring(LoadResString(33218).GetString()));
    edit->SetText(L"New name");
    dialog->Save();
    EXPECT_EQ(g_commands, std::vector<int>{40});
    EXPECT_FALSE(Visible(*dialog, L"lb_error_info"));
    SessionMembersRecord failed{2, L"g", L"", 7, {}, L"", L"done"};
    SendRecord<NotifyCode::SessionMembersAnswer>(failed);
    Cmm::CStringT<wchar_t> error;
    error.Format(LoadResString(33229).GetString(), 7);
    EXPECT_EQ(Text(*dialog, L"lb_error_info"), std::wstring(error.GetString()));
    SessionMembersRecord ok{2, L"g", L"", 0, {}, L"", L"done"};
    SendRecord<NotifyCode::SessionMembersAnswer>(ok);
    Pump();
    EXPECT_FALSE(::IsWindow(window));
}

}  // namespace
