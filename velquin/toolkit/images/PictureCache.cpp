#include "images/PictureCache.h"

#include <map>
#include <new>
#include <string>

#include "SVGParameterProcessor.h"
#include "SvgImage.h"
#include "UIlib.h"

namespace {

using Cache = std::map<std::wstring, CQPPicture*>;

Cache& ResourceCache() {
    static Cache cache;
    return cache;
}
Cache& FileCache() {
    static Cache cache;
    return cache;
}
Cache& SizedCache() {
    static Cache cache;
    return cache;
}

std::wstring Lower(const wchar_t* text) {
    std::wstring out = text ? text : L"";
    if (!out.empty()) CharLowerBuffW(&out[0], static_cast<DWORD>(out.size()));
    return out;
}

bool EndsWith(const std::wstring& text, const wchar_t* suffix) {
    const size_t n = wcslen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

void FreeCache(Cache& cache) {
    for (auto& entry : cache) delete entry.second;
    cache.clear();
}

// Loads an SVG resource into the picture; false when it is not one.
bool LoadSvg(CQPPicture& picture, HINSTANCE instance, const DuiLib::SVGParameterProcessor& parameters,
             const std::wstring& bare) {
    if (!EndsWith(bare, L".svg")) return false;
    DuiLib::NSVGimage* svg = DuiLib::CRenderEngine::SVGLoadFromResource(instance, bare.c_str(), L"QPIMGRES");
    if (!svg) return false;
    parameters.ProcessImage(svg);
    picture.SetSvg(svg, parameters.GetScale());
    return true;
}

}  // namespace

CQPPicture* GetResourcePicture(HINSTANCE instance, int frameCount, int left, int top, int right, int bottom,
                               const wchar_t* name) {
    if (!name || !*name) return nullptr;
    const std::wstring key = Lower(name);
    Cache& cache = ResourceCache();
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    const DuiLib::SVGParameterProcessor parameters(name);
    const std::wstring bare = Lower(parameters.GetName().c_str());
    auto* picture = new (std::nothrow) CQPPicture();
    if (!picture) return nullptr;
    picture->SetCorners(left, top, right, bottom);
    if (!LoadSvg(*picture, instance, parameters, bare)) {
        if (!picture->LoadFromResource(instance, bare.c_str())) {
            delete picture;
            return nullptr;
        }
        picture->SetFrameCount(frameCount);
        if (EndsWith(bare, L".gif")) picture->Normal().LoadGifFrames();
    }
    cache[key] = picture;
    return picture;
}

CQPPicture* GetFilePicture(int frameCount, int left, int top, int right, int bottom, const wchar_t* path) {
    if (!path || !*path) return nullptr;
    const std::wstring key = Lower(path);
    Cache& cache = FileCache();
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    auto* picture = new (std::nothrow) CQPPicture();
    if (!picture || !picture->LoadFromFile(path)) {
        delete picture;
        return nullptr;
    }
    picture->SetCorners(left, top, right, bottom);
    picture->SetFrameCount(frameCount);
    if (EndsWith(key, L".gif")) picture->Normal().LoadGifFrames();
    cache[key] = picture;
    return picture;
}

CQPPicture* GetSizedFilePicture(int width, int height, DuiLib::IScalable* scalable, const wchar_t* path) {
    if (!path || !*path) return nullptr;
    const std::wstring key = Lower(path);
    Cache& cache = SizedCache();
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    auto* picture = new (std::nothrow) CQPPicture();
    if (!picture || !picture->LoadFromFile(path)) {
        delete picture;
        return nullptr;
    }
    picture->ResizeTo(width, height, scalable);
    // Read from the redrawn single-frame bitmap: a GIF gives a still picture.
    picture->Normal().LoadGifFrames();
    cache[key] = picture;
    return picture;
}

CQPPicture* FindCachedPicture(const wchar_t* path, bool sized) {
    Cache& cache = sized ? SizedCache() : FileCache();
    auto found = cache.find(Lower(path));
    return found == cache.end() ? nullptr : found->second;
}

int ReloadFilePicture(bool sized, const wchar_t* path) {
    CQPPicture* picture = FindCachedPicture(path, sized);
    return picture && picture->LoadFromFile(path) ? 1 : 0;
}

void RemoveFilePicture(bool sized, const wchar_t* path) {
    Cache& cache = sized ? SizedCache() : FileCache();
    auto found = cache.find(Lower(path));
    if (found == cache.end()) return;
    delete found->second;
    cache.erase(found);
}

void FreeAllPictures() {
    FreeCache(ResourceCache());
    FreeCache(FileCache());
    FreeCache(SizedCache());
}

size_t CachedPictureCount() {
    return ResourceCache().size() + FileCache().size() + SizedCache().size();
}
