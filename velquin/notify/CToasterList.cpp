#include "notify/CToasterList.h"

CToasterList& GetToasterList() {
    static CToasterList list;
    return list;
}
