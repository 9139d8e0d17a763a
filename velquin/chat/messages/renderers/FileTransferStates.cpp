#include "chat/messages/renderers/FileTransferStates.h"

#include <iterator>

#include "strings/ResourceStrings.h"

namespace {

const int kErrorTextOther = 31088;

// clang-format off
const FileStateLook kLooks[] = {
    // state icon             progress reset  button            word   info   tips   red    click
    {0,  kFileIconDownload, false, false, kFileButtonNone,   33157, 0,     0,     false, 5},
    {1,  kFileIconSpinner,  true,  true,  kFileButtonPause,  15337, 6031,  0,     false, 0},
    {2,  kFileIconSpinner,  true,  false, kFileButtonPause,  15337, 0,     0,     false, 0},
    {3,  kFileIconDone,     false, false, kFileButtonNone,   10651, 0,     0,     false, 3},
    {4,  kFileIconFailed,   false, false, kFileButtonNone,   33158, -1,    35001, true,  6},
    {5,  kFileIconFailed,   false, false, kFileButtonNone,   35003, 0,     35002, false, 6},
    {6,  kFileIconPaused,   true,  false, kFileButtonResume, 15338, 0,     0,     false, 0},
    {7,  kFileIconHidden,   false, false, kFileButtonNone,   33157, 0,     0,     false, 0},
    {8,  kFileIconSpinner,  true,  true,  kFileButtonPause,  15336, 31045, 0,     false, 0},
    {9,  kFileIconSpinner,  true,  false, kFileButtonPause,  15336, 0,     0,     false, 0},
    {10, kFileIconDone,     false, false, kFileButtonNone,   10651, 0,     0,     false, 3},
    {11, kFileIconFailed,   false, false, kFileButtonNone,   33158, -1,    35000, true,  6},
    {13, kFileIconPaused,   true,  false, kFileButtonResume, 15339, 0,     0,     false, 0},
    {17, kFileIconLink,     false, false, kFileButtonNone,   0,     0,     0,     false, -1},
};
const FileStateLook kUnknownLook = {18, kFileIconUnchanged, false, false, kFileButtonNone, 0, 0, 0, false, 0};
// clang-format on

}  // namespace

const FileStateLook& LookOfFileState(int state) {
    for (const FileStateLook& look : kLooks)
        if (look.state == state) return look;
    return kUnknownLook;
}

int NormaliseFileState(int state, int errorCode, bool providerFile, bool canControlTransfer, bool presentLocally) {
    if (state == 3 && errorCode != 0) state = 4;
    if (providerFile && state != 4) state = 17;
    if (state == 13 && !canControlTransfer) state = 0;
    if (state == 10 && !presentLocally) state = 0;
    return state;
}

Cmm::CStringT<wchar_t> FileTransferErrorText(int errorCode) {
    static const struct {
        int code;
        int text;
    } kTexts[] = {{11, 31046}, {20, 31047}, {21, 31048}, {22, 31049}, {23, 31050}, {24, 31051}, {25, 31087}};
    for (const auto& entry : kTexts)
        if (entry.code == errorCode) return LoadResString(entry.text);
    Cmm::CStringT<wchar_t> text;
    text.Format(LoadResString(kErrorTextOther).c_str(), errorCode);
    return text;
}

bool IsImageFileName(const Cmm::CStringT<wchar_t>& name) {
    const int dot = name.ReverseFind(L'.');
    if (dot < 0) return false;
    const Cmm::CStringT<wchar_t> extension = name.Mid(dot + 1);
    static const wchar_t* const kPictures[] = {L"bmp", L"jpeg", L"jpg", L"gif", L"png", L"tif", L"tiff"};
    for (const wchar_t* picture : kPictures)
        if (extension.CompareNoCase(picture) == 0) return true;
    return false;
}
