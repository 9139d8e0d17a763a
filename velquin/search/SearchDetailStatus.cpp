#include "search/SearchDetailStatus.h"

#include <string>

#include "strings/ResourceStrings.h"

namespace searchdetail {

namespace {

constexpr int kOneResult[kSearchTabCount] = {20241, 20242, 20243};
constexpr int kManyResults[kSearchTabCount] = {20238, 20239, 20240};

}  // namespace

StatusString ChooseStatusString(int tab, bool failed, bool hasKeyword, const TabBuckets& buckets) {
    if (failed) return {kSearchFailed, false};
    switch (tab) {
    case kSearchTabMessages: return hasKeyword ? StatusString{kMessagesNoneFor, true} : StatusString{kMessagesEmpty, false};
    case kSearchTabFiles: return hasKeyword ? StatusString{kFilesNoneFor, true} : StatusString{kFilesEmpty, false};
    case kSearchTabContacts:
        if (!hasKeyword) return {};
        if (buckets.restricted && !buckets.persons && !buckets.groups) return {kRestrictedResults, false};
        return {kContactsNoneFor, true};
    default: return {};
    }
}

bool ShowsRestrictedNotice(int tab, bool hasKeyword, const TabBuckets& buckets) {
    return tab == kSearchTabContacts && hasKeyword && buckets.restricted && !buckets.persons && buckets.groups;
}

TabPage ChooseTabPage(int tab, bool failed, int count, bool loading, bool hasStatusText, bool imageMode) {
    if (failed) return TabPage::Tip;
    if (count > 0) return tab == kSearchTabFiles && imageMode ? TabPage::ImageWall : TabPage::Results;
    if (loading) return TabPage::Waiting;
    if (hasStatusText) return TabPage::Tip;
    return TabPage::Results;
}

bool AnnouncesStatus(int tab, int currentTab, int count, bool loading, bool quiet) {
    return !quiet && tab == currentTab && (count > 0 || !loading);
}

int OneResultString(int tab) { return IsSearchResultTab(tab) ? kOneResult[tab] : 0; }

int ManyResultsString(int tab) { return IsSearchResultTab(tab) ? kManyResults[tab] : 0; }

Text FillCountAndKeyword(const Text& format, int count, const Text& keyword) {
    std::wstring out;
    const wchar_t* text = format.c_str();
    const int length = format.GetLength();
    for (int i = 0; i < length; ++i) {
        if (text[i] == L'%' && i + 1 < length) {
            const wchar_t kind = text[i + 1];
            if (kind == L'd') {
                out += std::to_wstring(count);
                ++i;
                continue;
            }
            if (kind == L's') {
                out.append(keyword.c_str(), static_cast<size_t>(keyword.GetLength()));
                ++i;
                continue;
            }
            if (kind == L'%') {
                out += L'%';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return Text(out.c_str());
}

Text BuildAnnouncement(int tab, const Text& keyword, int count, const Text& tipText) {
    if (count <= 0) return tipText;
    const int id = count == 1 ? OneResultString(tab) : ManyResultsString(tab);
    return id ? FillCountAndKeyword(LoadResString(id), count, keyword) : Text();
}

Text BuildStatusText(const StatusString& status, const Text& keyword) {
    if (!status.id) return Text();
    const Text format = LoadResString(status.id);
    return status.withKeyword ? FillCountAndKeyword(format, 0, keyword) : format;
}

Text BuildTabTitle(const Text& title, int count) {
    Text out = title;
    out += L" (";
    out += std::to_wstring(count).c_str();
    out += L")";
    return out;
}

int RecentLabelString(int tab, bool hasKeyword) {
    if (tab == kSearchTabMessages || hasKeyword) return 0;
    return tab == kSearchTabContacts ? kRecentContacts : kRecentFiles;
}

TabAvailability ComputeTabAvailability(const AvailabilityInput& input) {
    const bool messagesOff = input.chatAvailability == 2 || input.messageSearchDisabled || input.restrictedByHook;
    const bool filesAllowed = input.hasFileSearch && !input.fileSearchDisabled;
    return {!messagesOff, !messagesOff && filesAllowed};
}

int ChooseAvailableTab(int tab, bool messagesVisible, bool filesVisible) {
    if (tab == kSearchTabMessages && !messagesVisible) return kSearchTabContacts;
    if (tab == kSearchTabFiles && !filesVisible) return messagesVisible ? kSearchTabMessages : kSearchTabContacts;
    return tab;
}

int SortOrderOfSelection(int selection) { return selection == 0 ? 2 : 1; }

}  // namespace searchdetail
