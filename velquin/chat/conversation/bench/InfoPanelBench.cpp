// The info side panel's figures (InfoPanelBench.h). Runs: VQ_BENCH_RUNS
// (default 5); each line gives the median over the runs.
#include "InfoPanelBench.h"

#include <windows.h>

#include <gdiplus.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "UIlib.h"
#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/conversation/info/CChatMsgInfoPanel.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/page/ChatPanelControls.h"
#include "chat/services/CChatUIManager.h"
#include "host/HostMessenger.h"
#include "host/HostServiceObjects.h"
#include "images/TPictureData.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFramePages.h"
#include "registry/PTUIAccessors.h"

namespace convbench {

namespace {

using chatbench::Median;
using chatbench::NowMs;
using Text = Cmm::CStringT<wchar_t>;

constexpr int kFiles = 30;
constexpr int kPictures = 30;
constexpr int kStarred = 100;
constexpr int kMemberRows = 2000;
constexpr int64_t kBaseSeconds = 1765000000;

int Runs() {
    const char* runs = std::getenv("VQ_BENCH_RUNS");
    const int n = runs ? std::atoi(runs) : 0;
    return n > 0 ? n : 5;
}

void Drain() { chatbench::DrainMessages(); }

// Small real pictures for the shared images, made once in the temp folder.
std::vector<std::wstring> MakePictures() {
    std::vector<std::wstring> paths;
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    CLSID png = {};
    if (!TPictureData::GetEncoderClsid(L"image/png", &png)) return paths;
    for (int i = 0; i < kPictures; ++i) {
        Gdiplus::Bitmap bitmap(320, 240, PixelFormat32bppARGB);
        Gdiplus::Graphics graphics(&bitmap);
        graphics.Clear(Gdiplus::Color(255, static_cast<BYTE>(i * 8), 120, static_cast<BYTE>(255 - i * 8)));
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 255, 255, 255));
        graphics.FillEllipse(&brush, 40 + i * 4, 40, 120, 120);
        std::wstring path = std::wstring(folder) + L"vq-infobench-" + std::to_wstring(i) + L".png";
        if (bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok) paths.push_back(path);
    }
    return paths;
}

// The sample's open group gets 30 shared files, 30 shared pictures and
// starred messages up to 100.
void AddGroupContent(HostEnvironment& env, const Text& groupId, const std::vector<std::wstring>& pictures) {
    HostSampleData& data = env.App().MutableData();
    std::vector<Text> members;
    for (const auto& group : data.groups)
        if (group.id == groupId) members = group.members;
    if (members.empty()) return;
    HostFileObjectProvider& provider = env.App().FileObjects();
    for (int i = 0; i < kFiles + static_cast<int>(pictures.size()); ++i) {
        const bool picture = i >= kFiles;
        Text id;
        id.Format(picture ? L"bench-picture%03d" : L"bench-file%03d", i);
        const Text path = picture ? Text(pictures[i - kFiles].c_str()) : Text(L"C:\\files\\") + id + L".txt";
        provider.AddFile(id, path);
        provider.SetFileDetails(id, 1, picture ? 1 : 0, picture ? id + L".png" : id + L".txt");
        provider.SetFileOwner(id, members[i % members.size()], (kBaseSeconds + i) * 1000);
        provider.AddFileShare(id, groupId, (kBaseSeconds + i) * 1000);
    }
    int starred = 0;
    for (const auto& message : data.messages) starred += message.sessionId == groupId && message.starred;
    for (int i = starred; i < kStarred; ++i) {
        ns_qumo_messager::qMessageInfo message;
        message.sessionId = groupId;
        message.id.Format(L"bench-starred%03d", i);
        message.senderJid = members[i % members.size()];
        message.body.Format(L"Starred note %d: the launch checklist moves on", i);
        message.time = kBaseSeconds + i;
        message.starred = 1;
        data.messages.push_back(message);
    }
}

