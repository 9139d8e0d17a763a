#pragma once

#include "Cmm/CmmString.h"
#include "search/SearchResultTab.h"

// The rules the search detail view follows to tell the user where a tab
// stands: its status text, the page it shows, what a screen reader hears
// and which tabs the account offers. Pure functions over plain values, so
// each rule can be checked on its own.
namespace searchdetail {

using Text = Cmm::CStringT<wchar_t>;

// String numbers of the tab titles, status texts and announcements.
constexpr int kMessagesTitle = 20206;
constexpr int kFilesTitle = 20207;
constexpr int kContactsTitle = 20369;
constexpr int kInputPrompt = 20209;
constexpr int kRecentFiles = 20221;
constexpr int kRecentContacts = 20222;
constexpr int kMessagesEmpty = 20223;
constexpr int kMessagesNoneFor = 20224;
constexpr int kFilesNoneFor = 20225;
constexpr int kContactsNoneFor = 20226;
constexpr int kSearchFailed = 20233;
constexpr int kFilesEmpty = 20236;
constexpr int kRestrictedResults = 33606;

// What a tab holds when its status is worked out.
struct TabBuckets {
    bool restricted = false;  // contacts hidden by an information barrier
    bool persons = false;
    bool groups = false;
};

// The status text's string number and whether it takes the keyword; 0 for
// a tab without a status text (contacts with an empty keyword).
struct StatusString {
    int id = 0;
    bool withKeyword = false;
};
StatusString ChooseStatusString(int tab, bool failed, bool hasKeyword, const TabBuckets& buckets);

// Whether the contacts tab shows its restricted notice: with a keyword,
// some contacts are hidden, no person is shown, but groups are.
bool ShowsRestrictedNotice(int tab, bool hasKeyword, const TabBuckets& buckets);

// The page a tab's layout shows.
enum class TabPage { Results = 0, Tip = 1, Waiting = 2, ImageWall = 3 };
TabPage ChooseTabPage(int tab, bool failed, int count, bool loading, bool hasStatusText, bool imageMode);

// Whether the tab's status is spoken now.
bool AnnouncesStatus(int tab, int currentTab, int count, bool loading, bool quiet);

// The string numbers of the "one result" and "many results" announcements
// of a tab (0 outside the tabs).
int OneResultString(int tab);
int ManyResultsString(int tab);

// `format` with its "%d" (the count) and "%s" (the keyword) filled in; the
// keyword is inserted as text, never read as a format.
Text FillCountAndKeyword(const Text& format, int count, const Text& keyword);

// The announcement of a tab's status: the tip text without results, else
// the one- or many-results string of the tab.
Text BuildAnnouncement(int tab, const Text& keyword, int count, const Text& tipText);

// The status text of a tab from its string (empty without one).
Text BuildStatusText(const StatusString& status, const Text& keyword);

// "title (count)", the tab option's text.
Text BuildTabTitle(const Text& title, int count);

// The label above an empty search: hidden on the messages tab and with a
// keyword; else the files or contacts "recent" string (0: hidden).
int RecentLabelString(int tab, bool hasKeyword);

// What the account offers.
struct AvailabilityInput {
    int chatAvailability = 0;  // 2: chat unavailable
    bool messageSearchDisabled = false;
    bool hasFileSearch = true;
    bool fileSearchDisabled = false;
    bool restrictedByHook = false;  // the customization hook's flag
};
struct TabAvailability {
    bool messages = true;
    bool files = true;
};
TabAvailability ComputeTabAvailability(const AvailabilityInput& input);

// The tab that stays selected once the offer changed: a hidden messages tab
// gives way to contacts, a hidden files tab to messages (or contacts).
int ChooseAvailableTab(int tab, bool messagesVisible, bool filesVisible);

// The stored order of message results (1 or 2) for the order filter's
// entry: the first entry is order 2, the second (or none) order 1 (the inverse of
// reading the stored order back, which selects the second entry for 1).
int SortOrderOfSelection(int selection);

}  // namespace searchdetail
