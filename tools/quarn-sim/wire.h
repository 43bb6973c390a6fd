// The XML of the management API.
#pragma once

#include "record.h"

namespace quarn::sim {

struct Request {
    std::string name;
    Record arguments; ///< Every value in it is a text.
};

/// Refuses a body that is ill-formed.
Request parseRequest(std::string_view body);

std::string escape(std::string_view plain);
void appendElement(std::string& xml, const std::string& name, const Json& value);
std::string toXml(const Record& elements);

std::string passedReply(std::string_view results);
std::string failedReply(const Refusal& refusal);

/// The reply without the elements below <results> that hold no others.
std::string withoutValues(const std::string& reply);

} // namespace quarn::sim
