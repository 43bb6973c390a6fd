# cmake -DNM=... -DLIBRARY=FILE -DSYMBOLS=A,B,... -DREMEDY=TEXT -P RequireExports.cmake
# Run after linking a library: see quarn_require_exports in Deliverables.cmake.
execute_process(COMMAND ${NM} --dynamic --defined-only ${LIBRARY} OUTPUT_VARIABLE exported
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "," ";" symbols "${SYMBOLS}")
foreach(symbol IN LISTS symbols)
    if(NOT exported MATCHES " ${symbol}\n")
        list(APPEND missing ${symbol})
    endif()
endforeach()
if(missing)
    file(REMOVE ${LIBRARY})
    cmake_path(GET LIBRARY FILENAME file)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "${file} does not export ${missing}. ${REMEDY}")
endif()
