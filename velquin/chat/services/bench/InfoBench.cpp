// The info side panel controller's rebuild: the conversation shown again
// with the members, shared images, shared files and starred messages
// sections open, as the panel rebuilds when the conversation's data changed
// (every section header, then the sections the user had opened; the very
// first build opens them as a user does, asking the host). A channel of
// 5,000 members with 2,000 shared files and 500 starred messages against a
// group of 20 in the same run. The member order and the filled
// starred records are kept between rebuilds; the first build after a member
// was renamed, and after a member joined, are timed on their own lines, and
// so is the very first build, which reads and sorts every member.
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchProfiler.h"
#include "BenchSupport.h"
#include "UIlib.h"
#include "chat/conversation/info/CChatMsgInfoPanel.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/page/CChatMsgInfoModel.h"
#include "chat/services/ChatPayloads.h"
#include "host/HostServiceObjects.h"
#include "services/MainUIServices.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

const int kRebuilds = 15;
const int64_t kBaseSeconds = 1765000000;

struct Conversation {
    WideText id;
    std::vector<WideText> files;
};

// A group of `members` members (the user and `members` - 1 contacts, two of
// them admins) with `files` files shared in it and `starred` starred
// messages of its own.
Conversation AddConversation(HostEnvironment& env, const wchar_t* name, int members, int files, int starred) {
    HostSampleData& data = env.App().MutableData();
    Conversation out;
    out.id.Format(L"%s@conference.kovrano.test", name);
    ns_qumo_messager::qGroupInfo group;
    group.id = out.id;
    group.name = name;
    group.ownerJid = data.user.jid;
    group.members.push_back(data.user.jid);
    const int contacts = members - 1;
    for (int i = 0; i < contacts; ++i) {
        ns_qumo_messager::qBuddyInfo contact;
        contact.jid.Format(L"%s-member%05d@chat.kovrano.test", name, i);
        contact.name.Format(L"Member %05d", (i * 7919) % contacts);  // names out of list order
        data.contacts.push_back(contact);
        group.members.push_back(contact.jid);
        if (i == contacts / 2 || i == contacts - 1) group.admins.push_back(contact.jid);
    }
    data.groups.push_back(group);
    ns_qumo_messager::qSessionInfo session;
    session.id = out.id;
    session.name = name;
    session.isGroup = 1;
    data.sessions.push_back(session);
    HostFileObjectProvider& provider = env.App().FileObjects();
    for (int i = 0; i < files; ++i) {
        WideText id;
        id.Format(L"%s-file%05d", name, i);
        provider.AddFile(id, L"C:\\files\\" + id + L".txt");
        provider.SetFileDetails(id, 1, i % 4 == 0 ? 1 : 0, id + L".txt");
        provider.SetFileOwner(id, group.members[1 + i % contacts], (kBaseSeconds + i) * 1000);
        provider.AddFileShare(id, out.id, (kBaseSeconds + (i * 37) % files) * 1000);
        out.files.push_back(id);
    }
    for (int i = 0; i < starred; ++i) {
        ns_qumo_messager::qMessageInfo message;
        message.sessionId = out.id;
        message.id.Format(L"%s-msg%05d", name, i);
        message.senderJid = group.members[1 + i % contacts];
        message.body.Format(L"Message %d", i);
        message.time = kBaseSeconds + i;
        message.starred = 1;
        data.messages.push_back(message);
    }
    return out;
}

// The panel of one conversation, its controller and the paint manager.
struct InfoPanel {
    DuiLib::CPaintManagerUI paintManager;
    std::unique_ptr<CChatMsgInfoController> info = std::make_unique<CChatMsgInfoController>();
    std::unique_ptr<CChatMsgInfoPanel> panel{
        static_cast<CChatMsgInfoPanel*>(static_cast<DuiLib::CControlUI*>(info->CreateView(&paintManager)))};
    ~InfoPanel() { info.reset(); }  // before its panel, which the view tree would own
};

const int kLongSections[] = {kInfoMembers, kInfoImages, kInfoFiles, kInfoStarred};

