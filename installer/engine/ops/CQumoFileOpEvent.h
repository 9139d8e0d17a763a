#pragma once
#include <memory>
#include <string>

#include "IQumoACIDEvent.h"
#include "JobFile.h"

class CFolderTake;

// One file job (src and dest expanded, each ending in a backslash).
class CQumoFileOpEvent : public IQumoACIDEvent {
public:
    CQumoFileOpEvent(const FileJob& job, const InstallScope& scope);
    // A run that kept this operation's result drops what it put aside.
    ~CQumoFileOpEvent() override;
    CQumoFileOpEvent(const CQumoFileOpEvent&) = delete;
    CQumoFileOpEvent& operator=(const CQumoFileOpEvent&) = delete;

    // An add or move that finds its target taken puts the old file aside
    // first; a remove puts its file or folder aside instead of deleting it.
    bool Execute(int* error) override;
    // Rolling back an add deletes the target this add wrote (a moved-in
    // source goes back to the source folder), so a retry can run again; then
    // whatever the operation put aside goes back to its place.
    void Rollback() override;
    bool IsOptional() override { return m_job.optional != 0; }
    // Targets must lie under the bin, uninstall or data folder; an added
    // file must exist in the install source, and a program file or a file
    // of a runnable type must carry the installer's publisher signature
    // (MayInstallFile). A check that passed once is not made again.
    bool CheckSafety(int* error) override;

    // The source lies in the install-source folder and no later job reads
    // it: the add may move it into place instead of copying it.
    void AllowTakingSource() { m_mayTakeSource = true; }
    bool MayTakeSource() const { return m_mayTakeSource; }
    // This add's file may arrive with its whole folder (see CFolderTake).
    void JoinFolderTake(std::shared_ptr<CFolderTake> take) { m_take = std::move(take); }
    bool PassedSafetyCheck() const { return m_safe; }
    IFileJournal* Journal() const { return m_journal; }

    const FileJob& Job() const { return m_job; }
    CStdString SourcePath() const;
    CStdString TargetPath() const;
    // Where the operation writes or removes: an add's or move's target, a
    // removed file, an added or removed folder; empty for other operations.
    CStdString Place() const;

private:
    bool Transfer(int* error);
    bool UnderScope(const CStdString& path) const;
    // Moves (or, for a file that cannot move, copies) what stands at `path`
    // to a fresh name beside it; true when nothing stood there.
    bool PutAside(const std::wstring& path);
    void PutBack();
    // Tells the journal that `path` is about to be made, when nothing
    // stands there.
    void NoteCreate(const std::wstring& path);

    FileJob m_job;
    std::wstring m_bin, m_uninstall, m_data, m_source;  // made absolute once
    const CExtractedFiles* m_extracted;
    IFileJournal* m_journal;
    bool m_copied = false;        // this add wrote its target
    bool m_tookSource = false;    // ... by moving the source there
    bool m_mayTakeSource = false;
    bool m_safe = false;          // the safety check passed
    std::shared_ptr<CFolderTake> m_take;
    bool m_withFolder = false;    // the target arrived with its folder
    std::wstring m_asidePlace;    // where the old item stood
    std::wstring m_aside;         // where it is kept meanwhile (empty: none)
};
