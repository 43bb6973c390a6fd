#!/bin/sh
# A short tour of the model. `make demo` runs it against the simulated lab.
set -eu

show() {
    printf '\n# %s\n$ quarn-cim' "$1"
    shift
    for word; do
        case $word in
        *[\"\ ]*) printf " '%s'" "$word" ;;
        *) printf ' %s' "$word" ;;
        esac
    done
    echo
    quarn-cim "$@"
}

profile='root/interop:QUARN_RegisteredProfile.InstanceID="QUARN:Array:1.4.0"'
show "Discovery: the storage systems that conform to the Array profile" \
    ain "$profile" --assoc-class CIM_ElementConformsToProfile
show "The sub-profiles that it requires" ain "$profile" --assoc-class CIM_SubProfileRequiresProfile

show "The storage systems" --properties ElementName,Description,HealthState ei QUARN_StorageSystem
show "Their nodes" ein QUARN_Node
show "Their protocol controllers, one for each initiator group" --properties Name,ElementName ei QUARN_ProtocolController

system=$(quarn-cim ein QUARN_StorageSystem | sed -n 1p)
show "From the first storage system to its controllers" ain "$system" --assoc-class QUARN_StorageSystemController
