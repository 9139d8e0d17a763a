#pragma once
#include <string>

#include "IQumoACIDEvent.h"
#include "JobFile.h"

// One shortcut job (expanded). Its failures are always forgiven.
class CQumoShortCutOpEvent : public IQumoACIDEvent {
public:
    CQumoShortCutOpEvent(const ShortCutJob& job, const InstallScope& scope);
    bool Execute(int* error) override;
    void Rollback() override {}
    bool IsOptional() override { return true; }
    // Link files (".lnk") only under the desktop or the programs folder and
    // never in the start-up folder, link targets under the bin or uninstall
    // folder, shortcut folders below the programs folder (not the folder
    // itself) and outside the start-up folder.
    bool CheckSafety(int* error) override;

    const ShortCutJob& Job() const { return m_job; }

private:
    bool Refuse(int* error, const wchar_t* place);

    ShortCutJob m_job;
    std::wstring m_bin, m_uninstall, m_desktop, m_programs;
};
