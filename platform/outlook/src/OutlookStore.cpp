#include "OutlookStore.h"

#include <cstdio>
#include <fstream>
#include <sstream>

std::string Utf8(const wchar_t* text, size_t length) {
    if (!text || length == 0) return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, int(length), &out[0], size, nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &out[0], size);
    return out;
}

std::wstring OutlookStore::Folder() {
    wchar_t buffer[MAX_PATH] = {};
    std::wstring folder;
    if (GetEnvironmentVariableW(L"VQ_OUTLOOK_DIR", buffer, MAX_PATH) > 0) {
        folder = buffer;
    } else {
        GetTempPathW(MAX_PATH, buffer);
        folder = std::wstring(buffer) + L"kovrano-outlook";
    }
    CreateDirectoryW(folder.c_str(), nullptr);
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder;
}

bool ReadSharedFile(const std::wstring& path, std::string& out) {
    // Shared every way: a test or another process may write the file
    // while this one reads it.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    out.clear();
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof(chunk), &read, nullptr) && read > 0) out.append(chunk, read);
    CloseHandle(file);
    return true;
}

Json::Value OutlookStore::ReadData(const std::wstring& folder) {
    std::string text;
    Json::Value parsed;
    if (!ReadSharedFile(folder + L"calendar.json", text)) return parsed;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &parsed, nullptr)) return Json::Value();
    return parsed;
}

bool OutlookStore::WriteData(const std::wstring& folder, const Json::Value& root) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    writer["emitUTF8"] = true;
    const std::string text = Json::writeString(writer, root) + "\n";
    // Written aside and moved over the file, so a reader never sees half
    // of it and no reader keeps it from being replaced.
    const std::wstring path = folder + L"calendar.json";
    const std::wstring aside = path + L".new";
    HANDLE file = CreateFileW(aside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(file);
    if (!ok) return false;
    // A reader that does not share deletion holds the file for a moment.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (MoveFileExW(aside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
        Sleep(10);
    }
    return false;
}

void OutlookStore::Load() {
    m_root = ReadData(Folder());
    if (!m_root.isObject()) m_root = Json::Value(Json::objectValue);
    if (!m_root["calendar"].isArray()) m_root["calendar"] = Json::Value(Json::arrayValue);
    if (!m_root["addIns"].isArray()) m_root["addIns"] = Json::Value(Json::arrayValue);
    if (!m_root["calls"].isArray()) m_root["calls"] = Json::Value(Json::arrayValue);
}

void OutlookStore::Save() const { WriteData(Folder(), m_root); }

HRESULT OutlookStore::Record(const std::string& call, const std::string& argument) {
    m_root["calls"].append(argument.empty() ? call : call + "(" + argument + ")");
    const Json::Value& fail = m_root["failAt"];
    HRESULT result = S_OK;
    if (fail.isObject() && fail["call"].asString() == call)
        result = fail["raise"].asBool() ? DISP_E_EXCEPTION : E_FAIL;
    Save();
    return result;
}

std::string OutlookStore::NextGlobalId() {
    const unsigned next = m_root["nextId"].asUInt() + 1;
    m_root["nextId"] = next;
    char id[64];
    std::snprintf(id, sizeof(id), "040000008200E00074C5B7101A82E0080000000000000000%08X", next);
    return id;
}
