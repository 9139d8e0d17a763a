// Figures of the managers over large host lists: the meeting lists of
// 10,000 host meetings beside a bare stable sort of the same items by
// precomputed (local time, topic) keys, and the contact collection of 50,000
// contacts up to the hand-over of the request list beside a bare std::set
// merge of the same two lists. Medians of several runs, each pair measured
// in the same round.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "atl/WtlMessageLoop.h"
#include "host/HostApp.h"
#include "managers/IMeetingListUIManager.h"
#include "managers/IPTUISearchManager.h"
#include "managers/MeetingOrder.h"
#include "registry/CPTUIManager.h"
#include "registry/PTUIAccessors.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

double Ms() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// 10,000 meetings over two months around now, topics repeating so that
// equal times fall back to the topic.
void FillMeetings(HostSampleData& data) {
    std::mt19937 random(17);
    const int64_t now = Cmm::Time::Now().ToTimeT();
    for (int i = 0; i < 10000; ++i) {
        tagHVMeetingItem item;
        item.meetingNumber = 80000000000LL + i;
        item.topic.Format(L"Meeting %d", static_cast<int>(random() % 500));
        item.startTime = now + (static_cast<int64_t>(random() % 2880) - 240) * 1800;
        item.durationMinutes = 30 + static_cast<int>(random() % 4) * 15;
        item.noFixedTime = random() % 50 == 0 ? 1 : 0;
        item.meetingType = random() % 10 == 0 ? 3 : 2;
        data.meetings.push_back(item);
    }
}

struct BareKey {
    int64_t local;
    WideText topic;
    IHVMeetingItem* item;
};

// The same items as `list`, in the service's order, sorted by keys read
// beforehand; returns the sort's time.
double BareSort(const IMeetingListUIManager::MeetingList& list) {
    const std::unordered_set<IHVMeetingItem*> listed(list.begin(), list.end());
    IHVMeetingService* service = GetHostAppAPISlot10();
    LocalTimeKeys local;
    std::vector<BareKey> keys;
    for (int i = 0, n = service->GetItemCount(); i < n; ++i) {
        IHVMeetingItem* item = service->GetItemAt(i);
        if (listed.count(item)) keys.push_back({local.WallSeconds(item->GetStartTime()), item->GetTopic(), item});
    }
    const double start = Ms();
    std::stable_sort(keys.begin(), keys.end(), [](const BareKey& a, const BareKey& b) {
        return a.local != b.local ? a.local < b.local : a.topic < b.topic;
    });
    return Ms() - start;
}

void MeasureMeetingLists(IMeetingListUIManager* lists) {
    std::vector<double> upcoming, upcomingBare, other, otherBare;
    size_t upcomingCount = 0, otherCount = 0;
    for (int run = 0; run < 15; ++run) {
        IMeetingListUIManager::MeetingList list;
        double start = Ms();
        lists->GetUpcomingMeetings(list);
        upcoming.push_back(Ms() - start);
        upcomingBare.push_back(BareSort(list));
        upcomingCount = list.size();
        list.clear();
        start = Ms();
        lists->GetOtherMeetings(list);
        other.push_back(Ms() - start);
        otherBare.push_back(BareSort(list));
        otherCount = list.size();
    }
    printf("GetUpcomingMeetings, 10,000 host meetings (%zu listed): %7.2f ms; bare stable_sort %7.2f ms; ratio %.2f\n",
           upcomingCount, Median(upcoming), Median(upcomingBare), Median(upcoming) / Median(upcomingBare));
    printf("GetOtherMeetings,    10,000 host meetings (%zu listed): %7.2f ms; bare stable_sort %7.2f ms; ratio %.2f\n",
           otherCount, Median(other), Median(otherBare), Median(other) / Median(otherBare));
}

// 50,000 contacts in two lists of 31,250 that share 12,500 (a quarter).
void FillContacts(HostSampleData& data, std::vector<WideText>& first, std::vector<WideText>& second) {
    std::vector<WideText> ids;
    for (int i = 0; i < 50000; ++i) {
        WideText id;
        id.Format(L"user%05d.%d@chat.kovrano.test", (i * 7919) % 50000, i % 7);
        ids.push_back(id);
    }
    for (int i = 0; i < 31250; ++i) {
        ns_qumo_messager::qBuddyInfo buddy;
        buddy.jid = ids[i];
        data.contacts.push_back(buddy);
        first.push_back(ids[i]);
    }
    for (int i = 18750; i < 50000; ++i) second.push_back(ids[i]);
    data.secondContacts = second;
}

void MeasureContacts(HostApp& host, IPTUISearchManager* search, const std::vector<WideText>& first,
                     const std::vector<WideText>& second) {
    double handOver = 0;
    size_t handed = 0;
    host.Messenger().fillObserver = [&](const std::vector<WideText>& ids) {
        handOver = Ms();
        handed = ids.size();
    };
    std::vector<double> collect, bare;
    for (int run = 0; run < 9; ++run) {
        IPTUISearchManager::IdList result;
        const double start = Ms();
        search->CollectContacts(0, result);
        collect.push_back(handOver - start);
        const double bareStart = Ms();
        std::set<WideText> merged(first.begin(), first.end());
        merged.insert(second.begin(), second.end());
        bare.push_back(Ms() - bareStart);
    }
    host.Messenger().fillObserver = nullptr;
    printf("CollectContacts, 50,000 contacts (%zu handed over): %7.2f ms; bare std::set merge %7.2f ms; ratio %.2f\n",
           handed, Median(collect), Median(bare), Median(collect) / Median(bare));
}

}  // namespace

void MeasureManagers() {
    HostCallLog log;
    WTL::CMessageLoop loop;
    HostApp host(&log, &loop, HostSampleData());
    FillMeetings(host.MutableData());
    std::vector<WideText> first, second;
    FillContacts(host.MutableData(), first, second);
    CPTUIManager* previous = g_ptuiManager;
    CPTUIManager registry;
    g_ptuiManager = &registry;
    registry.SetHostAppAPI(&host);
    MeasureMeetingLists(GetMeetingListUIManager());
    MeasureContacts(host, GetSearchUIManager(), first, second);
    registry.SetHostAppAPI(nullptr);
    g_ptuiManager = previous;
}
