// The code-snippet row's files: names taken from the archive, which archive
// entries are the snippet's, unpacking and reading the code.
#include <string>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFile.h"
#include "Cmm/CmmFileName.h"
#include "chat/messages/snippet/CCodeSnippetMsgItemUI.h"
#include "chat/services/ChatTextFormat.h"
#include "chat/services/ZipEntryRules.h"
#include "chat/services/ZipExtraction.h"

using Text = CMessageItemBase::Text;

namespace {

// The text before its last dot, and from that dot on (empty without one).
void SplitAtLastDot(const Text& name, Text& stem, Text& extension) {
    const int dot = name.ReverseFind(L'.');
    stem = dot < 0 ? name : name.Left(dot);
    extension = dot < 0 ? Text() : name.Mid(dot);
}

bool FileExists(const Text& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Code files are small; a larger one is not put on the clipboard whole.
constexpr int64_t kMaxCodeBytes = 64 * 1024 * 1024;

}  // namespace

void CCodeSnippetMsgItemUI::SplitArchiveName(const Text& fileName, Text& baseName, Text& codeExtension) {
    Text cleaned = fileName;
    SanitizeFileName(cleaned);
    Text withoutArchive, archiveExtension;
    SplitAtLastDot(cleaned, withoutArchive, archiveExtension);
    SplitAtLastDot(withoutArchive, baseName, codeExtension);
}

bool CCodeSnippetMsgItemUI::IsSnippetEntryName(const Text& entryName, const Text& basePath,
                                               const Text& codeExtension) {
    if (entryName.IsEmpty() || entryName.Find(L'/') || entryName.Find(L'\\')) return false;
    // No drive, stream, climbing or device name either.
    if (!IsContainedZipTarget(entryName.c_str())) return false;
    const int slash = basePath.ReverseFind(L'\\');
    const Text base = slash < 0 || slash + 1 >= basePath.GetLength() ? basePath : basePath.Mid(slash + 1);
    for (const wchar_t* suffix : {codeExtension.c_str(), L"._properties", L"._html", L"._rtf"}) {
        if (entryName.CompareNoCase((base + suffix).c_str()) == 0) return true;
    }
    return false;
}

bool CCodeSnippetMsgItemUI::UnpackArchive(const Text& folder, const Text& archivePath, const Text& basePath,
                                          const Text& codeExtension) {
    // Without a folder the wrapper's base would be the drive's root.
    if (folder.IsEmpty() || basePath.IsEmpty()) return false;
    ZipHandle* zip = OpenZipFile(archivePath.c_str());
    if (!zip) return false;
    if (SetUnzipBaseFolder(zip, folder.c_str()) != kZipOk) {
        CloseZipFile(zip);
        return false;
    }
    ZipEntryInfo entry = {};
    for (int index = 0; GetZipItem(zip, &entry, index) == kZipOk; ++index) {
        // Only plain snippet names pass: an entry named with a drive, a
        // leading separator or a climbing part is refused even though the
        // wrapper's cleaning would keep it inside the folder.
        if (!entry.nameCleaned && IsSnippetEntryName(Text(entry.name), basePath, codeExtension))
            UnzipZipItem(zip, index, entry.name);
    }
    CloseZipFile(zip);
    return true;
}

bool CCodeSnippetMsgItemUI::IsUnpacked(const Text& basePath, const Text& codeExtension) {
    if (basePath.IsEmpty()) return false;
    return FileExists(basePath + codeExtension) && FileExists(basePath + L"._rtf") &&
           FileExists(basePath + L"._properties");
}

bool CCodeSnippetMsgItemUI::ReadCodeFile(const Text& path, Text& out) {
    out.Empty();
    Cmm::CFile file;
    if (path.IsEmpty() || !file.OpenExisting(path.c_str())) return false;
    const int64_t size = file.GetSize();
    if (size < 0 || size > kMaxCodeBytes) return false;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0 && file.Read(&bytes[0], static_cast<uint32_t>(size)) != static_cast<uint32_t>(size)) return false;
    file.Close();
    out = Cmm::UTF82W(Cmm::CStringT<char>(bytes));
    return true;
}
