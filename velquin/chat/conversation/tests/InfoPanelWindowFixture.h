#pragma once
// A conversation opened in the main window with its info side panel allowed
// (the base fixture keeps panels closed): the window is made wide enough for
// the panel beside the list, the panel opens by the info button, and its
// sections and rows are found by section and row kind. Saves are answered
// by a scripted save dialog and shell calls recorded, for the fixture's
// life.
#include <string>
#include <vector>

#include "ConversationWindowFixture.h"
#include "RecordingShell.h"
#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/conversation/info/CChatMsgInfoPanel.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/services/ChatSystem.h"
#include "host/HostMessenger.h"

namespace convtest {

// The save dialog, scripted: each request is kept; `saveAs` empty cancels.
class ScriptedSave : public IChatSystem {
public:
    ScriptedSave() : previous_(SetChatSystem(this)) {}
    ~ScriptedSave() override { SetChatSystem(previous_); }
    ScriptedSave(const ScriptedSave&) = delete;
    ScriptedSave& operator=(const ScriptedSave&) = delete;

    BOOL GetSaveFileName(OPENFILENAMEW& request) override {
        requests.push_back(request.lpstrFile ? request.lpstrFile : L"");
        if (saveAs.empty() || !request.lpstrFile || request.nMaxFile == 0) return FALSE;
        wcsncpy(request.lpstrFile, saveAs.c_str(), request.nMaxFile - 1);
        request.lpstrFile[request.nMaxFile - 1] = L'\0';
        return TRUE;
    }

    std::vector<std::wstring> requests;  // the file names offered
    std::wstring saveAs;

private:
    IChatSystem* previous_;
};

class InfoPanelWindowTest : public ConversationWindowTest {
protected:
    // Opens `sessionId` (empty: the sample's "openChat") with its info
    // panel allowed, the window's client area `width` wide.
    CChatMsgPanel* OpenWithInfo(const Text& sessionId = Text(), int width = 1200) {
        env.App().Messenger().chat.infoPanelClosedByDefault = 0;
        SetClientWidth(width);
        return Open(sessionId);
    }
    void SetClientWidth(int width) {
        RECT rc = {0, 0, width, 600};
        ::AdjustWindowRectEx(&rc, ::GetWindowLongW(Main(), GWL_STYLE), FALSE, ::GetWindowLongW(Main(), GWL_EXSTYLE));
        ::SetWindowPos(Main(), nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER);
        LayOut();
    }
    // OpenWithInfo, then the info button's click; the panel must show.
    void OpenWithInfoShown(const Text& sessionId = Text()) {
        ASSERT_NE(OpenWithInfo(sessionId), nullptr);
        OpenInfoPanel();
        ASSERT_NE(Info(), nullptr);
        ASSERT_TRUE(Info()->IsVisible());
    }
    // The info button's click, when the panel is not shown yet.
    void OpenInfoPanel() {
        CChatMsgInfoPanel* info = Info();
        if (info && info->IsVisible()) return;
        ASSERT_NE(panel, nullptr);
        Click(panel->infoButton);
        LayOut();
    }
    CChatMsgInfoPanel* Info() const {
        return panel ? dynamic_cast<CChatMsgInfoPanel*>(panel->FindInfoPanelView()) : nullptr;
    }
    CChatMsgInfoClassifiedTagItem* Header(int section) const {
        int index = -1;
        CChatMsgInfoPanel* info = Info();
        return info ? info->FindClassifiedTagItem(section, index) : nullptr;
    }
    // Opens a section as its header's click does (nothing when open).
    void Expand(int section) {
        int index = -1;
        CChatMsgInfoPanel* info = Info();
        if (info && info->FindClassifiedTagItem(section, index)) info->ToggleSectionAt(index, true);
        LayOut();
    }
    // The `nth` row of `kind` in `section` as a T; null when none.
    template <class T>
    T* Row(int section, int kind, int nth = 0) const {
        CChatMsgInfoPanel* info = Info();
        for (int i = 0; info && i < info->GetItemCount(); ++i) {
            CChatMsgInfoItemBase* row = info->GetItemAt(i);
            if (row->GetSection() != section || row->GetItemKind() != kind) continue;
            if (nth-- == 0) return dynamic_cast<T*>(row);
        }
        return nullptr;
    }
    // Paints the window's client area as it stands into a bitmap and lets
    // `inspect` read it.
    template <class Inspect>
    void InspectPainting(Inspect inspect) {
        drivenwnd::PaintClient(Main(), Pm(), inspect);
    }
    // The host's later answers (transfers, group changes) on the test clock.
    void RunHostEvents(unsigned ms) {
        timers.Advance(ms);
        drivenwnd::Pump();
    }

    ScriptedSave save;
    RecordingShell shell;
};

}  // namespace convtest
