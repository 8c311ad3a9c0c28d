// The file system as the pick file steps see it.
#pragma once

namespace quentaro {

class PickFileSystem {
public:
    virtual ~PickFileSystem() = default;
};

}  // namespace quentaro
