#pragma once
#include "IQumoACIDEvent.h"
#include "JobFile.h"

// One registry job, as read. Its failures are always forgiven.
class CQumoRegistryOpEvent : public IQumoACIDEvent {
public:
    explicit CQumoRegistryOpEvent(const RegJob& job) : m_job(job) {}
    bool Execute(int* error) override;
    // adddir is undone by removedir of the same job when it made the key,
    // addkey by removekey.
    void Rollback() override;
    bool IsOptional() override { return true; }
    // Additions and removals only inside the product's own key under HKCU
    // (kProductRegistryKey); every other key is refused.
    bool CheckSafety(int* error) override;

    const RegJob& Job() const { return m_job; }
    // The signed decimal the dword type writes (wcstol rules; empty is 0).
    static long ParseDword(const wchar_t* text);

private:
    int AddDir();
    int AddKey();
    int RemoveDir();
    int RemoveKey();
    HKEY Root() const;

    RegJob m_job;
    bool m_createdDir = false;  // adddir made the sub-key
};
