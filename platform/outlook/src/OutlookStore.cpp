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

void OutlookStore::Load() {
    m_root = Json::Value(Json::objectValue);
    FILE* file = _wfopen(DataPath().c_str(), L"rb");
    if (file) {
        std::string text;
        char chunk[4096];
        size_t read = 0;
        while ((read = fread(chunk, 1, sizeof(chunk), file)) > 0) text.append(chunk, read);
        fclose(file);
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value parsed;
        if (reader->parse(text.data(), text.data() + text.size(), &parsed, nullptr) && parsed.isObject())
            m_root = parsed;
    }
    if (!m_root["calendar"].isArray()) m_root["calendar"] = Json::Value(Json::arrayValue);
    if (!m_root["addIns"].isArray()) m_root["addIns"] = Json::Value(Json::arrayValue);
    if (!m_root["calls"].isArray()) m_root["calls"] = Json::Value(Json::arrayValue);
}

void OutlookStore::Save() const {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    writer["emitUTF8"] = true;
    const std::string text = Json::writeString(writer, m_root) + "\n";
    FILE* file = _wfopen(DataPath().c_str(), L"wb");
    if (!file) return;
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
}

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
