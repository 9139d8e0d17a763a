#pragma once

#include <cstdint>

// The host commands: the type the host passes to IHVPTAppSink::OnHostCommand.
// The host and the module both use these names; the numbers are the host's
// and never change. The value travels with the command: an int, or the
// address of a wide text or record where a name's comment says so. A
// command that carries the name of a module notice is passed on unread as
// that notice: its meaning lies with the notice's subscribers.
namespace HostCommand {

constexpr int32_t SignStateChanged = 0;      // value: the signed-out flag
constexpr int32_t SignedOut = 1;             // value: the reason
constexpr int32_t WebSignInPageShown = 6;    // the first-run window turns to its web sign-in page
constexpr int32_t UserDataLoaded = 7;        // the signed-in user's data is loaded; the main window opens
constexpr int32_t SessionValue = 8;          // value: the session's value
constexpr int32_t AccountData = 9;           // value: the account data, passed on as it is
constexpr int32_t ConnectionLost = 10;       // value: the connection's value; the 15-second wait starts
constexpr int32_t ConnectionValue = 11;      // value: the connection's value
constexpr int32_t AvatarChanged = 12;        // the user's picture changed
constexpr int32_t ConnectionRestored = 14;   // the wait for the connection ends
constexpr int32_t WebSignInPageLoaded = 15;  // value: non-zero when the web sign-in page failed to load
constexpr int32_t WebSignInRestarted = 16;   // the first-run window returns to its sign-in page
constexpr int32_t HostValueNotice = 17;             // value: passed on as it is
constexpr int32_t ShowNotificationSettings = 18;  // value: which window (NotificationSettingsWindow)
constexpr int32_t HostNotice = 21;
constexpr int32_t MeetingStatusChanged = 22; // value: the meeting's status (0 ended, 2 moved on)
constexpr int32_t MeetingViewsChanged = 23;  // the views showing the meeting state refresh
constexpr int32_t WaitingForPromotion = 24;  // value: 0 closes the waiting window, 1 or 2 shows it
constexpr int32_t UpdateFlag = 25;           // value: the update flag; the update window shows
constexpr int32_t UpdateDownloadFailed = 26;
constexpr int32_t UpdateDownloadProgress = 27;  // value: the progress in percent
constexpr int32_t UpdateDownloadDone = 28;
constexpr int32_t UpgradeNotice = 30;        // value: passed on to Home's upgrade notice
constexpr int32_t UpdateDownloadPaused = 31;   // the update's download is paused
constexpr int32_t UpdateDownloadResumed = 32;  // the update's download goes on
constexpr int32_t ShowHostMessage = 33;      // value: address of a tagHVHostMessage
constexpr int32_t GoogleSignInWaiting = 35;  // the first-run window waits for the Google sign-in
constexpr int32_t SignInPageRestored = 36;   // the first-run window returns to the page of its sign-in kind
constexpr int32_t SignInFailed = 37;         // the first-run window shows its error page
constexpr int32_t ShowTopWindow = 38;        // the current top window comes forward
constexpr int32_t AskToExit = 44;            // the exit question
constexpr int32_t AccountPlanChanged = 50;   // the paid-account features may have changed
constexpr int32_t SignInErrorText = 51;      // value: address of a wide text holding an error number
constexpr int32_t BreakoutWaiting = 52;      // value: 1 while waiting for a breakout room
constexpr int32_t ShowConnecting = 53;       // the connecting window shows
constexpr int32_t ReturnToSignIn = 65;       // the sign-in state is reset and the first-run window shows
constexpr int32_t RefreshMeetings = 68;      // the upcoming meetings are fetched again
constexpr int32_t AccountFeaturesChanged = 70;
constexpr int32_t IntegrationChanged = 71;   // the calendar integration's state changed
constexpr int32_t DirectShare = 72;          // direct sharing starts, after asking when a meeting runs
constexpr int32_t CheckRunning = 73;         // the module's running event is checked again
constexpr int32_t VerificationCodeResult = 77;  // value: the verification's result
constexpr int32_t FirstRunStartPage = 90;    // an open first-run window returns to its start page

}  // namespace HostCommand

// The window ShowNotificationSettings opens, by its value.
namespace NotificationSettingsWindow {

constexpr int32_t BlockedUsers = 1;
constexpr int32_t Groups = 2;
constexpr int32_t Contacts = 3;
constexpr int32_t Keywords = 4;

}  // namespace NotificationSettingsWindow
