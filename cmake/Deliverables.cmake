# How a deliverable is declared. Its directory holds its sources and a CMakeLists.txt of one line:
#
#   quarn_provider(QUARN_Node INSTANCE INDICATION)
#   quarn_library(nodecore QUARN_Node)
#
# The same declarations register the providers (see Registration.cmake) and make their factories.

# Adds every directory below `parent` that has a CMakeLists.txt.
function(quarn_add_subdirectories parent)
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH directory)
        add_subdirectory(${directory})
    endforeach()
endfunction()

# The sources of the current directory.
function(quarn_sources variable)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

function(quarn_export_c_names_only target)
    if(WIN32) # A DLL exports only what is marked.
        return()
    endif()
    target_link_options(${target} PRIVATE LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map
                        LINKER:--no-undefined)
endfunction()

# A library that is opened at run time.
function(quarn_plugin target)
    add_library(${target} MODULE ${ARGN})
    target_link_libraries(${target} PRIVATE quarn_support cmpikit wbemquarni)
    quarn_export_c_names_only(${target})
    set_property(GLOBAL APPEND PROPERTY QUARN_PLUGINS ${target})
endfunction()

# quarn_provider(CLASS KIND... [NAMESPACES product|interop...] [RESIDENT] [CONFORMING ELEMENT])
# KIND is INSTANCE, ASSOCIATION, METHOD or INDICATION; every provider has INSTANCE. The kinds are stated only
# here: they register the provider, they make its factories (factories.cpp in its build directory), and the
# compiler checks them against the provider's source (QUARN_INSTANCE_MI and the others, each 0 or 1).
# RESIDENT asks the server never to unload it, because it starts work that must last. Indications imply that.
# CHANGES names the kinds of change that an INDICATION provider reports, of CREATION, DELETION and MODIFICATION
# (all three unless it is given); the compiler checks them against the provider's front-end.
# CONFORMING names the class whose every instance conforms to every registered profile, for the provider that
# relates them; the compiler checks it against that provider's source (QUARN_CONFORMING_ELEMENT).
function(quarn_provider class)
    cmake_parse_arguments(PARSE_ARGV 1 arg RESIDENT CONFORMING "NAMESPACES;CHANGES")
    if(arg_CONFORMING)
        set_property(GLOBAL PROPERTY QUARN_CONFORMING_ELEMENT ${arg_CONFORMING})
    endif()
    quarn_sources(sources)
    quarn_plugin(${class} ${sources})
    if(NOT INSTANCE IN_LIST arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "quarn_provider(${class} ...) needs INSTANCE: every provider has an instance MI")
    endif()
    file(RELATIVE_PATH line ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
    set(factories "// Made by quarn_provider from ${line}.\n#include \"support/factories.h\"\n")
    foreach(kind Instance Association Method Indication)
        string(TOUPPER ${kind} name)
        set(present 0)
        if(${name} IN_LIST arg_UNPARSED_ARGUMENTS)
            set(present 1)
            string(APPEND factories "QUARN_FACTORY(${class}, ${kind})\n")
            list(REMOVE_ITEM arg_UNPARSED_ARGUMENTS ${name})
            list(APPEND kinds ${name})
        endif()
        target_compile_definitions(${class} PRIVATE QUARN_${name}_MI=${present})
    endforeach()
    if(arg_CONFORMING)
        target_compile_definitions(${class} PRIVATE QUARN_CONFORMING_ELEMENT="${arg_CONFORMING}")
    endif()
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "quarn_provider(${class} ...): ${arg_UNPARSED_ARGUMENTS} is not a kind. "
                            "The kinds are INSTANCE, ASSOCIATION, METHOD and INDICATION.")
    endif()
    file(CONFIGURE OUTPUT factories.cpp CONTENT "${factories}")
    target_sources(${class} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/factories.cpp)

    if(arg_RESIDENT OR INDICATION IN_LIST kinds)
        set_target_properties(${class} PROPERTIES QUARN_RESIDENT ON)
    endif()
    if(arg_CHANGES AND NOT INDICATION IN_LIST kinds)
        message(FATAL_ERROR "quarn_provider(${class} ...): CHANGES needs INDICATION")
    endif()
    if(NOT arg_CHANGES)
        set(arg_CHANGES CREATION DELETION MODIFICATION)
    endif()
    set(mask 0)
    set(everyChange CREATION DELETION MODIFICATION)
    foreach(change IN LISTS arg_CHANGES)
        list(FIND everyChange ${change} bit)
        if(bit LESS 0)
            message(FATAL_ERROR "quarn_provider(${class} ...): ${change} is no change. "
                                "The changes are CREATION, DELETION and MODIFICATION.")
        endif()
        math(EXPR mask "${mask} | (1 << ${bit})")
    endforeach()
    target_compile_definitions(${class} PRIVATE QUARN_CHANGES=${mask})
    if(INDICATION IN_LIST kinds)
        set_target_properties(${class} PROPERTIES QUARN_CHANGES "${arg_CHANGES}")
        set_property(GLOBAL APPEND PROPERTY QUARN_INDICATION_CLASSES ${class})
        set_property(GLOBAL PROPERTY QUARN_LINE_OF_${class} ${line})
    endif()
    if(NOT arg_NAMESPACES)
        set(arg_NAMESPACES product)
    endif()
    list(JOIN kinds "," kinds)
    string(TOLOWER "${kinds}" kinds)
    list(JOIN arg_NAMESPACES "," namespaces)
    set_property(GLOBAL APPEND PROPERTY QUARN_PROVIDERS "${class}\t${kinds}\t${namespaces}")
