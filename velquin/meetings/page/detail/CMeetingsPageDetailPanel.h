#pragma once

#include <windows.h>

#include <algorithm>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"

class CMeetingsPageDetailEventHandler;

// The meeting detail pane of the meetings page (layout 352, view id 8): a
// scheduled meeting or calendar event, the personal meeting ID, or an empty
// state. A passive view: its controller fills it and receives its clicks.
// UI thread only.
class CMeetingsPageDetailPanel : public CPTUIViewBase, public DuiLib::CContainerUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kLayout = 352;
    static constexpr int kViewId = 8;
    // The buttons by number (SetButtonVisible, SetButtonEnabled).
    enum Button : int {
        kButtonStart = 4,
        kButtonCopy = 5,
        kButtonEdit = 6,
        kButtonDelete = 7,
        kButtonJoinFromRoom = 8,
        kButtonPmiStart = 10,
        kButtonPmiEdit = 12,
        kButtonPmiJoinFromRoom = 13,
    };
    static constexpr DWORD kStatusUrgentColour = 0xFFBF5726;
    static constexpr DWORD kStatusColour = 0xFF0E71EB;

    // Builds layout 352 into itself with `callback` as the builder's callback.
    CMeetingsPageDetailPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CMeetingsPageDetailPanel() override;

    LPCTSTR GetClass() const override { return L"MeetingsPageDetailPanel"; }
    // Finds the controls, applies texts and names, and reports kind 0.
    void DoInit() override;

    void ShowContent(bool visible, bool pmi, bool noMeeting);
    void ShowNoMeeting();
    void SetTopic(const Text& text);
    void SetTime(const Text& time, const Text& status, bool showStatus);
    // The status text's colour.
    DWORD GetStatusColour() const;
    void SetLocation(const Text& text);
    void HideLocation();
    void SetHost(const Text& text);
    void ShowHost(bool show);
    void ShowMeetingId(bool show);
    void SetMeetingId(const Text& text);
    void ShowDescription(bool show);
    void SetButtonVisible(int number, bool visible);
    // The text of "detail_btn_start".
    void SetStartButtonText(const Text& text);
    void SetButtonEnabled(int number, bool enabled);
    void ShowInvitationLink(bool show);
    void SetInvitationLinkText(int stringId, bool pmi);
    void SetInvitationText(const Text& text, bool pmi);
    void ShowInvitation(bool show, bool pmi);
    // Whether the invitation text of that kind is visible.
    bool IsInvitationShown(bool pmi) const;
    // Whether the link of that kind reads its "show" text.
    bool IsInvitationLinkShowText(bool pmi) const;
    void SyncInvitationVisibility();
    void SetPMINumber(const Text& text);
    void SetPMILink(const Text& text);
    void ShowWaiting(bool pmi, bool show);
    bool IsWaiting(bool pmi) const;
    void ShowCopiedTooltip(bool pmi);
    void CloseCopiedTooltip();
    void FocusTopic();

    // The control by name (null when the layout lacks it).
    DuiLib::CControlUI* Find(const wchar_t* name) const;

private:
    DuiLib::CControlUI* ButtonByNumber(int number) const;
    void FitLabelHeight(DuiLib::CControlUI* label, DuiLib::CControlUI* content);
    bool OnControlNotify(void* param);
    bool OnCopyButtonEvent(void* param);
    bool OnSizeEvent(void* param);
    void Hook();
    void Unhook();

    CMeetingsPageDetailEventHandler* handler_ = nullptr;
    bool hooked_ = false;
};
