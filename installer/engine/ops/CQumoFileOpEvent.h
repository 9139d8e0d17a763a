#pragma once
#include "IQumoACIDEvent.h"
#include "JobFile.h"

// One file job (src and dest expanded, each ending in a backslash).
class CQumoFileOpEvent : public IQumoACIDEvent {
public:
    CQumoFileOpEvent(const FileJob& job, const InstallScope& scope);
    bool Execute(int* error) override;
    // Rolling back an add deletes the target this add copied (not the
    // extracted source), so a retry can copy from the source again.
    void Rollback() override;
    bool IsOptional() override { return m_job.optional != 0; }
    // Targets must lie under the bin, uninstall or data folder; an added
    // program file must exist and carry the installer's publisher signature.
    bool CheckSafety(int* error) override;

    const FileJob& Job() const { return m_job; }
    CStdString SourcePath() const;
    CStdString TargetPath() const;

private:
    bool Copy(int* error);
    bool UnderScope(const CStdString& path) const;

    FileJob m_job;
    std::wstring m_bin, m_uninstall, m_data;
    bool m_copied = false;  // this add wrote its target
};
