// Build tool: compiles the duplication shaders with the system's shader
// compiler and writes their bytecode as a C++ header.
//   ShaderCompiler SOURCE.hlsl OUTPUT.h
#include <windows.h>
#include <d3dcompiler.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
typedef HRESULT(WINAPI* CompileFn)(const void*, SIZE_T, const char*, const D3D_SHADER_MACRO*, ID3DInclude*, const char*,
                                   const char*, UINT, UINT, ID3DBlob**, ID3DBlob**);

struct Entry {
    const char* function;
    const char* profile;
    const char* name;
};

bool ReadFile(const wchar_t* path, std::string* text) {
    FILE* f = _wfopen(path, L"rb");
    if (!f) return false;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), f)) > 0) text->append(chunk, n);
    fclose(f);
    return true;
}

bool Compile(CompileFn compile, const std::string& source, const Entry& e, std::string* out) {
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    HRESULT hr = compile(source.data(), source.size(), "Duplication.hlsl", nullptr, nullptr, e.function, e.profile,
                         D3DCOMPILE_OPTIMIZATION_LEVEL3, 0, &code, &errors);
    if (errors) {
        fprintf(stderr, "%.*s\n", static_cast<int>(errors->GetBufferSize()),
                static_cast<const char*>(errors->GetBufferPointer()));
        errors->Release();
    }
    if (FAILED(hr) || !code) {
        fprintf(stderr, "compiling %s (%s) failed: 0x%08lx\n", e.function, e.profile, static_cast<unsigned long>(hr));
        return false;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(code->GetBufferPointer());
    char line[32];
    *out += "const unsigned char ";
    *out += e.name;
    *out += "[] = {";
    for (SIZE_T i = 0; i < code->GetBufferSize(); ++i) {
        snprintf(line, sizeof(line), "%s0x%02x,", i % 16 ? " " : "\n    ", bytes[i]);
        *out += line;
    }
    *out += "\n};\n";
    code->Release();
    return true;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: ShaderCompiler SOURCE.hlsl OUTPUT.h\n");
        return 2;
    }
    std::string source;
    if (!ReadFile(argv[1], &source)) {
        fprintf(stderr, "cannot read %ls\n", argv[1]);
        return 1;
    }
    HMODULE library = LoadLibraryW(L"d3dcompiler_47.dll");
    CompileFn compile = library ? reinterpret_cast<CompileFn>(GetProcAddress(library, "D3DCompile")) : nullptr;
    if (!compile) {
        fprintf(stderr, "d3dcompiler_47.dll with D3DCompile is missing\n");
        return 1;
    }
    // Shader model 4 at level 9_1, so the copy also draws on the weakest devices.
    const Entry entries[] = {{"VS", "vs_4_0_level_9_1", "kDuplicationVertexShader"},
                             {"PS", "ps_4_0_level_9_1", "kDuplicationPixelShader"}};
    std::string header = "// Generated at build time from Duplication.hlsl; do not edit.\n#pragma once\n\n";
    for (const Entry& e : entries)
        if (!Compile(compile, source, e, &header)) return 1;
    FILE* f = _wfopen(argv[2], L"wb");
    if (!f || fwrite(header.data(), 1, header.size(), f) != header.size()) {
        fprintf(stderr, "cannot write %ls\n", argv[2]);
        if (f) fclose(f);
        return 1;
    }
    fclose(f);
    return 0;
}
