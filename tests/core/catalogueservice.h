#pragma once

#include "core/registry/catalogue.h"

#include <stdexcept>
#include <string>

namespace coretest {

/** A catalogue service by id; a test naming an unknown id fails loudly instead of crashing. */
inline const core::ServiceDef& service(const char* id) {
    const core::ServiceDef* found = core::serviceById(id);
    if (!found)
        throw std::runtime_error(std::string("no service ") + id);
    return *found;
}

} // namespace coretest
