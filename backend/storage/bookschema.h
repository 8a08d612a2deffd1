#pragma once

namespace backend {

/** The payroll book's tables: one migration, applied after the auth and service tables. */
[[nodiscard]] const char* bookSchema();

} // namespace backend