// The panel's rows by kind, for the figure's line.
std::string RowCounts(CChatMsgInfoPanel* info) {
    int members = 0, files = 0, walls = 0, starred = 0, options = 0, all = info ? info->GetItemCount() : 0;
    for (int i = 0; i < all; ++i) {
        CChatMsgInfoItemBase* row = info->GetItemAt(i);
        if (!row) continue;
        members += row->GetItemKind() == kInfoRowMember;
        files += row->GetItemKind() == kInfoRowFile;
        walls += row->GetItemKind() == kInfoRowImageWall;
        options += row->GetItemKind() == kInfoRowMoreOption || row->GetItemKind() == kInfoRowNotifications;
        if (auto* list = dynamic_cast<CChatMsgInfoStarredMessagesList*>(row)) starred += list->GetMessageCount();
    }
    char text[200];
    snprintf(text, sizeof text, "%d rows: %d members, %d files, %d picture walls, %d starred messages, %d option rows",
             all, members, files, walls, starred, options);
    return text;
}

void PaintNow(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Drain();
}

// The info button's click (the panel closed) to the first paint with the
// long sections open, as a user opens them.
double TimePanelOpen(HWND main, CChatMsgPanel& panel, CChatMsgInfoController& info, const Text& sessionId,
                     std::string& counts) {
    info.CloseInfoPanel();
    info.ShowSession(sessionId);
    Drain();
    const RECT button = panel.infoButton->GetPos();
    const LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    const double start = NowMs();
    ::SendMessageW(main, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(main, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(main, WM_LBUTTONUP, 0, at);
    CChatMsgInfoPanel* view = info.GetPanel();
    for (int section : {kInfoMembers, kInfoImages, kInfoFiles, kInfoStarred, kInfoNotifications, kInfoMoreOptions}) {
        int index = -1;
        if (view && view->FindClassifiedTagItem(section, index)) view->ToggleSectionAt(index, true);
    }
    PaintNow(main);
    const double ms = NowMs() - start;
    counts = RowCounts(view);
    return ms;
}

// A bare list row of `height` logical pixels holding a label, and `extra`
// plain controls (avatar, buttons, pictures).
DuiLib::CListContainerElementUI* BareRow(int height, const wchar_t* text, int extra) {
    auto* row = new DuiLib::CListContainerElementUI();
    row->SetFixedHeight(height);
    for (int i = 0; i < extra; ++i) {
        auto* control = new DuiLib::CControlUI();
        control->SetFixedWidth(24);
        control->SetBkColor(0xFF0E71EB);
        row->Add(control);
    }
    auto* label = new DuiLib::CLabelUI();
    label->SetText(text);
    row->Add(label);
    return row;
}

// The same rows as bare list rows in a bare list put where the info panel
// stands, and the pictures decoded with GDI+, to the first paint.
double TimeBareRows(HWND main, DuiLib::CContainerUI& host, int width, const std::vector<std::wstring>& pictures) {
    const double start = NowMs();
    auto* list = new DuiLib::CListUI();
    list->SetFixedWidth(width);
    list->EnableScrollBar(true, false);
    auto add = [list](int count, int height, const wchar_t* text, int extra) {
        for (int i = 0; i < count; ++i) list->Add(BareRow(height, text, extra));
    };
    add(9, 40, L"Section", 2);                       // headers
    add(20, 48, L"Member name", 5);                  // avatar and four buttons
    add(1, 48, L"View all 25 members", 0);
    add(kFiles, 56, L"file.txt", 3);                 // icon, two buttons
    add(kPictures / 2, 128, L"", 2);                 // the wall's two-picture lines
    add(kStarred, 64, L"Starred note: the launch checklist moves on", 1);
    add(1, 120, L"Notifications", 3);
    add(8, 40, L"Option", 1);
    add(7, 13, L"", 0);                              // bottom lines
    std::vector<std::unique_ptr<Gdiplus::Bitmap>> decoded;
    for (const std::wstring& path : pictures) {
        std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(path.c_str()));
        if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) continue;
        decoded.emplace_back(static_cast<Gdiplus::Bitmap*>(bitmap->GetThumbnailImage(150, 150, nullptr, nullptr)));
    }
    host.Add(list);
    PaintNow(main);
    const double ms = NowMs() - start;
    host.Remove(list);
    Drain();
    return ms;
}

