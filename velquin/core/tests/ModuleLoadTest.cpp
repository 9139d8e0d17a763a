#include <gtest/gtest.h>
#include <windows.h>

#include "TestPaths.h"

namespace {

struct LoadedModule {
    HMODULE handle;
    explicit LoadedModule(const std::wstring& path) : handle(LoadLibraryW(path.c_str())) {}
    ~LoadedModule() {
        if (handle) FreeLibrary(handle);
    }
};

TEST(VelquinModule, LoadsAndResolvesItsExports) {
    LoadedModule module(vqtest::ExeDir() + L"Velquin.dll");
    ASSERT_NE(module.handle, nullptr) << "LoadLibraryW failed: " << GetLastError();
    for (const char* name : {"InitModule", "TermModule", "PsoInitModuleEx"}) {
        EXPECT_NE(GetProcAddress(module.handle, name), nullptr) << name;
    }
}

TEST(VelquinModule, TermModuleOfNullReturnsMinusOne) {
    LoadedModule module(vqtest::ExeDir() + L"Velquin.dll");
    ASSERT_NE(module.handle, nullptr);
    using TermFn = int (*)(void*);
    auto term = reinterpret_cast<TermFn>(GetProcAddress(module.handle, "TermModule"));
    ASSERT_NE(term, nullptr);
    EXPECT_EQ(term(nullptr), -1);
}

}  // namespace
