# How a deliverable is declared. Its directory holds its sources and a CMakeLists.txt of one line:
#
#   quarn_provider(QUARN_Node INSTANCE INDICATION)
#   quarn_library(nodecore QUARN_Node)
#
# The same declarations give the lists from which the providers are registered.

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

# quarn_provider(CLASS KIND... [NAMESPACES product|interop...] [UNREGISTERED])
# KIND is INSTANCE, ASSOCIATION, METHOD or INDICATION. UNREGISTERED builds a provider without offering it.
function(quarn_provider class)
    cmake_parse_arguments(PARSE_ARGV 1 arg UNREGISTERED "" NAMESPACES)
    quarn_sources(sources)
    quarn_plugin(${class} ${sources})
    if(arg_UNREGISTERED)
        return()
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

function(quarn_write_list property file header)
    get_property(rows GLOBAL PROPERTY ${property})
    list(SORT rows)
    list(JOIN rows "\n" text)
    file(CONFIGURE OUTPUT ${QUARN_DATA_DIRECTORY}/${file} CONTENT "# ${header}\n${text}\n")
endfunction()

function(quarn_write_registration)
    quarn_write_list(QUARN_PROVIDERS providers.tsv "class\tkinds\tnamespaces")
    quarn_write_list(QUARN_LIBRARIES libraries.tsv "class\tlibrary\tnamespace")
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/schema ${QUARN_DATA_DIRECTORY}/schema SYMBOLIC)

    get_property(plugins GLOBAL PROPERTY QUARN_PLUGINS)
    add_custom_target(plugins DEPENDS ${plugins})
endfunction()
