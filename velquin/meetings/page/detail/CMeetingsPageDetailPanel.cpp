#include "meetings/page/detail/CMeetingsPageDetailPanel.h"

#include "meetings/page/detail/CMeetingsPageDetailEventHandler.h"

CMeetingsPageDetailPanel::CMeetingsPageDetailPanel(DuiLib::CPaintManagerUI* manager,
                                                   DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kViewId) {
    DuiLib::CDialogBuilder builder;
    builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager, this);
}

CMeetingsPageDetailPanel::~CMeetingsPageDetailPanel() {
    Unhook();
    NotifyDestroy();
}

void CMeetingsPageDetailPanel::DoInit() {
    CContainerUI::DoInit();
    handler_ = dynamic_cast<CMeetingsPageDetailEventHandler*>(GetEventHandler());
    Hook();
    NotifyInit();
}

DuiLib::CControlUI* CMeetingsPageDetailPanel::Find(const wchar_t* name) const {
    return const_cast<CMeetingsPageDetailPanel*>(this)->FindSubControl(name);
}

void CMeetingsPageDetailPanel::ShowContent(bool, bool, bool) {}
void CMeetingsPageDetailPanel::ShowNoMeeting() {}
void CMeetingsPageDetailPanel::SetTopic(const Text&) {}
void CMeetingsPageDetailPanel::SetTime(const Text&, const Text&, bool) {}
void CMeetingsPageDetailPanel::SetLocation(const Text&) {}
void CMeetingsPageDetailPanel::HideLocation() {}
void CMeetingsPageDetailPanel::SetHost(const Text&) {}
void CMeetingsPageDetailPanel::ShowHost(bool) {}
void CMeetingsPageDetailPanel::ShowMeetingId(bool) {}
void CMeetingsPageDetailPanel::SetMeetingId(const Text&) {}
void CMeetingsPageDetailPanel::ShowDescription(bool) {}
void CMeetingsPageDetailPanel::SetButtonVisible(int, bool) {}
void CMeetingsPageDetailPanel::SetButtonEnabled(int, bool) {}
void CMeetingsPageDetailPanel::ShowInvitationLink(bool) {}
void CMeetingsPageDetailPanel::SetInvitationLinkText(int, bool) {}
void CMeetingsPageDetailPanel::SetInvitationText(const Text&, bool) {}
void CMeetingsPageDetailPanel::ShowInvitation(bool, bool) {}
bool CMeetingsPageDetailPanel::IsInvitationShown(bool) const { return false; }
bool CMeetingsPageDetailPanel::IsInvitationLinkShowText(bool) const { return true; }
void CMeetingsPageDetailPanel::SyncInvitationVisibility() {}
void CMeetingsPageDetailPanel::SetPMINumber(const Text&) {}
void CMeetingsPageDetailPanel::SetPMILink(const Text&) {}
void CMeetingsPageDetailPanel::ShowWaiting(bool, bool) {}
void CMeetingsPageDetailPanel::ShowCopiedTooltip(bool) {}
void CMeetingsPageDetailPanel::CloseCopiedTooltip() {}
void CMeetingsPageDetailPanel::FocusTopic() {}
DuiLib::CControlUI* CMeetingsPageDetailPanel::ButtonByNumber(int) const { return nullptr; }
void CMeetingsPageDetailPanel::FitLabelHeight(DuiLib::CControlUI*, DuiLib::CControlUI*) {}
bool CMeetingsPageDetailPanel::OnControlNotify(void*) { return true; }
bool CMeetingsPageDetailPanel::OnSizeEvent(void*) { return true; }
void CMeetingsPageDetailPanel::Hook() {}
void CMeetingsPageDetailPanel::Unhook() {}