endfunction()

# quarn_library(NAME CLASS [NAMESPACE product|interop] [SOURCES FILE...])
# The implementation library libNAME.so, which serves CLASS. Without SOURCES it is made of the whole directory.
# The providers are declared first (cmpi/CMakeLists.txt), so that their kinds can ask for exports here.
function(quarn_library name class)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" NAMESPACE SOURCES)
    if(NOT arg_SOURCES)
        quarn_sources(arg_SOURCES)
    endif()
    if(NOT arg_NAMESPACE)
        set(arg_NAMESPACE product)
    endif()
    get_property(providersDeclared GLOBAL PROPERTY QUARN_PROVIDERS SET)
    if(NOT providersDeclared)
        message(FATAL_ERROR "lib${name}.so is declared before the providers, whose kinds it must meet")
    endif()
    quarn_plugin(${name} ${arg_SOURCES})
    set_property(GLOBAL APPEND PROPERTY QUARN_LIBRARIES "${class}\tlib${name}.so\t${arg_NAMESPACE}")

    get_property(senders GLOBAL PROPERTY QUARN_INDICATION_CLASSES)
    if(class IN_LIST senders)
        get_property(line GLOBAL PROPERTY QUARN_LINE_OF_${class})
        list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
        list(TRANSFORM arg_SOURCES REPLACE "^${PROJECT_SOURCE_DIR}/" "")
        list(JOIN arg_SOURCES " or " sources)
        quarn_require_exports(${name} "enumIndElements,freeIndElements,newInstanceFromIndElement,compareIndElements"
            "${class} sends indications (INDICATION in ${line}), and the indication machine polls its library. "
            "Add QUARN_INDICATION_EXPORTS(library) to ${sources}, and give that Library .sameObject, and "
            ".sameState if a change of state is a modification.")
    endif()
endfunction()

# Fails the build of a library that lacks one of `symbols` (separated by commas) with `remedy` as the message,
# and removes the file so that the next build checks again.
function(quarn_require_exports target symbols)
    list(JOIN ARGN "" remedy)
    add_custom_command(TARGET ${target} POST_BUILD VERBATIM
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${target}> -DSYMBOLS=${symbols}
                "-DREMEDY=${remedy}" -P ${PROJECT_SOURCE_DIR}/cmake/RequireExports.cmake)
endfunction()
