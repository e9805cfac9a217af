#pragma once
// One variant of a configured test: a small component whose Execute applies the variant. The
// registry hands out the decision in force; the caller executes it at once.
#include "platform/behaviour.h"

namespace fw {

class Decision : public engine::Behaviour {
public:
    virtual void Execute() {}
};

}  // namespace fw
