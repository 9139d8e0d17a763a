#pragma once

#include <functional>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/IQumoMessenger.h"

// Takes the messenger's directory answer: every buddy id that is not empty,
// not the signed-in user's and that `take` accepts (it answers true for an id
// it newly offers) is collected, and the collected ids are handed to the
// messenger's two directory-match operations. Returns them; empty without
// messenger or directory.
std::vector<Cmm::CStringT<wchar_t>> TakeDirectoryAnswer(
    IHostMessenger* messenger, const std::function<bool(const Cmm::CStringT<wchar_t>&)>& take);
