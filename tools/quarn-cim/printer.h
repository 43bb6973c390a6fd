// The two forms of output.
#pragma once

#include "broker/broker.h"

namespace quarn::cli {

// Lets the verbs deliver their results without knowing which form of output was chosen.
class Printer {
public:
    virtual ~Printer() = default;

    virtual void print(const std::vector<broker::Registration>& providers) const = 0;
    virtual void print(const broker::Path& path) const = 0;
    virtual void print(const broker::Instance& instance) const = 0;
    virtual void print(const broker::MethodResult& result) const = 0;
    /// On one line.
    virtual void print(const broker::Indication& indication) const = 0;
};

// Both return a shared object that lasts until the program ends; the caller does not own it.
const Printer& textPrinter();
const Printer& jsonPrinter();

} // namespace quarn::cli
