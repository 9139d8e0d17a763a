# Run by the build (cmake -P) whenever a source of the capture host's layers
# changes: a layer includes nothing from the layers above it or beside it,
# also not when the include is written from the dravosk root or with "../".
# ROOT is the dravosk folder; STAMP is touched when every layer keeps to it.
function(check_layer folder forbidden)
    file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${file} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([./]*|dravosk/)(${forbidden})/")
        if(hits)
            message(FATAL_ERROR "${file} includes a layer it must not use: ${hits}")
        endif()
    endforeach()
endfunction()

check_layer(support "host|capture|share|control")
check_layer(capture "host|share|control")
check_layer(share "host|capture|control")
check_layer(control "host|capture|share")
file(TOUCH ${STAMP})
