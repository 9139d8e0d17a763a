#pragma once

#include "Cmm/CmmString.h"

// Whether a file of this name may be opened straight from a file list: its
// extension (any case) is a document, picture, sound, video or source type
// the module opens with its associated program. Every other file is only
// shown in its folder.
bool IsOpenableFileExtension(const Cmm::CStringT<wchar_t>& fileName);
