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

// Values by section and key behind one lock.
template <typename V>
class SectionStore {
public:
    bool Read(const CStringT<wchar_t>& section, const CStringT<wchar_t>& key, V& value) {
        CAutoLock l(m_lock);
        auto it = m_values.find(MakeKey(section, key));
        if (it == m_values.end()) return false;
        value = it->second;
        return true;
    }
    void Write(const CStringT<wchar_t>& section, const CStringT<wchar_t>& key, const V& value) {
        CAutoLock l(m_lock);
        m_values[MakeKey(section, key)] = value;
    }
    bool Remove(const CStringT<wchar_t>& section, const CStringT<wchar_t>& key) {
        CAutoLock l(m_lock);
        return m_values.erase(MakeKey(section, key)) != 0;
    }
    void Clear() {
        CAutoLock l(m_lock);
        m_values.clear();
    }

private:
    CCritical m_lock;
    std::map<SectionKey, V> m_values;
};

class AppContext : public ISHVAppContext {
public:
    bool ReadInt(const CStringT<wchar_t>& key, int& value, const CStringT<wchar_t>& section) override {
        return m_store.Read(section, key, value);
    }
    void WriteInt(const CStringT<wchar_t>& key, int value, const CStringT<wchar_t>& section) override {
        m_store.Write(section, key, value);
    }
    bool RemoveKey(const CStringT<wchar_t>& key, const CStringT<wchar_t>& section) override {
        return m_store.Remove(section, key);
    }
    void Clear() override { m_store.Clear(); }

private:
    SectionStore<int> m_store;
};

class AppPropData : public IQumoAppPropData {
public:
    bool ReadValue(const CStringT<wchar_t>& key, CStringT<wchar_t>& value, const CStringT<wchar_t>& section) override {
        return m_store.Read(section, key, value);
    }
    bool WriteValue(const CStringT<wchar_t>& key, const CStringT<wchar_t>& value, const CStringT<wchar_t>& section,
                    int) override {
        m_store.Write(section, key, value);
        return true;
    }
    int ReadInt(const CStringT<wchar_t>& key, int fallback, const CStringT<wchar_t>& section) override {
        CStringT<wchar_t> text;
        int value = fallback;
        if (!ReadValue(key, text, section) || !StringToInt(text, value)) return fallback;
        return value;
    }
    bool RemoveValue(const CStringT<wchar_t>& key, const CStringT<wchar_t>& section) override {
        return m_store.Remove(section, key);
    }
    void Clear() override { m_store.Clear(); }

private:
    SectionStore<CStringT<wchar_t>> m_store;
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
