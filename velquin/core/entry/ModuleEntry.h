#pragma once

// The exports the host program calls, plain C functions found by name.
extern "C" {

// Starts the module and returns the module client (its message-queue client
// face), or null when the module cannot start.
void* InitModule();

// Deletes the module client (null is allowed) and shuts the module down.
// Always returns -1.
int TermModule(void* client);

// Applies the registered skin overrides for `key` below `root`; a null root
// or paint manager does nothing.
void PsoInitModuleEx(void* root, unsigned int key, void* paintManager);
}
