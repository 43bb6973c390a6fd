// Each class whose provider sends indications is subscribed to once, and polled once under virtual time.
#include "harness/prefix.h"
#include "walk.h"

namespace quarn::test {
namespace {

/// Polls need virtual time, which needs the broker's threadSleep.
std::vector<Subject> pollableProviders()
{
    std::vector<Subject> subjects = providersOffering(broker::Kind::Indication);
    std::erase_if(subjects, [](const Subject& subject) { return !subject.dialect->hasThreadControl; });
    return subjects;
}

class IndicationWalk : public Walk {
protected:
    /// What the indication machine needs of the class's own library, if it has one, and does not find.
    std::string missingExports()
    {
        const auto libraries = broker::readLibraries(testPrefix(), {});
        const auto own = std::ranges::find(libraries, className, &broker::LibraryRegistration::className);
        if (own == libraries.end())
            return {};
        std::string missing;
        for (const char* symbol :
             {"enumIndElements", "freeIndElements", "newInstanceFromIndElement", "compareIndElements"})
            if (!cim.findExport(own->file, symbol))
                missing += std::string(missing.empty() ? "" : ", ") + symbol;
        return missing.empty() ? missing
                               : own->file + " lacks " + missing + ": add QUARN_INDICATION_EXPORTS(library)";
    }

    const std::string className = GetParam().name;
};

TEST_P(IndicationWalk, Polls)
{
    const auto subscription = cim.subscribe(className);
    ASSERT_TRUE(subscription.ok()) << className << " refuses a subscription (" << toText(subscription)
                                   << "). " << missingExports();
    cim.advance({});
    EXPECT_THAT(poll(), IsEmpty()) << "nothing changed, yet " << className << " sent indications";
    for (const std::string& line : logged())
        ADD_FAILURE() << className << " logged while polling: " << line;
    EXPECT_TRUE(cim.unsubscribe(subscription.value).ok());
}

INSTANTIATE_TEST_SUITE_P(Model, IndicationWalk, testing::ValuesIn(pollableProviders()), testName);

} // namespace
} // namespace quarn::test
