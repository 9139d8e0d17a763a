# vq_compile_shaders(TARGET SOURCE HEADER)
# Compiles an HLSL file at build time with the system's shader compiler,
# run under Wine through a small tool of ours, into a header of bytecode
# arrays that TARGET includes by its file name.
function(vq_compile_shaders target source header)
    if(NOT TARGET vq_shader_compiler)
        add_executable(vq_shader_compiler ${PROJECT_SOURCE_DIR}/dravosk/capture/shaders/ShaderCompiler.cpp)
        target_link_options(vq_shader_compiler PRIVATE -municode)
    endif()
    get_filename_component(dir ${header} DIRECTORY)
    add_custom_command(OUTPUT ${header}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:vq_shader_compiler> ${source} ${header}
        DEPENDS vq_shader_compiler ${source}
        COMMENT "Compiling shaders ${source}"
        VERBATIM)
    target_sources(${target} PRIVATE ${header})
    target_include_directories(${target} PRIVATE ${dir})
endfunction()
