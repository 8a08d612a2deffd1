#pragma once

namespace backend {

/**
 * Lifts this process's soft limit of open files to its hard limit: every connection takes one,
 * and the usual soft limit (1,024) is below a thousand clients.
 */
void raiseOpenFileLimit();

} // namespace backend
