#include "filters/block.h"
#include "harness/model_test.h"

#include <nlohmann/json.hpp>

namespace quarn::test {
namespace {

struct StorageVolumes : ModelTest {
    Instance lun(const char* path, const char* system = "alpha")
    {
        return must(volumes.associators(system, STORAGEVOLUME_FILTER_PATH, path)).at(0);
    }

    std::string uuid(const char* table, const char* name)
    {
        return lab.read("alpha", table, {{"name", name}}).at(0).at("uuid");
    }

    const ImplementationLibrary volumes = library("libstoragevolumecore.so");
};

TEST_F(StorageVolumes, Properties)
{
    EXPECT_THAT(lun("/vol/db/data"),
                HasProperties({{"ElementName", "/vol/db/data"},
                               {"NameFormat", "11"},
                               {"NameNamespace", "4"},
                               {"OtherIdentifyingInfo", "{\"6acde480516131446230446174613031\"}"},
                               {"OtherNameFormat", "NAA"},
                               {"OtherNameNamespace", "VPD83Type3"},
                               {"BlockSize", "512"},
                               {"NumberOfBlocks", "419430400"},
                               {"ConsumableBlocks", "419430400"},
                               {"DeltaReservation", "20"},
                               {"DataRedundancy", "1"},
                               {"IsBasedOnUnderlyingRedundancy", "true"},
                               {"NoSinglePointOfFailure", "true"},
                               {"Primordial", "false"},
                               {"EnabledDefault", "2"},
                               {"EnabledState", "5"},
                               {"RequestedState", "12"},
                               {"Caption", "QUARN_StorageVolume"},
                               {"Purpose", "NULL"}}));
}

TEST_F(StorageVolumes, StatusFollowsOnlineAndMapped)
{
    lab.update("alpha", "luns", {{"path", "/vol/db/logs"}}, {{"online", false}});
    const std::array<const char*, 4> cases[] = {
        {"/vol/db/data", "{17, 15}", "{2}", "5"},
        {"/vol/db/scratch", "{17}", "{2}", "5"},
        {"/vol/db/logs", "{15}", "{15}", "0"},
        {"/vol/web/retired", "{2}", "{15}", "0"},
    };
    for (const auto& [path, extent, operational, health] : cases)
        EXPECT_THAT(lun(path), HasProperties({{"ExtentStatus", extent},
                                              {"OperationalStatus", operational},
                                              {"HealthState", health}}));
}

TEST_F(StorageVolumes, ASpareAddsOneToThePackageRedundancy)
{
    EXPECT_EQ(text(lun("/vol/db/data"), "PackageRedundancy"), "3");
    lab.erase("alpha", "disks", {{"raid-state", "spare"}});
    lab.configure({}); // Drops what is remembered.
    EXPECT_EQ(text(lun("/vol/db/data"), "PackageRedundancy"), "2");
}

TEST_F(StorageVolumes, ABlockSizeOfZeroAndAShortSerialNumberDoNoHarm)
{
    lab.update("alpha", "luns", {{"path", "/vol/db/scratch"}}, {{"block-size", 0}, {"serial-number", "AB"}});
    EXPECT_THAT(lun("/vol/db/scratch"),
                HasProperties({{"NumberOfBlocks", "NULL"},
                               {"ConsumableBlocks", "NULL"},
                               {"OtherIdentifyingInfo", "{\"6acde480414200000000000000000000\"}"}}));
}

TEST_F(StorageVolumes, Hints)
{
    const Texts web{"/vol/web/content", "/vol/web/retired"};
    const struct {
        StorageVolumeFilter code;
        std::string text;
        Texts paths;
    } cases[] = {
        {STORAGEVOLUME_FILTER_NONE, "/vol/db/logs", {"/vol/db/logs"}},
        {STORAGEVOLUME_FILTER_CONCRETEPOOL, uuid("aggregates", "aggr1"), web},
        {STORAGEVOLUME_FILTER_CONCRETEPOOL, "no such aggregate", {}},
        {STORAGEVOLUME_FILTER_VARNVOL, uuid("volumes", "web"), web},
        {STORAGEVOLUME_FILTER_VARNVOL, uuid("volumes", "legacy"), {}},
        {STORAGEVOLUME_FILTER_CONCRETEEXTENT, uuid("aggregates", "legacy"), {"/vol/legacy/archive"}},
        {STORAGEVOLUME_FILTER_CONCRETEEXTENT, uuid("aggregates", "aggr1"), {}},
        {STORAGEVOLUME_FILTER_PROTOCOLCONTROLLER, "db-hosts", {"/vol/db/data", "/vol/db/logs"}},
        {STORAGEVOLUME_FILTER_PROTOCOLCONTROLLER, "standby-hosts", {}},
        {STORAGEVOLUME_FILTER_SETTING, "RAID_4:Mirrored", web},
        {STORAGEVOLUME_FILTER_CLONED_LUNS, "/vol/db/data", {"/vol/db/data-clone"}},
        {STORAGEVOLUME_FILTER_PARENT_LUN, "/vol/db/data-clone", {"/vol/db/data"}},
        {STORAGEVOLUME_FILTER_PARENT_LUN, "/vol/db/data", {}},
    };
    for (const auto& [code, text, paths] : cases)
        EXPECT_EQ(texts(must(volumes.associators("alpha", code, text.c_str())), "ElementName"), paths)
            << code << text;
}

TEST_F(StorageVolumes, Failures)
{
    EXPECT_THAT(volumes.associatorNames("alpha", 9),
                FailsWith(CMPI_RC_ERR_FAILED, "QUARN_StorageVolume: Invalid filter type"));
    EXPECT_THAT(volumes.associatorNames("alpha", STORAGEVOLUME_FILTER_SETTING, "RAID_9"),
                FailsWith(CMPI_RC_ERR_FAILED, "QUARN_StorageVolume: Insufficient memory"));
    EXPECT_THAT(volumes.get(lun("/vol/db/data").path.with("DeviceID", "absent")),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, "QUARN_StorageVolume: No such instance"));

    lab.fail({.request = "aggr-list-info", .how = Refuse{.reason = "Out of order"}});
    EXPECT_THAT(volumes.associatorNames("alpha", STORAGEVOLUME_FILTER_CONCRETEPOOL, "any"),
                FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("Out of order")));
}

TEST_F(StorageVolumes, OnlyWhatIsAskedForCostsARequest)
{
    must(volumes.names("alpha"));
    EXPECT_THAT(lab.requestNames(), ElementsAre("lun-list-info"));
    lab.clearRequests();
    must(volumes.instances("alpha", {"ElementName"}));
    EXPECT_THAT(lab.requestNames(), ElementsAre("lun-list-info", "volume-list-info"));
}

} // namespace
} // namespace quarn::test