// One rebuild of the panel for `conversation` after `change` (timed with
// it): the panel shows the conversation again, which builds the headers and
// the sections open before, without asking the host again; a long section
// still closed (the first build) is opened as a user opens it, asking the
// host. `parts` receives the time of showing the conversation and of each
// section opened after it, in that order. What the rebuild removed is
// deleted afterwards (not timed), as on the window's next message turn.
double TimeRebuild(InfoPanel& shown, const Conversation& conversation, std::vector<double>& parts,
                   const std::function<void()>& change = nullptr) {
    CChatMsgInfoController& info = *shown.info;
    CChatMsgInfoPanel& panel = *shown.panel;
    double start = 0;
    {
        // VQ_BENCH_PROFILE=<file> samples the rebuilds.
        chatbench::BenchProfiler::Scope profiling;
        start = chatbench::NowMs();
        if (change) change();
        info.ShowSession(conversation.id);
        parts.assign(1, chatbench::NowMs() - start);
        for (int kind : kLongSections) {
            const double sectionStart = chatbench::NowMs();
            int index = -1;
            CChatMsgInfoClassifiedTagItem* header = panel.FindClassifiedTagItem(kind, index);
            if (header && header->IsCollapsed()) info.OnClassifiedTagClicked(kind);
            parts.push_back(chatbench::NowMs() - sectionStart);
        }
    }
    const double ms = chatbench::NowMs() - start;
    shown.paintManager.DispatchPostedNotifications();
    return ms;
}

// What changes a conversation's members between rebuilds: one renamed
// (notification 300), one joining (the group change names it, then the
// conversation reloads the session), or everything forgotten (the first
// build).
struct MemberChanges {
    HostEnvironment& env;
    const Conversation& conversation;
    CChatMsgInfoController& info;
    int step = 0;

    ns_qumo_messager::qGroupInfo& Group() {
        for (auto& group : env.App().MutableData().groups)
            if (group.id == conversation.id) return group;
        return env.App().MutableData().groups.front();
    }
    // A member renamed at the host (not timed), then the notification.
    void RenameContact() {
        ns_qumo_messager::qGroupInfo& group = Group();
        renamed = group.members[1 + (step * 7919) % (group.members.size() - 1)];
        for (auto& contact : env.App().MutableData().contacts)
            if (contact.jid == renamed) contact.name.Format(L"Member %05d renamed %d", (step * 104729) % 5000, step);
        ++step;
    }
    void Renamed() { DeliverRecord<NotifyCode::SenderChanged>(info, renamed); }
    WideText renamed;
    // A new contact, known to the host before it joins (not timed).
    void AddContact() {
        ns_qumo_messager::qBuddyInfo contact;
        contact.jid.Format(L"%s-joined%05d@chat.kovrano.test", conversation.id.c_str(), step);
        contact.name.Format(L"Member %05d joined", (step * 104729) % 5000);
        ++step;
        env.App().MutableData().contacts.push_back(contact);
        joining = contact.jid;
        if (auto* messenger = GetHostMessengerFromUI()) messenger->FindBuddy(joining, 0, 0);
    }
    // As the callback manager passes a group change on: the members it
    // names, then the session update's reload.
    void Join() {
        Group().members.push_back(joining);
        info.MembersChanged(conversation.id, {joining}, true);
        info.ReloadSession(conversation.id);
    }
    WideText joining;
    void ForgetAll() { info.GetModel()->MemberOrder().Forget(); }
};

}  // namespace

