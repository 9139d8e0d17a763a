#include "ModuleEntry.h"

extern "C" {

void* InitModule() {
    return nullptr;
}

int TermModule(void*) {
    return -1;
}

void PsoInitModuleEx(void*, unsigned int, void*) {}
}
