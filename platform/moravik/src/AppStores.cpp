#include <map>
#include <utility>

#include "Cmm/CmmAppContext.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmCritical.h"
#include "Cmm/QumoAppPropData.h"

namespace Cmm {
namespace {

typedef std::pair<CStringT<wchar_t>, CStringT<wchar_t>> SectionKey;

// Section and key are matched without regard to case, as in .ini files.
SectionKey MakeKey(const CStringT<wchar_t>& section, const CStringT<wchar_t>& key) {
    CStringT<wchar_t> s(section), k(key);
    return SectionKey(s.MakeLower(), k.MakeLower());
}

class AppContext : public ISHVAppContext {
public:
    bool ReadInt(const CStringT<wchar_t>& key, int& value, const CStringT<wchar_t>& section) override {
        CAutoLock l(m_lock);
        auto it = m_values.find(MakeKey(section, key));
        if (it == m_values.end()) return false;
        value = it->second;
        return true;
    }
    void WriteInt(const CStringT<wchar_t>& key, int value, const CStringT<wchar_t>& section) override {
        CAutoLock l(m_lock);
        m_values[MakeKey(section, key)] = value;
    }
    bool RemoveKey(const CStringT<wchar_t>& key, const CStringT<wchar_t>& section) override {
        CAutoLock l(m_lock);
        return m_values.erase(MakeKey(section, key)) != 0;
    }
    void Clear() override {
        CAutoLock l(m_lock);
        m_values.clear();
    }

private:
    CCritical m_lock;
    std::map<SectionKey, int> m_values;
};

class AppPropData : public IQumoAppPropData {
public:
    bool ReadValue(const CStringT<wchar_t>& key, CStringT<wchar_t>& value, const CStringT<wchar_t>& section) override {
        CAutoLock l(m_lock);
        auto it = m_values.find(MakeKey(section, key));
        if (it == m_values.end()) return false;
        value = it->second;
        return true;
    }
    bool WriteValue(const CStringT<wchar_t>& key, const CStringT<wchar_t>& value, const CStringT<wchar_t>& section,
                    int) override {
        CAutoLock l(m_lock);
        m_values[MakeKey(section, key)] = value;
        return true;
    }
    int ReadInt(const CStringT<wchar_t>& key, int fallback, const CStringT<wchar_t>& section) override {
        CStringT<wchar_t> text;
        int value = fallback;
        if (!ReadValue(key, text, section) || !StringToInt(text, value)) return fallback;
        return value;
    }
    bool RemoveValue(const CStringT<wchar_t>& key, const CStringT<wchar_t>& section) override {
        CAutoLock l(m_lock);
        return m_values.erase(MakeKey(section, key)) != 0;
    }
    void Clear() override {
        CAutoLock l(m_lock);
        m_values.clear();
    }

private:
    CCritical m_lock;
    std::map<SectionKey, CStringT<wchar_t>> m_values;
};

bool g_contextEnabled = true;

}  // namespace

ISHVAppContext* GetAppContext() {
    static AppContext* context = new AppContext;  // lives until process exit
    return g_contextEnabled ? context : nullptr;
}

void SetAppContextEnabled(bool enabled) { g_contextEnabled = enabled; }

IQumoAppPropData* GetQumoAppPropData() {
    static AppPropData* data = new AppPropData;  // lives until process exit
    return data;
}

}  // namespace Cmm
