// Prints the contacts page's figures (not a test), with 50,000 company
// colleagues and 100 starred contacts in the host stand-in. Arguments pick
// sections ("sort"); without any, every section runs.
#include <cstdio>
#include <cwchar>
#include <vector>

#include "Cmm/CmmTime.h"
#include "chat/services/bench/BenchSupport.h"
#include "contacts/CLocalGroupBase.h"
#include "host/HostEnvironment.h"
#include "host/HostMessenger.h"

namespace {

using chatbench::Median;
using chatbench::NowMs;
using Text = Cmm::CStringT<wchar_t>;

const int kColleagues = 50000;
const int kStarred = 100;
const int kRuns = 5;

// A family name for colleague `i`: mixed case, so the comparison without
// case matters, and many shared first letters.
Text ColleagueName(int i) {
    static const wchar_t* const first[] = {L"ada", L"Bruno", L"carla", L"Dario", L"edda", L"Femi", L"gala", L"Hiro"};
    Text name;
    name.Format(L"%ls %c%05d", first[i % 8], i % 3 ? L'M' : L'm', (i * 7919) % kColleagues);
    return name;
}

// The stand-in's data grown to the figures' size.
void AddColleaguesAndStars(HostMessenger& messenger) {
    HostSampleData& data = messenger.Data();
    data.company.reserve(data.company.size() + kColleagues);
    for (int i = 0; i < kColleagues; ++i) {
        ns_qumo_messager::qBuddyInfo colleague;
        colleague.jid.Format(L"colleague%05d@chat.kovrano.test", i);
        colleague.name = ColleagueName(i);
        colleague.email.Format(L"colleague%05d@kovrano.test", i);
        colleague.secondLine = L"Engineer, Platform";
        colleague.presence = i % 5;
        colleague.inContacts = 0;
        data.company.push_back(colleague);
    }
    std::vector<Text> starred;
    for (int i = 0; i < kStarred; ++i) {
        ns_qumo_messager::qBuddyInfo friendOf;
        friendOf.jid.Format(L"starred%03d@chat.kovrano.test", i);
        friendOf.name.Format(L"Starred %03d", kStarred - i);
        data.contacts.push_back(friendOf);
        starred.push_back(friendOf.jid);
    }
    messenger.SetStarredForTest(starred);
}

// The company group's sorted reload against a bare sort of the same names.
void RunSort() {
    std::vector<double> reload, bare, ratio;
    for (int run = 0; run < kRuns; ++run) {
        HostEnvironment env(HostSampleData::Shipped(1700000000));
        AddColleaguesAndStars(env.App().Messenger());
        Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "sort");
        if (!client) return;
        env.Log().SetEnabled(false);
        // The names, read beforehand as the group would find them.
        std::vector<Text> names;
        names.reserve(kColleagues);
        for (const auto& colleague : env.App().Data().company) names.push_back(colleague.name);
        CCompanyGroup group;
        group.Reload(1);  // the buddy records are made once
        double start = NowMs();
        group.Reload(1);
        const double one = NowMs() - start;
        start = NowMs();
        std::sort(names.begin(), names.end(),
                  [](const Text& a, const Text& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
        const double bareOne = NowMs() - start;
        if (group.GetMemberCount() != static_cast<int>(env.App().Data().company.size()))
            printf("sort: the group lists %d of %zu colleagues\n", group.GetMemberCount(), env.App().Data().company.size());
        reload.push_back(one);
        bare.push_back(bareOne);
        ratio.push_back(one / bareOne);
        TermModule(client);
    }
    printf("sort: the company group's sorted reload of %d colleagues, median of %d runs\n", kColleagues, kRuns);
    printf("  sorted reload                          %8.2f ms  (goal under 100)\n", Median(reload));
    printf("  bare std::sort of the names, no case   %8.2f ms\n", Median(bare));
    printf("  ratio                                  %8.2f    (goal at most 2)\n", Median(ratio));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (chatbench::WantsSection(argc, argv, L"sort")) RunSort();
    return 0;
}
