#include "chat/messages/renderers/FileTransferStates.h"

#include <iterator>

#include "chat/messages/list/MessageItemSinks.h"
#include "strings/ResourceStrings.h"

namespace {

namespace TxState = TransferState;
namespace TxAction = FileTransferAction;

const int kErrorTextOther = 31088;

// clang-format off
const FileStateLook kLooks[] = {
    // state                   icon               progress reset  button             word   info   tips   red    click
    {TxState::NotDownloaded,   kFileIconDownload, false,   false, kFileButtonNone,   33157, 0,     0,     false, TxAction::SaveAs},
    {TxState::SendStarting,    kFileIconSpinner,  true,    true,  kFileButtonPause,  15337, 6031,  0,     false, 0},
    {TxState::Sending,         kFileIconSpinner,  true,    false, kFileButtonPause,  15337, 0,     0,     false, 0},
    {TxState::Sent,            kFileIconDone,     false,   false, kFileButtonNone,   10651, 0,     0,     false, TxAction::Open},
    {TxState::SendFailed,      kFileIconFailed,   false,   false, kFileButtonNone,   33158, -1,    35001, true,  TxAction::ResumeOrRetry},
    {TxState::Refused,         kFileIconFailed,   false,   false, kFileButtonNone,   35003, 0,     35002, false, TxAction::ResumeOrRetry},
    {TxState::SendPaused,      kFileIconPaused,   true,    false, kFileButtonResume, 15338, 0,     0,     false, 0},
    {TxState::Hidden,          kFileIconHidden,   false,   false, kFileButtonNone,   33157, 0,     0,     false, 0},
    {TxState::ReceiveStarting, kFileIconSpinner,  true,    true,  kFileButtonPause,  15336, 31045, 0,     false, 0},
    {TxState::Receiving,       kFileIconSpinner,  true,    false, kFileButtonPause,  15336, 0,     0,     false, 0},
    {TxState::Received,        kFileIconDone,     false,   false, kFileButtonNone,   10651, 0,     0,     false, TxAction::Open},
    {TxState::ReceiveFailed,   kFileIconFailed,   false,   false, kFileButtonNone,   33158, -1,    35000, true,  TxAction::ResumeOrRetry},
    {TxState::ReceivePaused,   kFileIconPaused,   true,    false, kFileButtonResume, 15339, 0,     0,     false, 0},
    {TxState::ProviderLink,    kFileIconLink,     false,   false, kFileButtonNone,   0,     0,     0,     false, -1},
};
const FileStateLook kUnknownLook = {TxState::None, kFileIconUnchanged, false, false, kFileButtonNone, 0, 0, 0, false, 0};
// clang-format on

}  // namespace

const FileStateLook& LookOfFileState(int state) {
    for (const FileStateLook& look : kLooks)
        if (look.state == state) return look;
    return kUnknownLook;
}

int NormaliseFileState(int state, int errorCode, bool providerFile, bool canControlTransfer, bool presentLocally) {
    if (state == TxState::Sent && errorCode != 0) state = TxState::SendFailed;
    if (providerFile && state != TxState::SendFailed) state = TxState::ProviderLink;
    if (state == TxState::ReceivePaused && !canControlTransfer) state = TxState::NotDownloaded;
    if (state == TxState::Received && !presentLocally) state = TxState::NotDownloaded;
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
