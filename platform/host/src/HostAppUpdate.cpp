// The host's update: the download's pause state and the update events it
// raises on the module's sink, as its update service would.
#include "host/HostApp.h"
#include "sinks/HostCommands.h"
#include "sinks/IHVPTAppSink.h"

int HostApp::IsUpdateDownloadPaused() {
    Record("IsUpdateDownloadPaused");
    return m_script.updateDownloadPaused;
}

namespace {
bool RaiseUpdateCommand(HostApp& app, int32_t command, int value) {
    return app.RaiseAppEvent("OnHostCommand", [command, value](IHVPTAppSink& sink) {
        sink.OnHostCommand(command, static_cast<UINT_PTR>(value));
    });
}
}  // namespace

bool HostApp::RaiseUpdateReady(int flag) { return RaiseUpdateCommand(*this, HostCommand::UpdateFlag, flag); }
bool HostApp::RaiseNoUpdate() { return RaiseUpdateCommand(*this, HostCommand::UpdateDownloadDone, 0); }
bool HostApp::RaiseUpdateProgress(int percent) {
    return RaiseUpdateCommand(*this, HostCommand::UpdateDownloadProgress, percent);
}
bool HostApp::RaiseUpdateFailed() { return RaiseUpdateCommand(*this, HostCommand::UpdateDownloadFailed, 0); }
bool HostApp::RaiseUpdatePaused(bool paused) {
    m_script.updateDownloadPaused = paused ? 1 : 0;
    return RaiseUpdateCommand(*this, paused ? HostCommand::UpdateDownloadPaused : HostCommand::UpdateDownloadResumed, 0);
}
