#include "meetings/schedule/CPMIChangeReminder.h"

#include "ptui/CHVPTUI.h"
#include "strings/ResourceStrings.h"

namespace {
constexpr int kReminderString = 3018;

int CurrentLanguage() {
    if (CPMIChangeReminder::LanguageOverride()) return CPMIChangeReminder::LanguageOverride();
    CHVPTUI* ui = GetHVPTUI();
    return ui ? ui->GetUILanguage() : 1033;
}
}  // namespace

int& CPMIChangeReminder::LanguageOverride() {
    static int language = 0;
    return language;
}

CPMIChangeReminder::CPMIChangeReminder(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                       DuiLib::CContainerUI* owner)
    : owner_(owner) {
    DuiLib::CDialogBuilder builder;
    builder.Create(kLayout, L"XML", callback, manager, this);
    SetFixedHeight(kHeight);
    if (owner_) owner_->SetVisible(true);
}

void CPMIChangeReminder::DoInit() {
    CContainerUI::DoInit();
    DuiLib::CControlUI* text = FindSubControl(L"text_change_reminder");
    if (text) text->SetText(LoadResString(kReminderString).GetString());
    if (CurrentLanguage() != kRussianLanguage) return;
    SetFixedHeight(kRussianHeight);
    if (text) text->SetFixedHeight(kRussianHeight);
    if (owner_) owner_->SetFixedHeight(kRussianHeight);
}
