// Prints the chat popups' figures (not a test). Sections by name on the
// command line (none: all).
//
// mention: the mention list of the sample's group conversation refilled for
// each typed key from 5,000 candidates, every one a contact the messenger
// knows: the window container's ShowAtList with the candidates, the list's
// 257 rows reused (the rest hidden), placed above the caret and painted.
// The first show, which makes the rows, is printed apart; then the median
// of the keystrokes, each handing over the candidates in another order.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "SignedInMainFrame.h"
#include "chat/popups/CAtListWnd.h"
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "host/HostMessenger.h"
#include "mainframe/main/CMainFrameWindow.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using chatbench::Median;
using chatbench::NowMs;

constexpr int kCandidates = 5000;
constexpr int kKeystrokes = 60;
constexpr wchar_t kGroup[] = L"group-launch@conference.kovrano.test";

class NoSink : public IAtListWndSink {
public:
    void OnAtListItemSelected(const Text&, const Text&, const AtListItemKind*) override {}
};

// Contacts the messenger knows, "Member 0" to "Member 4999".
std::vector<Text> AddContacts(HostEnvironment& env) {
    std::vector<Text> ids;
    auto& contacts = env.App().EditData().contacts;
    for (int i = 0; i < kCandidates; ++i) {
        ns_qumo_messager::qBuddyInfo buddy = contacts.front();
        const std::wstring n = std::to_wstring(i);
        buddy.jid = (L"member" + n + L"@chat.kovrano.test").c_str();
        buddy.name = (L"Member " + n).c_str();
        buddy.email = (L"member" + n + L"@kovrano.test").c_str();
        buddy.accountType = 0;
        buddy.restricted = 0;
        contacts.push_back(buddy);
        ids.push_back(buddy.jid);
    }
    return ids;
}

double ShowOnce(const AtListRequest& request, HWND owner) {
    const double start = NowMs();
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.ShowAtList(owner, request);
    CAtListWnd* list = container.GetAtList();
    if (list && list->GetHWND()) chatbench::PaintClientOnce(list->GetHWND(), list->GetPaintManager());
    return NowMs() - start;
}

void RunMentionFigures(chatbench::SignedInMainFrame& frame) {
    std::vector<Text> ids = AddContacts(frame.env);
    CMainFrameWindow* main = GetMainFrameWindow();
    NoSink sink;
    AtListRequest request;
    request.sessionService = GetChatSessionService();
    request.sink = &sink;
    request.point = {400, 700};
    request.kind = 1;
    request.paintManager = main->GetPaintManager();
    request.sessionId = kGroup;
    request.candidates = ids;
    request.candidates.insert(request.candidates.begin(), kGroup);
    const double first = ShowOnce(request, main->GetHWND());
    std::vector<double> times;
    for (int key = 1; key <= kKeystrokes; ++key) {
        // Another order per key: every reused row takes another person.
        std::vector<Text> shifted(ids.begin() + key * 37 % kCandidates, ids.end());
        shifted.insert(shifted.end(), ids.begin(), ids.begin() + key * 37 % kCandidates);
        request.candidates = shifted;
        times.push_back(ShowOnce(request, main->GetHWND()));
    }
    CAtListWnd* list = CHVWndContainer::GetInstance().GetAtList();
    // Where a keystroke's time goes.
    std::vector<double> fill, place, paint;
    for (int key = 1; list && key <= 20; ++key) {
        std::vector<Text> shifted(ids.begin() + key * 53 % kCandidates, ids.end());
        shifted.insert(shifted.end(), ids.begin(), ids.begin() + key * 53 % kCandidates);
        double t = NowMs();
        list->FillMembers(shifted);
        fill.push_back(NowMs() - t);
        t = NowMs();
        list->AdjustPosition(request.point);
        place.push_back(NowMs() - t);
        t = NowMs();
        chatbench::PaintClientOnce(list->GetHWND(), list->GetPaintManager());
        paint.push_back(NowMs() - t);
    }
    printf("mention list keystroke parts: fill %.2f ms, place %.2f ms, paint %.2f ms\n", Median(fill), Median(place),
           Median(paint));
    printf("mention list: %d candidates, %d rows, %d shown\n", kCandidates, list ? list->GetRowCount() : 0,
           list ? list->GetVisibleRowCount() : 0);
    printf("mention list first show (rows made), placed and painted  %.2f ms\n", first);
    printf("mention list refill of 5,000 candidates per keystroke, placed and painted  %.2f ms (median of %d)\n",
           Median(times), kKeystrokes);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    chatbench::SignedInMainFrame frame("popups");
    if (!frame.Ready()) return 1;
    if (chatbench::WantsSection(argc, argv, L"mention")) RunMentionFigures(frame);
    return 0;
}
