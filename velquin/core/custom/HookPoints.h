#pragma once

// The places in the module's flow where the edition may step in: each is a
// hook group and a point within it, requested with RunHook(point, ...). The
// numbers are the edition layer's and never change. Each comment gives the
// arguments the point is requested with.
struct HookPoint {
    int hook;
    int point;
};

namespace Hooks {

// Group 0: questions about features.
constexpr HookPoint FeatureRestricted{0, 7};    // out flag
constexpr HookPoint MeetingOptionMode{0, 11};   // out flag

// Group 1: the main UI object.
constexpr HookPoint ModuleInit{1, 14};          // the main UI object
constexpr HookPoint ExitVeto{1, 20};            // the main UI object, out integer
constexpr HookPoint HostCommandDone{1, 21};     // command type, value
constexpr HookPoint ChooseLanguage{1, 28};      // none
constexpr HookPoint DialogCommandDone{1, 35};   // code, number, text, integer
constexpr HookPoint SignOut{1, 37};             // out flag: handled
constexpr HookPoint ShortcutDisabled{1, 38};    // shortcut id, out integer

// Group 2: the first-run window (each with the window first).
constexpr HookPoint FirstRunSsoPage{2, 5};
constexpr HookPoint FirstRunSignIn{2, 44};       // out flag: handled
constexpr HookPoint FirstRunPageSwitch{2, 46};   // page, out flag: handled
constexpr HookPoint FirstRunInit{2, 47};
constexpr HookPoint FirstRunSsoDomain{2, 49};    // out text
constexpr HookPoint FirstRunSignInResult{2, 50}; // two values
constexpr HookPoint FirstRunEmailLayout{2, 58};  // value
constexpr HookPoint FirstRunRetrySignIn{2, 67};  // out flag: handled
constexpr HookPoint FirstRunPhoneInput{2, 70};

// Groups 3 to 8: meetings and menus.
constexpr HookPoint FormatTime{3, 74};          // time, buffer, size, format
constexpr HookPoint CalendarChoices{5, 77};     // the menu owner
constexpr HookPoint LanguageMenu{8, 81};        // the language sub-menu

// Group 9: the personal-meeting-ID window.
constexpr HookPoint PmiControlsFound{9, 2};     // the window
constexpr HookPoint PmiControlsForgotten{9, 4}; // the window
constexpr HookPoint PmiBeforeSave{9, 85};       // the window, out flag: handled
constexpr HookPoint PmiUpgradeButton{9, 88};    // the window
constexpr HookPoint PmiSaveHandled{9, 89};      // the window
constexpr HookPoint PmiLayout{9, 91};           // the window, out flag: handled
constexpr HookPoint PmiOptionsShown{9, 93};     // the window, expanded
constexpr HookPoint PmiOptionsHeight{9, 92};     // the window, base height, accumulated height
constexpr HookPoint PmiOptionEnabled{9, 99};     // in and out integer

// Group 10: the scheduler window.
constexpr HookPoint SchedulerOptionEnabled{10, 99};  // in and out integer
constexpr HookPoint SchedulerWarning{10, 100};       // the window
constexpr HookPoint SchedulerAdvancedShown{10, 105};  // the window, shown flag

// Group 11: the windows only the edition creates, and message dialogs.
constexpr HookPoint NewFirstRunWindow{11, 116};  // window slot
constexpr HookPoint NewSchedulerWindow{11, 117}; // window slot
constexpr HookPoint NewPmiWindow{11, 118};       // window slot
constexpr HookPoint NewInviteDialog{11, 119};    // window slot
constexpr HookPoint ContainerBuilt{11, 120};     // the window container
constexpr HookPoint MessageDialogText{11, 121};  // owner, message string id, text

// Group 13: the invite dialog (with the dialog).
constexpr HookPoint InviteBuilt{13, 2};
constexpr HookPoint InviteRegionCode{13, 3};

// Groups 19 to 24: contacts, main window, main menu, chat list.
constexpr HookPoint SpecialContact{19, 13};      // out flag
constexpr HookPoint MeetingsPageTitle{20, 36};   // the meetings page controller
constexpr HookPoint TitleSuffix{20, 159};        // out text
constexpr HookPoint ChatEnabled{20, 167};        // out integer
constexpr HookPoint MainMenuBuilt{21, 2};        // the main menu window
constexpr HookPoint MainMenuEntries{21, 150};    // the main menu window
constexpr HookPoint MainMenuPersonalNote{21, 158};  // the main menu window
constexpr HookPoint MainMenuHelpRow{21, 151};   // the main menu window
constexpr HookPoint QuietSignOut{22, 175};       // value
constexpr HookPoint SpecialConversation{24, 12}; // the chat list controller

}  // namespace Hooks
