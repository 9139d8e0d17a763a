#include "chat/popups/codesnippet/SnippetMetadata.h"

#include <limits>
#include <string>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFile.h"
#include "managers/JsonText.h"

namespace {

// Far above what the editor writes (three short members).
constexpr int64_t kMaxMetadataBytes = 64 * 1024;

bool ReadSmallFile(const Cmm::CStringT<wchar_t>& path, std::string& out) {
    Cmm::CFile file;
    if (path.IsEmpty() || !file.OpenExisting(path.c_str())) return false;
    const int64_t size = file.GetSize();
    if (size < 0 || size > kMaxMetadataBytes) return false;
    out.resize(static_cast<size_t>(size));
    return size == 0 || file.Read(&out[0], static_cast<uint32_t>(size)) == static_cast<uint32_t>(size);
}

Cmm::CStringT<wchar_t> TextMember(const Json::Value& root, const char* name) {
    const Json::Value& value = root[name];
    if (!value.isString()) return Cmm::CStringT<wchar_t>();
    return Cmm::UTF82W(Cmm::CStringT<char>(value.asString().c_str()));
}

uint32_t LineCountMember(const Json::Value& root) {
    const Json::Value& value = root["total_lines"];
    if (!value.isNumeric()) return 0;
    const double number = value.asDouble();
    if (!(number >= 0) || number > std::numeric_limits<int32_t>::max() || number != static_cast<int64_t>(number))
        return 0;
    return static_cast<uint32_t>(number);
}

}  // namespace

bool ReadSnippetMetadata(SnippetMetadata& out, const Cmm::CStringT<wchar_t>& path) {
    out = SnippetMetadata();
    std::string text;
    Json::Value root;
    if (!ReadSmallFile(path, text) || !ParseJsonText(text, root) || !root.isObject()) return false;
    out.description = TextMember(root, "description");
    out.type = TextMember(root, "type");
    out.totalLines = LineCountMember(root);
    return true;
}
