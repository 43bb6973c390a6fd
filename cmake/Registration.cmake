# Writes what registers the providers, from their declarations: the lists that platform/broker reads, and the
# files for OpenPegasus and sfcb.

function(quarn_write file text)
    file(CONFIGURE OUTPUT ${QUARN_DATA_DIRECTORY}/${file} CONTENT "${text}" @ONLY)
endfunction()

function(quarn_write_list property file header)
    get_property(rows GLOBAL PROPERTY ${property})
    list(SORT rows)
    list(JOIN rows "\n" text)
    quarn_write(${file} "# ${header}\n${text}\n")
endfunction()

# The next two append to the text in the caller's variable of their name.

function(quarn_pegasus_capabilities provider class types namespaces)
    list(JOIN namespaces "\", \"" namespaces)
    list(JOIN types ", " types)
    set(pegasus "${pegasus}
instance of PG_ProviderCapabilities
{
    ProviderModuleName = \"${provider}\";
    ProviderName = \"${provider}\";
    CapabilityID = \"${class}\";
    ClassName = \"${class}\";
    Namespaces = {\"${namespaces}\"};
    ProviderType = {${types}};
};
" PARENT_SCOPE)
endfunction()

function(quarn_pegasus_entry class kinds namespaces)
    string(APPEND pegasus "
instance of PG_ProviderModule
{
    Name = \"${class}\";
    Location = \"${class}\";
    Vendor = \"Morvex Inc.\";
    Version = \"${PROJECT_VERSION}\";
    InterfaceType = \"CMPI\";
    InterfaceVersion = \"2.0.0\";
    ModuleGroupName = \"QUARN\";
};

instance of PG_Provider
{
    ProviderModuleName = \"${class}\";
    Name = \"${class}\";
};
")
    set(types ${kinds})
    list(TRANSFORM types REPLACE instance 2)
    list(TRANSFORM types REPLACE association 3)
    list(TRANSFORM types REPLACE indication 4)
    list(TRANSFORM types REPLACE method 5)
    list(SORT types)
    quarn_pegasus_capabilities(${class} ${class} "${types}" "${namespaces}")

    # This server looks for a subscription's providers under the indication class, not the watched one.
    if(indication IN_LIST kinds)
        foreach(lifecycle CIM_InstCreation CIM_InstDeletion CIM_InstModification)
            quarn_pegasus_capabilities(${class} ${lifecycle} 4 "${namespaces}")
        endforeach()
    endif()
    set(pegasus "${pegasus}" PARENT_SCOPE)
endfunction()

function(quarn_sfcb_entry class kinds namespaces)
    list(JOIN namespaces " " namespaces)
    get_target_property(resident ${class} QUARN_RESIDENT)
    set(registered ${class})
    # This server too looks for a subscription's providers under the indication class of its filter, and
    # takes one entry for each class.
    if(indication IN_LIST kinds)
        list(APPEND registered CIM_InstCreation CIM_InstDeletion CIM_InstModification)
    endif()
    foreach(registeredClass IN LISTS registered)
        set(types ${kinds})
        if(NOT registeredClass STREQUAL class)
            set(types indication)
        endif()
        list(JOIN types " " types)
        string(APPEND sfcb "
[${registeredClass}]
   provider: ${class}
   location: ${class}
   type: ${types}
   namespace: ${namespaces}
   group: QUARN
")
        if(resident)
            string(APPEND sfcb "   unload: never\n")
        endif()
    endforeach()
    set(sfcb "${sfcb}" PARENT_SCOPE)
endfunction()

# sfcbstage copies only the file that it is given, so that file must hold what it includes.
function(quarn_write_flat_mof namespace)
    set(index ${PROJECT_SOURCE_DIR}/schema/${namespace}.mof)
    file(STRINGS ${index} files REGEX "^#pragma include")
    list(TRANSFORM files REPLACE ".*\"(.*)\".*" "${PROJECT_SOURCE_DIR}/schema/\\1")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${index} ${files})
    foreach(file IN LISTS files)
        file(READ ${file} classes)
        string(APPEND text "${classes}\n")
    endforeach()
    quarn_write(sfcb/quarn-${namespace}.mof "${text}")
endfunction()

function(quarn_write_registration)
    quarn_write_list(QUARN_PROVIDERS providers.tsv "class\tkinds\tnamespaces")
    quarn_write_list(QUARN_LIBRARIES libraries.tsv "class\tlibrary\tnamespace")
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/schema ${QUARN_DATA_DIRECTORY}/schema SYMBOLIC)

    set(pegasus "// Registers the QUARN providers with OpenPegasus. Compile it into root/PG_InterOp.\n")
    set(sfcb "# Registers the QUARN providers with sfcb.\n")
    get_property(rows GLOBAL PROPERTY QUARN_PROVIDERS)
    list(SORT rows)
    foreach(row IN LISTS rows)
        string(REGEX MATCH "^(.+)\t(.+)\t(.+)$" row "${row}")
        set(class ${CMAKE_MATCH_1})
        string(REPLACE "," ";" kinds ${CMAKE_MATCH_2})
        string(REPLACE "," ";" roles ${CMAKE_MATCH_3})
        set(namespaces "")
        foreach(role IN LISTS roles)
            string(TOUPPER ${role} role)
            list(APPEND namespaces ${QUARN_${role}_NAMESPACE})
        endforeach()
        quarn_pegasus_entry(${class} "${kinds}" "${namespaces}")
        quarn_sfcb_entry(${class} "${kinds}" "${namespaces}")
    endforeach()
    quarn_write(pegasus/quarn-providers.mof "${pegasus}")
    quarn_write(sfcb/quarn.reg "${sfcb}")
    quarn_write_flat_mof(product)
    quarn_write_flat_mof(interop)

    # The sample settings must name the namespaces that the providers are registered in.
    configure_file(examples/smis.toml.in ${QUARN_DATA_DIRECTORY}/smis.toml @ONLY)
endfunction()
