// The arguments of the file system configuration service's methods.
#pragma once

#include "support/files.h"
#include "support/methods.h"

namespace quarn {

/// Code 4, with the class's name before the text.
Error invalidParameter(const std::string& text);

struct GoalParams {
    const FileSystemSetting* mGoal; ///< Null when no setting fits the client's goal.
    std::string mDeviceID;
};
/// ModifyFileSystem takes the same.
GoalParams getCreateFileSystemParams(const MethodCall& call);

struct DeleteParams {
    std::string mDeviceID;
    InUseOptions mInUseOptions; ///< Any number that the client sent.
    uint32_t mWaitTime;         ///< Seconds.
};
DeleteParams getDeleteFileSystemParams(const MethodCall& call);

} // namespace quarn
