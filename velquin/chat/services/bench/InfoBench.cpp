// The info side panel controller's rebuild: every section header, then the
// members, shared images, shared files and starred messages sections built
// (ordering, paging and the row calls; the rows themselves are plain
// records until the conversation view paints them). A channel of 5,000
// members with 2,000 shared files and 500 starred messages against a group
// of 20 in the same run. The member order is kept between rebuilds (until
// the group or one of its people changes); the first build after such a
// change, which reads and sorts every member, is timed on its own line.
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "UIlib.h"
#include "chat/conversation/info/CChatMsgInfoPanel.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/page/CChatMsgInfoModel.h"
#include "host/HostServiceObjects.h"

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

// The files of the conversation as the answers to the host's pages left
// them in the model: the section keeps them across rebuilds.
void HoldFiles(CChatMsgInfoController& info, const Conversation& conversation) {
    CChatMsgInfoModel& model = *info.GetModel();
    for (const WideText& id : conversation.files) {
        model.AddSharedFile(id, conversation.id);
        model.AddSharedImage(id, conversation.id);
    }
}

// One rebuild of the panel for `conversation`: the headers are built again
// and the four long sections expanded; the starred messages are read from
// the messenger again, the files come from the held pages.
// `parts` receives the headers' time and each section's, in that order.
double TimeRebuild(CChatMsgInfoController& info, const Conversation& conversation, std::vector<double>& parts,
                   bool orderKept = true) {
    CChatMsgInfoPanel& panel = *info.GetPanel();
    const double start = chatbench::NowMs();
    if (orderKept)
        info.ShowSession(conversation.id);
    else
        info.ReloadSession(conversation.id);  // the member order read and sorted again
    parts.assign(1, chatbench::NowMs() - start);
    for (int kind : {kInfoMembers, kInfoImages, kInfoFiles, kInfoStarred}) {
        const double sectionStart = chatbench::NowMs();
        int index = -1;
        CChatMsgInfoClassifiedTagItem* header = panel.FindClassifiedTagItem(kind, index);
        if (header) {
            header->SetCollapsed(false);
            info.BuildSectionRows(index + 1, kind == kInfoStarred, kind);
        }
        parts.push_back(chatbench::NowMs() - sectionStart);
    }
    return chatbench::NowMs() - start;
}

// The panel of one conversation, its controller and the paint manager.
struct InfoPanel {
    DuiLib::CPaintManagerUI paintManager;
    std::unique_ptr<CChatMsgInfoController> info = std::make_unique<CChatMsgInfoController>();
    std::unique_ptr<CChatMsgInfoPanel> panel{
        static_cast<CChatMsgInfoPanel*>(static_cast<DuiLib::CControlUI*>(info->CreateView(&paintManager)))};
    ~InfoPanel() { info.reset(); }  // before its panel, which the view tree would own
};

}  // namespace

namespace chatbench {

void RunInfoFigures(int runs) {
    std::vector<double> bigMedians, smallMedians, bigFirstMedians, smallFirstMedians;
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
            HoldFiles(*bigPanel.info, big);
            HoldFiles(*smallPanel.info, small);
            std::vector<double> bigTimes, smallTimes, bigFirst, smallFirst, parts, unused;
            std::vector<std::vector<double>> bigParts(5);
            for (int i = 0; i < kRebuilds; ++i) {
                bigTimes.push_back(TimeRebuild(*bigPanel.info, big, parts));
                for (size_t p = 0; p < parts.size(); ++p) bigParts[p].push_back(parts[p]);
                rows = bigPanel.panel->GetItemCount();
                smallTimes.push_back(TimeRebuild(*smallPanel.info, small, unused));
                bigFirst.push_back(TimeRebuild(*bigPanel.info, big, unused, false));
                smallFirst.push_back(TimeRebuild(*smallPanel.info, small, unused, false));
            }
            for (size_t p = 0; p < bigParts.size(); ++p) partMedians[p].push_back(Median(bigParts[p]));
            bigMedians.push_back(Median(bigTimes));
            smallMedians.push_back(Median(smallTimes));
            bigFirstMedians.push_back(Median(bigFirst));
            smallFirstMedians.push_back(Median(smallFirst));
        }
        TermModule(client);
    }
    const double big = Median(bigMedians), small = Median(smallMedians);
    const double ratio = small > 0 ? big / small : 0.0;
    printf("info: the info panel's rebuild (headers, members, images, files, starred) for a channel of 5000 "
           "members, 2000 shared files and 500 starred messages (%d rows): median %.2f ms; a group of 20 in the "
           "same run: %.2f ms; ratio %.2f, over %d runs of %d rebuilds (goal: at most 2x and 30 ms: %s)\n",
           rows, big, small, ratio, runs, kRebuilds, ratio <= 2.0 && big <= 30.0 ? "met" : "missed");
    const double bigFirst = Median(bigFirstMedians), smallFirst = Median(smallFirstMedians);
    printf("info: the first build after the members changed (every member read and sorted): channel median "
           "%.2f ms, group of 20 %.2f ms, ratio %.2f\n",
           bigFirst, smallFirst, smallFirst > 0 ? bigFirst / smallFirst : 0.0);
    printf("info: of the channel's rebuild: headers %.2f ms, members %.2f ms, images %.2f ms, files %.2f ms, "
           "starred %.2f ms\n",
           Median(partMedians[0]), Median(partMedians[1]), Median(partMedians[2]), Median(partMedians[3]),
           Median(partMedians[4]));
}

}  // namespace chatbench
