# How a deliverable is declared. Its directory holds its sources and a CMakeLists.txt of one line:
#
#   quarn_provider(QUARN_Node INSTANCE INDICATION)
#   quarn_library(nodecore QUARN_Node)
#
# The same declarations register the providers: see Registration.cmake.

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

# quarn_provider(CLASS KIND... [NAMESPACES product|interop...] [RESIDENT])
# KIND is INSTANCE, ASSOCIATION, METHOD or INDICATION.
# RESIDENT asks the server never to unload it, because it starts work that must last. Indications imply that.
function(quarn_provider class)
    cmake_parse_arguments(PARSE_ARGV 1 arg RESIDENT "" NAMESPACES)
    quarn_sources(sources)
    quarn_plugin(${class} ${sources})
    if(arg_RESIDENT OR INDICATION IN_LIST arg_UNPARSED_ARGUMENTS)
        set_target_properties(${class} PROPERTIES QUARN_RESIDENT ON)
    endif()
    if(NOT arg_NAMESPACES)
        set(arg_NAMESPACES product)
    endif()
    list(JOIN arg_UNPARSED_ARGUMENTS "," kinds)
    string(TOLOWER "${kinds}" kinds)
    list(JOIN arg_NAMESPACES "," namespaces)
    set_property(GLOBAL APPEND PROPERTY QUARN_PROVIDERS "${class}\t${kinds}\t${namespaces}")
endfunction()

# quarn_library(NAME CLASS [NAMESPACE product|interop] [SOURCES FILE...])
# The implementation library libNAME.so, which serves CLASS. Without SOURCES it is made of the whole directory.
function(quarn_library name class)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" NAMESPACE SOURCES)
    if(NOT arg_SOURCES)
        quarn_sources(arg_SOURCES)
    endif()
    if(NOT arg_NAMESPACE)
        set(arg_NAMESPACE product)
    endif()
    quarn_plugin(${name} ${arg_SOURCES})
    set_property(GLOBAL APPEND PROPERTY QUARN_LIBRARIES "${class}\tlib${name}.so\t${arg_NAMESPACE}")
endfunction()
