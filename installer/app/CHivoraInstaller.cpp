#include "CHivoraInstaller.h"

CHivoraInstaller::CHivoraInstaller(const wchar_t* commandLine) : m_manager(new CInstallerManager(commandLine)) {}

CHivoraInstaller::~CHivoraInstaller() = default;

// Seam: no window yet.
bool CHivoraInstaller::Init() { return false; }

void CHivoraInstaller::DestroyMainWindow() {}
