#include "utils/OpenableFileTypes.h"

#include <cwctype>
#include <string>

bool IsOpenableFileExtension(const Cmm::CStringT<wchar_t>& fileName) {
    static const wchar_t* const kTypes[] = {
        L"java", L"xml", L"json", L"conf", L"jsp", L"phps", L"asp", L"txt", L"log", L"ini", L"pdf",  L"xls",
        L"xlsx", L"doc", L"docx", L"ppt",  L"bmp", L"gif",  L"jpg", L"jpeg", L"tif", L"png", L"mid", L"wav",
        L"mp3",  L"wma", L"rm",   L"rmvb", L"mpg", L"mpeg", L"avi", L"mov",  L"wmv", L"h",   L"cpp", L"rtf",
        L"pptx", L"mp4", L"c",    L"hpp"};
    const std::wstring name = fileName.c_str();
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos || name.find_first_of(L"\\/", dot) != std::wstring::npos) return false;
    std::wstring type = name.substr(dot + 1);
    for (wchar_t& c : type) c = static_cast<wchar_t>(std::towlower(c));
    for (const wchar_t* known : kTypes)
        if (type == known) return true;
    return false;
}