// The host window of the member rows figure: a top-level window holding one
// list, the rows' custom controls made by the info panel's factory.
class ListWindow : public DuiLib::CWindowWnd, public DuiLib::IDialogBuilderCallback {
public:
    ListWindow() {
        Create(nullptr, L"infobench", WS_OVERLAPPEDWINDOW, 0, 0, 0, 420, 800);
        pm.Init(m_hWnd);
        list = new DuiLib::CListUI();
        list->EnableScrollBar(true, false);
        pm.AttachDialog(list);
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    }
    ~ListWindow() override {
        if (m_hWnd) ::DestroyWindow(m_hWnd);
    }
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override { return CreateInfoPanelControl(className); }
    LPCTSTR GetWindowClassName() const override { return L"VqInfoBenchList"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        if (pm.MessageHandler(message, wParam, lParam, result)) return result;
        return CWindowWnd::HandleMessage(message, wParam, lParam);
    }
    // Lays the list out and paints the window.
    void Show() {
        pm.UpdateLayout();
        PaintNow(m_hWnd);
    }
    DuiLib::CPaintManagerUI pm;
    DuiLib::CListUI* list = nullptr;
};

// Milliseconds of the last run spent building the rows (the rest is layout
// and paint).
double lastBuildMs = 0;

// Times adding the rows `add` makes, then laying them out and painting them.
template <class AddRows>
double TimeShownRows(ListWindow& window, AddRows add) {
    const double start = NowMs();
    add();
    lastBuildMs = NowMs() - start;
    window.Show();
    const double ms = NowMs() - start;
    window.list->RemoveAll();
    Drain();
    return ms;
}

double TimeMemberRows(ListWindow& window, const std::vector<Text>& ids, const std::vector<Text>& names) {
    return TimeShownRows(window, [&] {
        for (int i = 0; i < kMemberRows; ++i) {
            auto* row = new CChatMsgInfoGroupMemberItem(&window.pm, &window);
            row->memberId = ids[i];
            row->style = 2;
            row->ApplyStyle();
            row->SetDisplayName(names[i]);
            row->SetSecondLine(L"Product designer");
            row->SetAvatar(Text(), 0xFF2DBEFF, names[i]);
            row->SetPresence(1 + i % 4);
            row->SetAdminTag(i % 50 == 0, false);
            row->ApplyMarkVisibility();
            window.list->Add(row);
        }
    });
}

double TimeBareMemberRows(ListWindow& window, const std::vector<Text>& names) {
    return TimeShownRows(window, [&] {
        for (int i = 0; i < kMemberRows; ++i) window.list->Add(BareRow(48, names[i].GetString(), 5));
    });
}

struct Gdiplus_ {
    ULONG_PTR token = 0;
    Gdiplus_() {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token, &input, nullptr);
    }
    ~Gdiplus_() { Gdiplus::GdiplusShutdown(token); }
};

}  // namespace

