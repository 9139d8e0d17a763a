#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "UIlib.h"

// The pictures the resource module's layouts name, and the legacy emoji.

namespace {

using tktest::ResourceModuleScope;

// Every layout of the module: number and text.
std::map<int, std::string> Layouts(HMODULE module) {
    std::map<int, std::string> out;
    ::EnumResourceNamesW(
        module, L"XML",
        [](HMODULE m, LPCWSTR type, LPWSTR name, LONG_PTR param) -> BOOL {
            if (!IS_INTRESOURCE(name)) return TRUE;
            HRSRC found = ::FindResourceW(m, name, type);
            const char* text = found ? static_cast<const char*>(::LockResource(::LoadResource(m, found))) : nullptr;
            if (text)
                (*reinterpret_cast<std::map<int, std::string>*>(param))[static_cast<int>(
                    reinterpret_cast<UINT_PTR>(name))] = std::string(text, ::SizeofResource(m, found));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&out));
    return out;
}

// The picture names of a layout: "res='name'" in an image attribute and an
// attribute that is a bare file name; options after "?" or "|" dropped.
std::set<std::wstring> PictureNames(const std::string& layout) {
    std::set<std::wstring> names;
    static const std::regex quoted("res='([^']+)'");
    static const std::regex bare("image=\"([A-Za-z0-9_.]+\\.(?:png|gif|svg|PNG|GIF|SVG))\"");
    for (const std::regex* pattern : {&quoted, &bare}) {
        for (std::sregex_iterator it(layout.begin(), layout.end(), *pattern), end; it != end; ++it) {
            std::string name = (*it)[1];
            name = name.substr(0, name.find_first_of("?|"));
            names.insert(std::wstring(name.begin(), name.end()));
        }
    }
    return names;
}

// How many pixels of a picture are not fully transparent.
int InkedPixels(const DuiLib::TImageInfo& image) {
    int inked = 0;
    for (int i = 0; i < image.nX * image.nY; ++i) inked += image.pBits[i * 4 + 3] != 0;
    return inked;
}

// A picture named by a layout that the module lacks or cannot draw leaves a
// button or a logo blank (or showing the placeholder text it replaced).
TEST(LayoutImages, EveryPictureALayoutNamesLoadsAndDraws) {
    ResourceModuleScope resources;
    ASSERT_NE(resources.Module(), nullptr);
    const std::map<int, std::string> layouts = Layouts(resources.Module());
    ASSERT_GT(layouts.size(), 50u);
    std::map<std::wstring, int> namedBy;
    for (const auto& [number, text] : layouts)
        for (const std::wstring& name : PictureNames(text)) namedBy.emplace(name, number);
    ASSERT_GT(namedBy.size(), 40u);
    for (const auto& [name, layout] : namedBy) {
        DuiLib::TImageInfo* image = DuiLib::CRenderEngine::LoadImage(name.c_str(), L"QPIMGRES");
        EXPECT_NE(image, nullptr) << "layout " << layout << " names a picture the module lacks: "
                                  << std::string(name.begin(), name.end());
        if (!image) continue;
        EXPECT_GT(InkedPixels(*image), 0) << std::string(name.begin(), name.end()) << " draws nothing";
        DuiLib::CRenderEngine::FreeImage(image);
    }
}

// The legacy emoji (":smile:" and its 19 fellows) are pictures of the colour
// emoji font's faces and objects, shaded in many colours, not one flat disc;
// 24 pixels square, as a compose box shows them at their own size beside
// the Unicode emoji (at most 24).
TEST(LayoutImages, LegacyEmojiAreColourPicturesFromTheEmojiFont) {
    ResourceModuleScope resources;
    ASSERT_NE(resources.Module(), nullptr);
    for (int i = 0; i < 20; ++i) {
        const std::wstring name = L"qm_emoji_" + std::to_wstring(i) + L".png";
        DuiLib::TImageInfo* image = DuiLib::CRenderEngine::LoadImage(name.c_str(), L"QPIMGRES");
        ASSERT_NE(image, nullptr) << i;
        EXPECT_EQ(image->nX, 24) << i;
        EXPECT_EQ(image->nY, 24) << i;
        std::set<DWORD> colours;
        const auto* px = reinterpret_cast<const DWORD*>(image->pBits);
        for (int p = 0; p < image->nX * image->nY; ++p)
            if ((px[p] >> 24) == 0xFF) colours.insert(px[p] & 0xFFFFFF);
        EXPECT_GT(colours.size(), 24u) << i << ": a flat placeholder, not a drawn emoji";
        DuiLib::CRenderEngine::FreeImage(image);
    }
}

}  // namespace
