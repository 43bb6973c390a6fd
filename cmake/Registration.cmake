# Writes what registers the providers, from their declarations: the lists that platform/broker reads, and the
# files for OpenPegasus and sfcb.

set(QUARN_VENDOR "Morvex Inc.")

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

# The indication classes of the changes that the indication provider `class` reports, as CIM_InstCreation.
function(quarn_lifecycle_classes class variable)
    get_target_property(changes ${class} QUARN_CHANGES)
    set(classes "")
    foreach(change IN LISTS changes)
        string(SUBSTRING ${change} 1 -1 rest)
        string(SUBSTRING ${change} 0 1 first)
        string(TOLOWER ${rest} rest)
        list(APPEND classes CIM_Inst${first}${rest})
    endforeach()
    set(${variable} ${classes} PARENT_SCOPE)
endfunction()

function(quarn_pegasus_entry class kinds namespaces)
    string(APPEND pegasus "
instance of PG_ProviderModule
{
    Name = \"${class}\";
    Location = \"${class}\";
    Vendor = \"${QUARN_VENDOR}\";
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
        quarn_lifecycle_classes(${class} lifecycles)
        foreach(lifecycle IN LISTS lifecycles)
            quarn_pegasus_capabilities(${class} ${lifecycle} 4 "${namespaces}")
        endforeach()
    endif()
    set(pegasus "${pegasus}" PARENT_SCOPE)
endfunction()

# The registered profiles or sub-profiles that `file` tables, each "ID;NAME;VERSION;ORGANIZATION" in the
# variable of the ID's name, and the IDs in table order in `variable`. A row made by a helper, such as
# advertised("QUARN:Array:1.4.0", "Array", "1.4.0"), is the SNIA's; a row written out names its organization.
function(quarn_read_profile_table file variable)
    set(file ${PROJECT_SOURCE_DIR}/${file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} text)
    set(space "[ \t\r\n]*")
    set(row "[({]\"([^\"]+)\",${space}(RegisteredOrganization::([A-Za-z]+),)?${space}\"([^\"]+)\",${space}\"([^\"]+)\"")
    string(REGEX MATCHALL "${row}" rows "${text}")
    foreach(match IN LISTS rows)
        string(REGEX MATCH "${row}" match "${match}")
        set(organization SNIA)
        if(CMAKE_MATCH_3 STREQUAL "Other")
            set(organization "${QUARN_VENDOR}")
        elseif(CMAKE_MATCH_3 AND NOT CMAKE_MATCH_3 STREQUAL "Snia")
            message(FATAL_ERROR "${file}: RegisteredOrganization::${CMAKE_MATCH_3} has no name for OpenPegasus")
        endif()
        list(APPEND ids "${CMAKE_MATCH_1}")
        set("${CMAKE_MATCH_1}" "${CMAKE_MATCH_1};${CMAKE_MATCH_4};${CMAKE_MATCH_5};${organization}" PARENT_SCOPE)
    endforeach()
    if(NOT ids)
        message(FATAL_ERROR "${file} holds no table of registered profiles that the registration can read")
    endif()
    set(${variable} "${ids}" PARENT_SCOPE)
endfunction()

# The IDs that the enumerators of `enum` stand for, in `text`, where the array `table` gives them in the
# enumerators' order: one variable for each enumerator.
macro(quarn_read_profile_index text enum table)
    string(REGEX MATCH "enum ${enum} {([^}]*)}" enumerators "${text}")
    string(REGEX MATCHALL "[A-Z0-9_]+" enumerators "${CMAKE_MATCH_1}")
    string(REGEX MATCH "${table}\\[[A-Z_]+\\] = {([^;]*)};" ids "${text}")
    string(REGEX MATCHALL "\"[^\"]+\"" ids "${CMAKE_MATCH_1}")
    foreach(enumerator IN LISTS enumerators)
        if(NOT ids)
            break() # The last enumerator counts the others.
        endif()
        list(POP_FRONT ids id)
        string(REPLACE "\"" "" ${enumerator} "${id}")
    endforeach()
endmacro()

# OpenPegasus's interop provider owns the profile classes of its interop namespace: it makes each registered
# profile, with the sub-profiles that the profile requires, from a PG_ProviderProfileCapabilities instance, and
# relates it to every instance of the provider's ConformingElements. Every profile and sub-profile is named as
# "Other", so that the names and versions are ours and none of the server's numbers is needed.
function(quarn_pegasus_profiles conforming)
    quarn_read_profile_table(cmpi/impl/registeredprofile/registeredprofile.cpp profiles)
    quarn_read_profile_table(platform/classes/system/registeredsubprofile.cpp subProfiles)
    set(requirements ${PROJECT_SOURCE_DIR}/cmpi/providers/subprofilerequiresprofile/requirements.h)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${requirements})
    file(READ ${requirements} text)
    quarn_read_profile_index("${text}" ProfileIndex ALL_PROFILES)
    quarn_read_profile_index("${text}" SubProfileIndex ALL_SUBPROFILES)
    string(REGEX MATCHALL "needs\\([A-Z0-9_]+, [A-Z0-9_]+\\)" pairs "${text}")

    foreach(id IN LISTS profiles)
        list(GET ${id} 1 name)
        list(GET ${id} 2 version)
        set(names "")
        set(versions "")
        set(organizations "")
        foreach(pair IN LISTS pairs)
            string(REGEX MATCH "needs\\(([A-Z0-9_]+), ([A-Z0-9_]+)\\)" pair "${pair}")
            if(NOT "${${CMAKE_MATCH_1}}" STREQUAL id)
                continue()
            endif()
            set(subProfile "${${CMAKE_MATCH_2}}")
            if(NOT subProfile IN_LIST subProfiles)
                message(FATAL_ERROR "${requirements}: ${CMAKE_MATCH_2} is no sub-profile of the table")
            endif()
            list(GET ${subProfile} 1 subName)
            list(GET ${subProfile} 2 subVersion)
            list(GET ${subProfile} 3 organization)
            list(APPEND names "\"${subName}\"")
            list(APPEND versions "\"${subVersion}\"")
            list(APPEND organizations "\"${organization}\"")
        endforeach()
        if(NOT names)
            message(FATAL_ERROR "${requirements} gives ${id} no sub-profile")
        endif()
        list(LENGTH names count)
        string(REPEAT "0, " ${count} others)
        string(REGEX REPLACE ", $" "" others "${others}")
        list(JOIN names ", " names)
        list(JOIN versions ", " versions)
        list(JOIN organizations ", " organizations)
        list(GET ${id} 3 organization)
        string(APPEND pegasus "
instance of PG_ProviderProfileCapabilities
{
    ProviderModuleName = \"${conforming}\";
    ProviderName = \"${conforming}\";
    CapabilityID = \"${id}\";
    RegisteredProfile = 0;
    OtherRegisteredProfile = \"${name}\";
    OtherProfileOrganization = \"${organization}\";
    ProfileVersion = \"${version}\";
    RegisteredSubProfiles = {${others}};
    OtherRegisteredSubProfiles = {${names}};
    OtherSubProfileOrganizations = {${organizations}};
    SubProfileVersions = {${versions}};
    ConformingElements = {\"${conforming}\"};
};
")
    endforeach()
    set(pegasus "${pegasus}" PARENT_SCOPE)
endfunction()

function(quarn_sfcb_entry class kinds namespaces)
    list(JOIN namespaces " " namespaces)
    get_target_property(resident ${class} QUARN_RESIDENT)
    set(registered ${class})
    # This server too looks for a subscription's providers under the indication class of its filter, and
    # takes one entry for each class. It hands the filter to each of them, and the providers of a group, one
    # process, share it: when one refuses it after another has taken it, the process drops every filter it
    # holds. So a provider is registered only under the changes that it reports.
    if(indication IN_LIST kinds)
        quarn_lifecycle_classes(${class} lifecycles)
        list(APPEND registered ${lifecycles})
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

# sfcb serves the registered profiles of its interop namespace from instances in its repository, as it serves
# its own. Each is what the providers give from a storage system, so that the associations lead from it alike.
function(quarn_sfcb_profiles variable)
    quarn_read_profile_table(cmpi/impl/registeredprofile/registeredprofile.cpp profiles)
    set(text "")
    foreach(id IN LISTS profiles)
        list(GET ${id} 1 name)
        list(GET ${id} 2 version)
        list(GET ${id} 3 organization)
        if(NOT organization STREQUAL "SNIA")
            message(FATAL_ERROR "${id}: sfcb's copy of a profile knows only the SNIA's number")
        endif()
        string(APPEND text "
instance of QUARN_RegisteredProfile
{
    InstanceID = \"${id}\";
    RegisteredOrganization = 11;
    RegisteredName = \"${name}\";
    RegisteredVersion = \"${version}\";
    AdvertiseTypes = {3};
    AgentVersion = \"${PROJECT_VERSION}\";
};
")
    endforeach()
    set(${variable} "${text}" PARENT_SCOPE)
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
    get_property(conforming GLOBAL PROPERTY QUARN_CONFORMING_ELEMENT)
    quarn_pegasus_profiles(${conforming})
    quarn_write(pegasus/quarn-providers.mof "${pegasus}")
    quarn_write(sfcb/quarn.reg "${sfcb}")
    quarn_write_flat_mof(product)
    quarn_write_flat_mof(interop)
    quarn_sfcb_profiles(profiles)
    quarn_write(sfcb/quarn-profiles.mof "// The registered profiles, for sfcb's interop namespace.\n${profiles}")

    # The sample settings must name the namespaces that the providers are registered in.
    configure_file(examples/smis.toml.in ${QUARN_DATA_DIRECTORY}/smis.toml @ONLY)
endfunction()
