# Imported targets for the dependencies built by scripts/deps.sh.
function(vq_import_static name file)
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES
        IMPORTED_LOCATION "${VQ_DEPS_DIR}/lib/${file}"
        INTERFACE_INCLUDE_DIRECTORIES "${VQ_DEPS_DIR}/include")
endfunction()

vq_import_static(vq::jsoncpp libjsoncpp.a)
vq_import_static(vq::tinyxml libtinyxml.a)
set_property(TARGET vq::tinyxml PROPERTY INTERFACE_COMPILE_DEFINITIONS TIXML_USE_STL)
vq_import_static(vq::minizip libminizip.a)
vq_import_static(vq::lzmasdk liblzmasdk.a)
set_property(TARGET vq::lzmasdk PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${VQ_DEPS_DIR}/include/lzma")

add_library(vq::zlib INTERFACE IMPORTED GLOBAL)
set_property(TARGET vq::zlib PROPERTY INTERFACE_LINK_LIBRARIES z)
set_property(TARGET vq::minizip PROPERTY INTERFACE_LINK_LIBRARIES vq::zlib)

vq_import_static(vq::gtest libgtest.a)
vq_import_static(vq::gmock libgmock.a)
set_property(TARGET vq::gmock PROPERTY INTERFACE_LINK_LIBRARIES vq::gtest)
vq_import_static(vq::gtest_main libgtest_main.a)
set_property(TARGET vq::gtest_main PROPERTY INTERFACE_LINK_LIBRARIES vq::gmock)
