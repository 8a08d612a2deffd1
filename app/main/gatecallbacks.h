#pragma once

#include "api/runresult.h"
#include "core/forms/replies.h"
#include "core/registry/catalogue.h"
#include "core/textmap.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// What the session gate hands to the pages it opens: pages never touch the session themselves.

/** Runs a service through the gate, which records the run and updates the credits. */
using RunCallback = std::function<QCoro::Task<RunResult>(const core::ServiceDef&, const core::TextMap&)>;
/** Fetches the credits again; none when they could not be loaded. */
using ReloadCreditsCallback = std::function<QCoro::Task<std::optional<core::CreditsSummary>>()>;
/** Closes every page above the gate and signs out after a 401. */
using SessionExpiredCallback = std::function<QCoro::Task<>()>;
/** Opens a service's page, optionally starting from the given form values. */
using OpenServiceCallback = std::function<void(const core::ServiceDef&, std::optional<core::TextMap>)>;
/** Opens the batch page of the service the opener shows. */
using OpenBatchCallback = std::function<void()>;
