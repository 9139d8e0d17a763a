// Shell requests of dialogs and views, run after the current message when
// they ask for it.
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "ptui/CHVPTUI.h"
#include "ptui/TextLinkOpener.h"
#include "shell/ExternalOpener.h"
#include "utils/WebAddress.h"

void CHVPTUI::ShellExecuteDeferred(ShellExecuteRecord record) {
    if (record.defer) {
        record.defer = 0;
        PostMethodInvoke(GetMethodInvokeWnd(),
                         NewMethodInvoke<ShellExecuteRecord>(this, &CHVPTUI::ShellExecuteDeferred, record));
        return;
    }
    // The file comes from dialog texts and links: it is opened only the way
    // the module opens anything from outside.
    const Cmm::CStringT<wchar_t>& file = record.file;
    if (IsHttpAddress(file) || file.Left(7).CompareNoCase(L"mailto:") == 0) OpenExternalAddress(file);
    else OpenLocalPath(file);
}

void OpenTextLinkDeferred(const Cmm::CStringT<wchar_t>& target) {
    if (target.IsEmpty() || !IsHttpAddress(target)) return;
    CHVPTUI* ui = GetHVPTUI();
    if (!ui) return;
    ShellExecuteRecord record;
    record.verb = L"open";
    record.file = target;
    record.defer = 1;
    ui->ShellExecuteDeferred(record);
}
