#include "bookschema.h"

namespace backend {

// Records are kept as the JSON the book's rules made, beside the columns that queries filter, order, sum
// or charge on; money in those columns is in integer cents, hours in hundredths. A run also keeps the
// short form its list sends, and each line the part of it that later runs read for their year to date.
// Nothing of the book is ever deleted: businesses are archived, employees deactivated, runs voided.
const char* bookSchema() {
    return R"sql(
CREATE TABLE book_businesses (
  id TEXT PRIMARY KEY,
  owner_id TEXT NOT NULL REFERENCES users(id),
  record TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  archived_at INTEGER);
CREATE INDEX book_businesses_by_owner ON book_businesses(owner_id, created_at);
CREATE TABLE book_shares (
  business_id TEXT NOT NULL REFERENCES book_businesses(id),
  email TEXT NOT NULL,
  role TEXT NOT NULL CHECK (role IN ('accountant', 'viewer')),
  created_at INTEGER NOT NULL,
  PRIMARY KEY (business_id, email));
CREATE INDEX book_shares_by_email ON book_shares(email);
CREATE TABLE book_employees (
  id TEXT PRIMARY KEY,
  business_id TEXT NOT NULL REFERENCES book_businesses(id),
  record TEXT NOT NULL,
  name TEXT NOT NULL,
  active INTEGER NOT NULL DEFAULT 1,
  vacation_balance_cents INTEGER,
  leave_balance_hundredths INTEGER,
  created_at INTEGER NOT NULL);
CREATE INDEX book_employees_by_business ON book_employees(business_id, active);
CREATE TABLE book_employee_rates (
  id INTEGER PRIMARY KEY,
  employee_id TEXT NOT NULL REFERENCES book_employees(id),
  effective_from TEXT NOT NULL,
  pay_basis TEXT NOT NULL,
  annual_salary_cents INTEGER,
  hourly_rate_cents INTEGER);
CREATE INDEX book_employee_rates_by_employee ON book_employee_rates(employee_id, id);
CREATE TABLE book_opening_figures (
  employee_id TEXT NOT NULL REFERENCES book_employees(id),
  year_key TEXT NOT NULL,
  figure TEXT NOT NULL,
  cents INTEGER NOT NULL,
  position INTEGER NOT NULL,
  PRIMARY KEY (employee_id, year_key, figure));
CREATE TABLE book_runs (
  id TEXT PRIMARY KEY,
  business_id TEXT NOT NULL REFERENCES book_businesses(id),
  pay_date TEXT NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('final', 'voided', 'reversal')),
  kind TEXT NOT NULL,
  employee_count INTEGER NOT NULL,
  credits_charged INTEGER NOT NULL,
  gross_cents INTEGER NOT NULL,
  net_cents INTEGER NOT NULL,
  employer_cost_cents INTEGER NOT NULL,
  record TEXT NOT NULL,
  listing TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE INDEX book_runs_by_business ON book_runs(business_id, pay_date, created_at, listing);
CREATE TABLE book_run_lines (
  run_id TEXT NOT NULL REFERENCES book_runs(id),
  position INTEGER NOT NULL,
  employee_id TEXT NOT NULL REFERENCES book_employees(id),
  gross_cents INTEGER NOT NULL,
  net_cents INTEGER NOT NULL,
  employer_cost_cents INTEGER NOT NULL,
  line TEXT NOT NULL,
  ytd_view TEXT NOT NULL,
  PRIMARY KEY (run_id, position));
CREATE INDEX book_run_lines_by_employee ON book_run_lines(employee_id);
CREATE TABLE book_run_fingerprints (
  run_id TEXT PRIMARY KEY REFERENCES book_runs(id),
  business_id TEXT NOT NULL REFERENCES book_businesses(id),
  fingerprint TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE INDEX book_run_fingerprints_by_business ON book_run_fingerprints(business_id, created_at);
CREATE TABLE book_ledger (
  id TEXT PRIMARY KEY,
  business_id TEXT NOT NULL REFERENCES book_businesses(id),
  run_id TEXT NOT NULL REFERENCES book_runs(id),
  payee TEXT NOT NULL,
  amount_cents INTEGER NOT NULL,
  due_date TEXT NOT NULL,
  pay_date TEXT NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('open', 'paid', 'voided')),
  items TEXT NOT NULL,
  paid_at INTEGER,
  paid_by TEXT,
  created_at INTEGER NOT NULL);
CREATE INDEX book_ledger_by_business ON book_ledger(business_id, due_date, payee);
CREATE INDEX book_ledger_by_run ON book_ledger(run_id);
CREATE TABLE book_audit (
  id INTEGER PRIMARY KEY,
  business_id TEXT NOT NULL REFERENCES book_businesses(id),
  actor_email TEXT NOT NULL,
  actor_role TEXT NOT NULL,
  action TEXT NOT NULL,
  target_type TEXT NOT NULL,
  target_id TEXT NOT NULL,
  details TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE INDEX book_audit_by_business ON book_audit(business_id, id);
CREATE TRIGGER book_audit_kept_as_written BEFORE UPDATE ON book_audit
  BEGIN SELECT RAISE(ABORT, 'The activity log is append-only'); END;
CREATE TRIGGER book_audit_never_deleted BEFORE DELETE ON book_audit
  BEGIN SELECT RAISE(ABORT, 'The activity log is append-only'); END;
)sql";
}

} // namespace backend
