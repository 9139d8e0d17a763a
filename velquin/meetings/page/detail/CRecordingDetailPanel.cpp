#include "meetings/page/detail/CRecordingDetailPanel.h"

#include "meetings/page/detail/CRecordingDetailEventHandler.h"

CRecordingDetailPanel::CRecordingDetailPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kViewId) {
    DuiLib::CDialogBuilder builder;
    builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager, this);
}

CRecordingDetailPanel::~CRecordingDetailPanel() {
    Unhook();
    NotifyDestroy();
}

void CRecordingDetailPanel::DoInit() {
    CContainerUI::DoInit();
    handler_ = dynamic_cast<CRecordingDetailEventHandler*>(GetEventHandler());
    source_ = dynamic_cast<CRecordingDetailDataSource*>(GetDataSource());
    Hook();
    NotifyInit();
}

DuiLib::CControlUI* CRecordingDetailPanel::Find(const wchar_t* name) const {
    return const_cast<CRecordingDetailPanel*>(this)->FindSubControl(name);
}

void CRecordingDetailPanel::ShowContent(bool, bool) {}
void CRecordingDetailPanel::SetButtonVisible(int, bool) {}
void CRecordingDetailPanel::SetButtonText(int, const Text&) {}
void CRecordingDetailPanel::SetOpenButtonRole(const Text&) {}
void CRecordingDetailPanel::SetTopic(const Text&) {}
void CRecordingDetailPanel::SetTime(const Text&) {}
void CRecordingDetailPanel::SetPath(const Text&) {}
DuiLib::CControlUI* CRecordingDetailPanel::ButtonByNumber(int) const { return nullptr; }
bool CRecordingDetailPanel::OnControlNotify(void*) { return true; }
bool CRecordingDetailPanel::OnSizeEvent(void*) { return true; }
void CRecordingDetailPanel::Hook() {}
void CRecordingDetailPanel::Unhook() {}