void RunInfoPanelFigures() {
    Gdiplus_ gdiplus;
    const std::vector<std::wstring> pictures = MakePictures();
    HostEnvironment env(HostSampleData::ShippedFile(L"host-sample.json", 1765400000));
    const Text sessionId = HostSampleData::ShippedFile(L"host-sample.json", 0).openChat;
    AddGroupContent(env, sessionId, pictures);
    env.App().Messenger().chat.infoPanelClosedByDefault = 0;
    Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "infopanel");
    if (!client) return;
    env.Log().SetEnabled(false);
    CMainFrameController* frame = GetMainFrameController();
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!frame || !frame->OpenMainFrame() || !chat) {
        printf("infopanel: the main window did not open\n");
        TermModule(client);
        return;
    }
    SetMainFrameLayoutMode(1);
    SetMainFrameCurrentPage(MainFramePage::Chat);
    HWND main = frame->GetMainFrameHwnd();
    RECT rc = {0, 0, 1200, 760};
    ::AdjustWindowRectEx(&rc, ::GetWindowLongW(main, GWL_STYLE), FALSE, ::GetWindowLongW(main, GWL_EXSTYLE));
    ::SetWindowPos(main, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER);
    ::ShowWindow(main, SW_SHOWNOACTIVATE);
    auto* controller = dynamic_cast<CChatMsgController*>(chat->OpenSession(sessionId, 1));
    CChatMsgPanel* panel = controller ? controller->GetMessagePanel() : nullptr;
    Drain();
    auto* infoView = panel ? dynamic_cast<CChatMsgInfoPanel*>(panel->FindInfoPanelView()) : nullptr;
    auto* info = infoView ? dynamic_cast<CChatMsgInfoController*>(infoView->GetController()) : nullptr;
    auto* host = infoView ? dynamic_cast<DuiLib::CContainerUI*>(infoView->GetParent()) : nullptr;
    if (!panel || !panel->infoButton || !info || !host) {
        printf("infopanel: the conversation or its info panel is missing\n");
        TermModule(client);
        return;
    }
    const int runs = Runs();
    std::vector<double> panelTimes, bareTimes;
    std::string counts;
    TimePanelOpen(main, *panel, *info, sessionId, counts);  // warm the layouts, fonts and pictures
    for (int run = 0; run < runs; ++run) {
        panelTimes.push_back(TimePanelOpen(main, *panel, *info, sessionId, counts));
        const RECT pos = infoView->GetPos();
        info->CloseInfoPanel();
        Drain();
        bareTimes.push_back(TimeBareRows(main, *host, pos.right - pos.left, pictures));
    }
    const double panelMs = Median(panelTimes), bareMs = Median(bareTimes);
    const double ratio = bareMs > 0 ? panelMs / bareMs : 0.0;
    printf("infopanel: the group's info panel (%s), info button click to first paint: median %.1f ms over %d runs\n",
           counts.c_str(), panelMs, runs);
    printf("infopanel: the same rows as bare list rows with %d pictures decoded by GDI+: median %.1f ms; ratio %.2f "
           "(goal under 250 ms and at most 3x: %s)\n",
           static_cast<int>(pictures.size()), bareMs, ratio, panelMs < 250 && ratio <= 3.0 ? "met" : "missed");
    TermModule(client);
    for (const std::wstring& path : pictures) ::DeleteFileW(path.c_str());
}

void RunMemberRowFigures() {
    Gdiplus_ gdiplus;
    HostEnvironment env(HostSampleData::ShippedFile(L"host-sample.json", 1765400000));
    Cmm::ICmmMessageQueueClient* client = chatbench::StartSignedInModule(env, "memberrows");
    if (!client) return;
    env.Log().SetEnabled(false);
    std::vector<Text> ids, names;
    for (int i = 0; i < kMemberRows; ++i) {
        Text id, name;
        id.Format(L"member%04d@chat.kovrano.test", i);
        name.Format(L"Member %04d", (i * 7919) % kMemberRows);
        ids.push_back(id);
        names.push_back(name);
    }
    const int runs = Runs();
    std::vector<double> rowTimes, bareTimes, rowBuild, bareBuild;
    {
        ListWindow window;
        TimeMemberRows(window, ids, names);  // warm the layout, fonts and heap
        TimeBareMemberRows(window, names);
        for (int run = 0; run < runs; ++run) {
            rowTimes.push_back(TimeMemberRows(window, ids, names));
            rowBuild.push_back(lastBuildMs);
            bareTimes.push_back(TimeBareMemberRows(window, names));
            bareBuild.push_back(lastBuildMs);
        }
    }
    const double rowMs = Median(rowTimes), bareMs = Median(bareTimes);
    const double ratio = bareMs > 0 ? rowMs / bareMs : 0.0;
    printf("memberrows: %d member rows added, laid out and painted: median %.1f ms; %d bare list rows: %.1f ms; ratio "
           "%.2f over %d runs (goal at most 3x: %s)\n",
           kMemberRows, rowMs, kMemberRows, bareMs, ratio, runs, ratio <= 3.0 ? "met" : "missed");
    printf("memberrows: of which building the rows (layout, setters, adding): member rows %.1f ms, bare rows %.1f ms\n",
           Median(rowBuild), Median(bareBuild));
    TermModule(client);
}

}  // namespace convbench
