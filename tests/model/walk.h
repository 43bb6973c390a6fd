// The walk over the whole model. Providers and libraries join it by being in the lists that the build writes.
#pragma once

#include "excuses.h"
#include "harness/model_test.h"

namespace quarn::test {

struct Subject {
    std::string name; ///< Of a provider's class or a library's file.
    const broker::Dialect* dialect;
};

/// Each under both dialects.
std::vector<Subject> providersOffering(broker::Kind kind);
std::vector<Subject> allLibraries();

std::string testName(const testing::TestParamInfo<Subject>& info);
void PrintTo(const Subject& subject, std::ostream* stream);

class Walk : public ModelTest, public testing::WithParamInterface<Subject> {
protected:
    using Read = std::function<std::vector<Instance>(const PropertyList&)>;

    /// Adds the jobs, which no lab can hold.
    Walk();

    const broker::Class& classNamed(const std::string& className) const;

    /// There are objects of just this class, each once, with instances that match the names.
    void expectListingsAgree(const std::string& className, const std::vector<Path>& paths,
                             const std::vector<Instance>& objects);
    void expectSameObject(const Instance& actual, const Instance& expected);
    void expectPropertyListHonoured(const Read& read);
};

/// Sorted, for comparing as sets.
Texts sortedTexts(const std::vector<Path>& paths);

} // namespace quarn::test
