#include "RunnableFiles.h"

#include <windows.h>

#include <cwctype>
#include <set>

#include "FolderRoutines.h"
#include "PathSafety.h"
#include "PublisherCheck.h"
#include "SystemHelpers.h"

namespace {

// Types Windows runs, or hands to a host that runs their content, when a
// user opens them or the system meets them (start-up folder, autorun, a
// command line).
const wchar_t* const kRunnableTypes[] = {
    // programs, libraries and the like
    L"exe", L"com", L"scr", L"pif", L"cpl", L"dll", L"ocx", L"sys", L"drv", L"efi", L"msc", L"xll",
    // installers and deployments
    L"msi", L"msp", L"mst", L"msu", L"appx", L"appxbundle", L"msix", L"msixbundle", L"application",
    L"appref-ms", L"xbap", L"gadget", L"diagcab", L"vsix",
    // command, script host and shell scripts
    L"bat", L"cmd", L"vb", L"vbs", L"vbe", L"js", L"jse", L"wsf", L"wsh", L"ws", L"wsc", L"sct", L"ps1",
    L"ps1xml", L"ps2", L"ps2xml", L"psc1", L"psc2", L"psd1", L"psm1", L"jar", L"py", L"pyw",
    // HTML applications and help
    L"hta", L"chm", L"hlp", L"mht", L"mhtml",
    // shortcuts, links and shell files
    L"lnk", L"url", L"website", L"scf", L"shb", L"shs", L"settingcontent-ms", L"library-ms", L"search-ms",
    L"searchconnector-ms",
    // registry and setup files
    L"reg", L"inf", L"ins", L"isp",
};

// Files the shell reads by name and that make it load code: a folder's
// settings may name a shell extension for the folder.
const wchar_t* const kRunnableNames[] = {L"desktop.ini"};

// The lower-case name of the file `name` names, as Windows reads it.
std::wstring FileNameOf(const std::wstring& name) {
    size_t slash = name.find_last_of(L"\\/");
    std::wstring file = slash == std::wstring::npos ? name : name.substr(slash + 1);
    // "a.cmd::$DATA" and "a.cmd:stream" both write to the file "a.cmd".
    size_t colon = file.find(L':');
    if (colon != std::wstring::npos) file.resize(colon);
    while (!file.empty() && (file.back() == L'.' || file.back() == L' ')) file.pop_back();
    return LowerCase(file);
}

// The lower-case type of the file `name` names, as Windows reads it.
std::wstring TypeOf(const std::wstring& name) {
    std::wstring file = FileNameOf(name);
    size_t dot = file.find_last_of(L'.');
    return dot == std::wstring::npos ? std::wstring() : file.substr(dot + 1);
}

// The types the system's PATHEXT adds, read once.
const std::set<std::wstring>& SystemRunnableTypes() {
    static const std::set<std::wstring> types = [] {
        std::set<std::wstring> t;
        wchar_t buffer[1024] = {};
        DWORD n = GetEnvironmentVariableW(L"PATHEXT", buffer, 1024);
        std::wstring list = n > 0 && n < 1024 ? std::wstring(buffer, n) : std::wstring();
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find(L';', start);
            if (end == std::wstring::npos) end = list.size();
            std::wstring type = TypeOf(L"x" + list.substr(start, end - start));
            if (!type.empty()) t.insert(type);
            start = end + 1;
        }
        return t;
    }();
    return types;
}

}  // namespace

bool IsRunnableFileName(const std::wstring& name) {
    const std::wstring file = FileNameOf(name);
    for (const wchar_t* n : kRunnableNames)
        if (file == n) return true;
    const std::wstring type = TypeOf(name);
    if (type.empty()) return false;
    for (const wchar_t* t : kRunnableTypes)
        if (type == t) return true;
    return SystemRunnableTypes().count(type) != 0;
}

bool MayInstallFile(const std::wstring& source, const std::wstring& installedAs, int program) {
    if (IsPreVistaSystem()) return true;
    bool image = program == 1 || (program < 0 && IsPortableExecutable(source.c_str()));
    if (!image && !IsRunnableFileName(installedAs)) return true;
    return VerifyFilePublisher(source.c_str(), InstallerPublisherName()) != FALSE;
}
