# Windows RPC interfaces: .idl files compiled by widl into interpreted (-Oif)
# stubs, which need no compiler SEH support.
#
# vq_add_idl(<target> <file.idl> [CLIENT] [SERVER] [PRIVATE] [SERVER_PREFIX p]
#            [DEFINES d...] [CLIENT_PRELUDE header])
# Adds the header and the client and/or server stub of <file.idl> to
# <target> and puts the generated header's folder on its include path.
# Server routines are named <p><procedure> so one program can hold the
# client of an interface and a server of another without clashes.
# DEFINES are passed to widl's preprocessor; CLIENT_PRELUDE is a header
# compiled ahead of the client stub. PRIVATE keeps the generated header's
# folder to <target> (its header may differ from another target's).
find_program(VQ_WIDL NAMES x86_64-w64-mingw32-widl widl REQUIRED)

function(vq_add_idl target idl)
    cmake_parse_arguments(A "CLIENT;SERVER;PRIVATE" "SERVER_PREFIX;CLIENT_PRELUDE" "DEFINES" ${ARGN})
    get_filename_component(idl_abs ${idl} ABSOLUTE)
    get_filename_component(base ${idl} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/idl/${target})
    file(MAKE_DIRECTORY ${out})
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(arch --win64)
    else()
        set(arch --win32)
    endif()
    set(flags -Oif ${arch} -h -H ${out}/${base}.h)
    set(outputs ${out}/${base}.h)
    if(A_CLIENT)
        list(APPEND flags -c)
        list(APPEND outputs ${out}/${base}_c.c)
    endif()
    if(A_SERVER)
        list(APPEND flags -s)
        list(APPEND outputs ${out}/${base}_s.c)
    endif()
    if(A_SERVER_PREFIX)
        list(APPEND flags --prefix-server=${A_SERVER_PREFIX})
    endif()
    foreach(def ${A_DEFINES})
        list(APPEND flags -D${def})
    endforeach()
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${VQ_WIDL} ${flags} ${idl_abs}
        DEPENDS ${idl_abs}
        WORKING_DIRECTORY ${out}
        COMMENT "widl ${base}.idl for ${target}"
        VERBATIM)
    list(REMOVE_ITEM outputs ${out}/${base}.h)
    target_sources(${target} PRIVATE ${outputs} ${out}/${base}.h)
    if(A_PRIVATE)
        target_include_directories(${target} PRIVATE ${out})
    else()
        target_include_directories(${target} PUBLIC ${out})
    endif()
    set_source_files_properties(${outputs} PROPERTIES
        COMPILE_OPTIONS "-Wno-unused-variable;-Wno-unused-function;-Wno-unused-but-set-variable")
    if(A_CLIENT AND A_CLIENT_PRELUDE)
        get_filename_component(prelude ${A_CLIENT_PRELUDE} ABSOLUTE)
        set_property(SOURCE ${out}/${base}_c.c APPEND PROPERTY COMPILE_OPTIONS "-include;${prelude}")
        set_property(SOURCE ${out}/${base}_c.c APPEND PROPERTY OBJECT_DEPENDS ${prelude})
    endif()
    target_link_libraries(${target} PUBLIC rpcrt4)
endfunction()
