# The one provider that also exists as a DLL. The companion libraries are not ported, so it is linked against
# import libraries made from their declarations.

function(quarn_import_library name)
    file(GLOB headers CONFIGURE_DEPENDS cmpi/include/${name}/*.h)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
    set(definition "LIBRARY ${name}.dll\nEXPORTS\n")
    foreach(header IN LISTS headers)
        file(STRINGS ${header} declarations REGEX "^QUARN_(API|RECORD)")
        foreach(line IN LISTS declarations)
            if(line MATCHES "^QUARN_RECORD\\([^,]+, *([^,]+), *([^)]+)\\)")
                string(APPEND definition "    ${CMAKE_MATCH_1}\n    ${CMAKE_MATCH_2}\n")
            elseif(line MATCHES "^QUARN_API [^(]*[ *]([A-Za-z0-9_]+)\\(")
                string(APPEND definition "    ${CMAKE_MATCH_1}\n")
            endif()
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${name}.def CONTENT "${definition}")

    set(library ${PROJECT_BINARY_DIR}/lib${name}.dll.a)
    add_custom_command(OUTPUT ${library} DEPENDS ${PROJECT_BINARY_DIR}/${name}.def
                       COMMAND ${CMAKE_DLLTOOL} --input-def ${name}.def --output-lib ${library})
    add_custom_target(${name}_imports DEPENDS ${library})
    add_library(${name} INTERFACE)
    add_dependencies(${name} ${name}_imports)
    target_link_libraries(${name} INTERFACE ${library})
endfunction()

quarn_import_library(cmpikit)
quarn_import_library(wbemquarni)

set(CMAKE_SHARED_MODULE_PREFIX "")
add_link_options(-static) # The compiler's own run-time libraries, which a Windows machine does not have.

add_subdirectory(cmpi/support)
add_subdirectory(cmpi/providers/protocolcontrollerforunit)

enable_testing()
add_test(NAME WindowsDll COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/check-dll ${CMAKE_OBJDUMP}
                                 $<TARGET_FILE:QUARN_ProtocolControllerForUnit>)
