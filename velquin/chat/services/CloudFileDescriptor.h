#pragma once

#include "Cmm/CmmString.h"

// The small file that stands for a cloud-storage file in a send: written
// under "3rd_File\<new GUID>\" in the user's folder (named by `myJid`) of the
// per-user data folder, as UTF-8 with a byte-order mark. The file is named
// after the outside `fileName` reduced to one safe component; a name that
// is then empty, only dots and blanks, or a device name ("CON", "NUL.txt")
// becomes the GUID followed by the name's extension. Nothing is written
// outside the GUID's folder. False when no file could be written.
bool WriteCloudFileDescriptor(const Cmm::CStringT<wchar_t>& myJid, const Cmm::CStringT<wchar_t>& fileName,
                              const Cmm::CStringT<wchar_t>& content, Cmm::CStringT<wchar_t>& path);

// Whether a file name (one path component) could name a device or
// normalise to nothing or a parent folder.
bool IsUnsafeFileComponent(const Cmm::CStringT<wchar_t>& name);
