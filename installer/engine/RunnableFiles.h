#pragma once
#include <string>

// Which files a package may bring only with the publisher's signature.

// `name` (a file name or a path; its last part counts) names a type that the
// system or a user can run: programs and libraries, scripts, shortcuts and
// links, HTML applications and help, installers, registry and setup files,
// every type the system's PATHEXT lists, and a folder's "desktop.ini"
// (which may name a shell extension). The name is read as Windows
// reads it: trailing dots and blanks dropped, a stream suffix ("::$DATA")
// ignored.
bool IsRunnableFileName(const std::wstring& name);

// `source`, to be installed under the name `installedAs`, may be installed:
// a program image (whatever its name; `program` 1 yes, 0 no, -1 look at the
// file) and a file of a runnable type must carry the installer's publisher
// signature. Before Windows Vista no file is checked.
bool MayInstallFile(const std::wstring& source, const std::wstring& installedAs, int program);