namespace chatbench {

namespace {

// Medians of one figure for the channel and the group over the runs.
struct Figure {
    std::vector<double> big, small;
    void Add(std::vector<double>& bigTimes, std::vector<double>& smallTimes) {
        big.push_back(Median(bigTimes));
        small.push_back(Median(smallTimes));
    }
    double Big() const { return Median(big); }
    double Small() const { return Median(small); }
    double Ratio() const { return Small() > 0 ? Big() / Small() : 0.0; }
    const char* Verdict() const { return Ratio() <= 2.0 && Big() <= 30.0 ? "met" : "missed"; }
};

}  // namespace

void RunInfoFigures(int runs) {
    Figure rebuild, renamed, joined, first;
    std::vector<std::vector<double>> partMedians(5);
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        HostEnvironment env(HostSampleData::Shipped(1700000000));
        const Conversation big = AddConversation(env, L"channel", 5000, 2000, 500);
        const Conversation small = AddConversation(env, L"group", 20, 20, 5);
        Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "info");
        if (!client) return;
        env.Log().SetEnabled(false);
        {
            InfoPanel bigPanel, smallPanel;
            bigPanel.panel->SetSessionId(big.id);
            smallPanel.panel->SetSessionId(small.id);
            MemberChanges bigChanges{env, big, *bigPanel.info}, smallChanges{env, small, *smallPanel.info};
            std::vector<double> bigTimes, smallTimes, bigRenamed, smallRenamed, bigJoined, smallJoined, bigFirst,
                smallFirst, parts, unused;
            std::vector<std::vector<double>> bigParts(5);
            // The first builds, which fill what later ones keep.
            TimeRebuild(bigPanel, big, parts);
            for (size_t p = 0; p < parts.size(); ++p) bigParts[p].push_back(parts[p]);
            TimeRebuild(smallPanel, small, unused);
            for (int i = 0; i < kRebuilds; ++i) {
                bigTimes.push_back(TimeRebuild(bigPanel, big, unused));
                rows = bigPanel.panel->GetItemCount();
                smallTimes.push_back(TimeRebuild(smallPanel, small, unused));
                bigChanges.RenameContact();
                smallChanges.RenameContact();
                bigRenamed.push_back(TimeRebuild(bigPanel, big, unused, [&] { bigChanges.Renamed(); }));
                smallRenamed.push_back(TimeRebuild(smallPanel, small, unused, [&] { smallChanges.Renamed(); }));
                bigChanges.AddContact();
                smallChanges.AddContact();
                bigJoined.push_back(TimeRebuild(bigPanel, big, unused, [&] { bigChanges.Join(); }));
                smallJoined.push_back(TimeRebuild(smallPanel, small, unused, [&] { smallChanges.Join(); }));
                bigFirst.push_back(TimeRebuild(bigPanel, big, unused, [&] { bigChanges.ForgetAll(); }));
                smallFirst.push_back(TimeRebuild(smallPanel, small, unused, [&] { smallChanges.ForgetAll(); }));
            }
            for (size_t p = 0; p < bigParts.size(); ++p) partMedians[p].push_back(Median(bigParts[p]));
            rebuild.Add(bigTimes, smallTimes);
            renamed.Add(bigRenamed, smallRenamed);
            joined.Add(bigJoined, smallJoined);
            first.Add(bigFirst, smallFirst);
        }
        TermModule(client);
    }
    printf("info: the info panel's rebuild (headers; members, images, files and starred messages open) for a channel of 5000 members, 2000 shared files and 500 starred messages (%d rows): "
           "median %.2f ms; a group of 20 in the same run: %.2f ms; ratio %.2f, over %d runs of %d rebuilds (goal: "
           "at most 2x and 30 ms: %s)\n",
           rows, rebuild.Big(), rebuild.Small(), rebuild.Ratio(), runs, kRebuilds, rebuild.Verdict());
    printf("info: the same after a member was renamed (notification 300): channel median %.2f ms, group of 20 "
           "%.2f ms, ratio %.2f (goal: %s)\n",
           renamed.Big(), renamed.Small(), renamed.Ratio(), renamed.Verdict());
    printf("info: the same after a member joined (the group change named it, then the session reloaded): channel median "
           "%.2f ms, group of 20 %.2f ms, ratio %.2f (goal: %s)\n",
           joined.Big(), joined.Small(), joined.Ratio(), joined.Verdict());
    printf("info: the first build of the conversation (every member read and sorted): channel median %.2f ms, group "
           "of 20 %.2f ms, ratio %.2f\n",
           first.Big(), first.Small(), first.Ratio());
    printf("info: the channel's first build: the conversation shown %.2f ms, then opened: members %.2f ms, images "
           "%.2f ms, files %.2f ms, starred %.2f ms\n",
           Median(partMedians[0]), Median(partMedians[1]), Median(partMedians[2]), Median(partMedians[3]),
           Median(partMedians[4]));
}

}  // namespace chatbench
