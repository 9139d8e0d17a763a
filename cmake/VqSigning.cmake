# Authenticode signing of built programs and DLLs with test certificates.
# The certificates are made once per build folder (scripts/make-test-certs.sh)
# under <build>/certs; "product" is issued to VQ_PUBLISHER_NAME exactly.

find_program(VQ_OSSLSIGNCODE osslsigncode)
set(VQ_CERT_DIR "${CMAKE_BINARY_DIR}/certs")

if(VQ_OSSLSIGNCODE)
    execute_process(
        COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/make-test-certs.sh" "${VQ_CERT_DIR}" "${VQ_PUBLISHER_NAME}"
        RESULT_VARIABLE _vq_cert_rc)
    if(NOT _vq_cert_rc EQUAL 0)
        message(FATAL_ERROR "scripts/make-test-certs.sh failed (${_vq_cert_rc})")
    endif()
else()
    message(WARNING "osslsigncode not found: built files stay unsigned (run scripts/setup-packages.sh)")
endif()

# vq_sign(<target> [PUBLISHER product|other|lookalike])
# Signs the linked .exe/.dll after every link; default publisher "product".
function(vq_sign target)
    cmake_parse_arguments(A "" "PUBLISHER" "" ${ARGN})
    if(NOT A_PUBLISHER)
        set(A_PUBLISHER product)
    endif()
    if(NOT A_PUBLISHER MATCHES "^(product|other|lookalike)$")
        message(FATAL_ERROR "vq_sign(${target}): unknown PUBLISHER ${A_PUBLISHER}")
    endif()
    if(NOT VQ_OSSLSIGNCODE)
        return()
    endif()
    set(f "$<TARGET_FILE:${target}>")
    # osslsigncode will not overwrite its output: a leftover from an
    # interrupted signing would otherwise fail every later link.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E rm -f "${f}.signed"
        COMMAND "${VQ_OSSLSIGNCODE}" sign -h sha256
            -certs "${VQ_CERT_DIR}/${A_PUBLISHER}-chain.pem"
            -key "${VQ_CERT_DIR}/${A_PUBLISHER}.key"
            -n "${target}" -in "${f}" -out "${f}.signed"
        COMMAND ${CMAKE_COMMAND} -E rename "${f}.signed" "${f}"
        VERBATIM)
endfunction()
