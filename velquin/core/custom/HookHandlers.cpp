#include "custom/HookHandlers.h"

#include <cstdint>

#include "Cmm/CmmString.h"
#include "container/CHVWndContainer.h"
#include "container/WindowFactory.h"
#include "custom/CEditPMIWndExPso.h"
#include "custom/CFTEWindowExPso.h"
#include "custom/CInviteToJoinDlgExPso.h"
#include "custom/CSchedulerWndExPso.h"
#include "custom/SkinOverrideRegistry.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "mainframe/main/CMainFrameController.h"
#include "registry/PTUIAccessors.h"
#include "custom/UILanguage.h"
#include "host/IHVPTAppAPI.h"
#include "ptui/CHVPTUI.h"
#include "services/MainUIServices.h"
#include "services/PolicyIds.h"
#include "sinks/HostCommands.h"
#include "strings/ResourceStrings.h"

namespace {

// The host's feature-query face, when the host offers one.
IHVFeatureQuery* FeatureQuery() {
    return dynamic_cast<IHVFeatureQuery*>(GetHostAppAPIFromUI());
}

IHVFeatureOptions* FeatureOptions() {
    IHVFeatureQuery* query = FeatureQuery();
    return query ? query->GetFeatureOptions() : nullptr;
}

// PmiOptionEnabled and SchedulerOptionEnabled: a non-zero integer becomes
// the option's state.
void ApplyOptionEnabled(const HookArgs& args) {
    int* value = args.Ptr<int>(0);
    IHVFeatureOptions* options = FeatureOptions();
    if (!value || !options || *value == 0) return;
    *value = options->IsOptionEnabled(0) ? 1 : 0;
}

// The New...Window points: the slot gets a new window of the edition.
template <class Slot, class Window>
void FillSlot(const HookArgs& args) {
    Slot** slot = args.Ptr<Slot*>(0);
    if (args.Has(1) && slot) *slot = NewWindowObject<Window>();
}

}  // namespace

void HandleHook0(int point, const HookArgs& args) {
    if (!args.Has(1)) return;
    bool* flag = args.Ptr<bool>(0);
    if (!flag) return;
    if (point == Hooks::FeatureRestricted.point) {
        if (IHVFeatureQuery* query = FeatureQuery()) *flag = query->IsFeatureRestricted(0) != 0;
    } else if (point == Hooks::MeetingOptionMode.point) {
        if (IHVFeatureOptions* options = FeatureOptions()) *flag = options->GetOptionMode() == 1;
    }
}

void HandleHook1(int point, const HookArgs& args) {
    switch (point) {
    case Hooks::ModuleInit.point:
        if (args.Has(1)) SkinOverrideRegistry::Clear();
        break;
    case Hooks::ExitVeto.point:
        if (args.Has(2) && args.Ptr<int>(1)) *args.Ptr<int>(1) = 0;
        break;
    case Hooks::ChooseLanguage.point:
        if (args.Has(0)) ChooseUILanguage();
        break;
    case Hooks::SignOut.point:
        if (args.Has(1) && args.Ptr<bool>(0)) *args.Ptr<bool>(0) = false;
        break;
    case Hooks::ShortcutDisabled.point: {
        if (!args.Has(2) || !args.Ptr<int>(1)) break;
        const int shortcut = static_cast<int>(args.values[0] & 0xFFFF);
        IHVFeatureOptions* options = FeatureOptions();
        // Shortcut ids are their policy ids; every policy shortcut but the last is refused without chat.
        if (options && !options->IsChatEnabled() && shortcut >= PolicyId::FirstShortcut &&
            shortcut < PolicyId::LastShortcut)
            *args.Ptr<int>(1) = 1;
        break;
    }
    case Hooks::HostCommandDone.point: {
        // The host's FirstRunStartPage command brings the first-run window back to
        // its start page.
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        CFTEWindowEx* firstRun = container.GetFirstRunWindow();
        const HWND window = container.GetTopWindowHandle(2);
        if (args.Has(2) && args.values[0] == HostCommand::FirstRunStartPage && firstRun && window && IsWindow(window))
            firstRun->SwitchToPage(FirstRunPage::Start);
        break;
    }
    default:
        // DialogCommandDone leaves the plain behaviour.
        break;
    }
}

void HandleHook3(int point, const HookArgs& args) {
    if (point != Hooks::FormatTime.point || !args.Has(4)) return;
    FormatTimeInUILanguage(args.Ptr<int64_t>(0), args.Ptr<wchar_t>(1), static_cast<size_t>(args.values[2]),
                           args.Ptr<const wchar_t>(3));
}

void HandleHook8(int point, const HookArgs& args) {
    if (point != Hooks::LanguageMenu.point || !args.Has(1) || !args.Ptr<HMENU>(0)) return;
    AdjustLanguageMenu(*args.Ptr<HMENU>(0));
}

void HandleHook9(int point, const HookArgs& args) {
    if (point == Hooks::PmiOptionEnabled.point) {
        if (args.Has(1)) ApplyOptionEnabled(args);
        return;
    }
    HandleHook9Window(point, args);
}

void HandleHook10(int point, const HookArgs& args) {
    if (point == Hooks::SchedulerOptionEnabled.point) {
        if (args.Has(1)) ApplyOptionEnabled(args);
        return;
    }
    HandleHook10Window(point, args);
}

void HandleHook11(int point, const HookArgs& args) {
    // The New...Window points fill a window slot with the edition's window (the slot
    // is overwritten; null when memory runs out).
    switch (point) {
    case Hooks::NewFirstRunWindow.point: return FillSlot<CFTEWindowEx, CFTEWindowExPso>(args);
    case Hooks::NewSchedulerWindow.point: return FillSlot<CSchedulerWndEx, CSchedulerWndExPso>(args);
    case Hooks::NewPmiWindow.point: return FillSlot<CEditPMIWndEx, CEditPMIWndExPso>(args);
    case Hooks::NewInviteDialog.point: return FillSlot<CInviteToJoinDlgEx, CInviteToJoinDlgExPso>(args);
    default: break;
    }
    if (point != Hooks::MessageDialogText.point || !args.Has(3)) return;
    auto* text = args.Ptr<Cmm::CStringT<wchar_t>>(2);
    if (args.values[0] && text && args.values[1] == 3052) *text = LoadResString(171003);
}

void HandleHook20(int point, const HookArgs& args) {
    if (!args.Has(1)) return;
    if (point == Hooks::MeetingsPageTitle.point) {
        if (CMainFrameController* frame = GetMainFrameController()) frame->RebuildWindowTitle();
    } else if (point == Hooks::ChatEnabled.point) {
        int* value = args.Ptr<int>(0);
        IHVFeatureOptions* options = FeatureOptions();
        if (value && options) *value = options->IsChatEnabled();
    } else if (point == Hooks::TitleSuffix.point) {
        auto* text = args.Ptr<Cmm::CStringT<wchar_t>>(0);
        IHVPTAppAPI* host = GetHostAppAPIFromUI();
        IHVMeetingService* meetings = host ? host->GetMeetingService() : nullptr;
        tagHVMeetingItem item;
        if (!text || !meetings || !meetings->FindItemById(meetings->GetCurrentItemId(), item)) return;
        // Meeting numbers pass 2^31: the text's integer takes the whole
        // 64-bit number.
        Cmm::CStringT<wchar_t> format = LoadResString(2868).c_str();
        format.Replace(L"%d", L"%lld");
        text->Format(format.GetString(), static_cast<long long>(item.meetingNumber));
    }
}
