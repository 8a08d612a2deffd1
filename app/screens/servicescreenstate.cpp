#include "screens/servicescreenstate.h"

#include "core/forms/formrules.h"
#include "platform/clipboard.h"
#include "platform/textshare.h"
#include "screens/answertext.h"
#include "stores/sharedprefsdraftstore.h"
#include "views/answerblocks.h"
#include "views/messagebus.h"

#include <QPointer>

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// A draft that cannot be written is not worth interrupting the user for.
QCoro::Task<> saveDraftQuietly(const SharedPrefsDraftStore& store, QString serviceId, core::TextMap values) {
    try {
        co_await store.save(std::move(serviceId), std::move(values));
    } catch (...) {}
}

} // namespace

ServiceScreenState::ServiceScreenState(const core::ServiceDef& service, RunCallback onRun,
                                       OpenBatchCallback onOpenBatch, std::optional<core::CreditsSummary> credits,
                                       ReloadCreditsCallback onReloadCredits, SessionExpiredCallback onSessionExpired,
                                       SharedPrefsDraftStore& draftStore, std::optional<core::TextMap> initialValues,
                                       OpenServiceCallback onOpenService, QString websiteAddress, QObject* parent)
    : QObject(parent), m_service(service), m_onRun(std::move(onRun)), m_onOpenBatch(std::move(onOpenBatch)),
      m_onReloadCredits(std::move(onReloadCredits)), m_onSessionExpired(std::move(onSessionExpired)),
      m_onOpenService(std::move(onOpenService)), m_draftStore(draftStore),
      m_websiteAddress(websiteAddress.toStdString()), m_credits(std::move(credits)) {
    if (m_service.nextServiceId)
        m_nextService = core::serviceById(*m_service.nextServiceId);
    m_form = new ServiceFormModel(m_service, core::initialFormValues(m_service, initialValues), this);
    m_blockReason = core::runBlockReason(m_service, m_form->values());
    connect(m_form, &ServiceFormModel::valuesChanged, this, &ServiceScreenState::onValuesChanged);

    m_copiedTimer.setSingleShot(true);
    m_copiedTimer.setInterval(copiedMs);
    connect(&m_copiedTimer, &QTimer::timeout, this, [this] { setCopied(false); });

    if (!initialValues)
        _restoreDraft();
}

QString ServiceScreenState::title() const {
    return text(m_service.title);
}
QString ServiceScreenState::question() const {
    return text(m_service.question);
}
QString ServiceScreenState::countryName() const {
    return text(core::countryName(m_service.country));
}
QString ServiceScreenState::groupLabel() const {
    return text(core::groupLabel(m_service.group, m_service.country));
}

std::optional<std::string> ServiceScreenState::_runBlockReason() const {
    return m_blockReason;
}

QString ServiceScreenState::runBlockReason() const {
    return text(m_blockReason.value_or(""));
}

bool ServiceScreenState::canRun() const {
    return !m_running && !m_blockReason;
}

QString ServiceScreenState::runBarCreditsText() const {
    return ::runBarCreditsText(m_credits);
}

QString ServiceScreenState::runBarStatusText() const {
    return m_running ? QStringLiteral("Running…") : runBlockReason();
}

QString ServiceScreenState::runButtonText() const {
    return m_running ? QStringLiteral("Running…") : QStringLiteral("Run");
}

QVariantList ServiceScreenState::answerBlocks() const {
    return m_answer ? m_answer->blockVariants : QVariantList();
}

QString ServiceScreenState::answerCreditsText() const {
    return m_answer ? m_answer->creditsText : QString();
}

QString ServiceScreenState::provenance() const {
    return m_answer ? m_answer->provenance : QString();
}

QStringList ServiceScreenState::metadataLines() const {
    return m_answer ? m_answer->metadataLines : QStringList();
}

QString ServiceScreenState::copyButtonText() const {
    return m_copied ? QStringLiteral("Copied ✓") : QStringLiteral("Copy answer");
}

QString ServiceScreenState::errorMessage() const {
    return m_error ? text(m_error->message) : QString();
}

QString ServiceScreenState::errorDetail() const {
    return m_error ? text(m_error->detail.value_or("")) : QString();
}

QString ServiceScreenState::detailButtonText() const {
    return m_showDetail ? QStringLiteral("Hide technical detail") : QStringLiteral("Technical detail");
}

QString ServiceScreenState::nextServiceText() const {
    return m_nextService ? QStringLiteral("Next: ") + text(m_nextService->name) : QString();
}

QString ServiceScreenState::nextServiceSummary() const {
    return m_nextService ? text(m_nextService->summary) : QString();
}

QString ServiceScreenState::nextServiceIconName() const {
    return m_nextService ? text(core::kindIconName(m_nextService->kind)) : QString();
}

void ServiceScreenState::onValuesChanged() {
    _saveDraft();
    const auto reason = core::runBlockReason(m_service, m_form->values());
    if (reason == m_blockReason)
        return;
    m_blockReason = reason;
    emit runBarChanged();
}

void ServiceScreenState::_saveDraft() {
    saveDraftQuietly(m_draftStore, text(m_service.id), m_form->values());
}

QCoro::Task<> ServiceScreenState::_restoreDraft() {
    QPointer self(this);
    std::optional<core::TextMap> draft;
    try {
        draft = co_await m_draftStore.load(text(m_service.id));
    } catch (...) {
        co_return; // an unreadable draft: start from the defaults
    }
    if (!self || !draft)
        co_return;
    m_form->applyDraft(m_service, *draft);
}

QCoro::Task<> ServiceScreenState::_run() {
    if (m_blockReason) {
        setError(core::FriendlyError{*m_blockReason, std::nullopt, false, false});
        emit errorShown();
        co_return;
    }
    // Kept in this frame: the gate may still read them after the page has closed.
    const core::ServiceDef service = m_service;
    core::TextMap values = m_form->values();
    const RunCallback onRun = m_onRun;

    m_result.reset();
    m_answer.reset();
    m_lastValues.reset();
    m_copiedTimer.stop();
    setCopied(false);
    setError(std::nullopt);
    setRunning(true);
    emit answerChanged();

    QPointer self(this);
    std::exception_ptr failure;
    try {
        RunResult result = co_await onRun(service, values);
        if (!self)
            co_return;
        takeResult(std::move(result), std::move(values));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;

    if (failure) {
        const core::FriendlyError error = core::describeError(failure, service, m_websiteAddress);
        setError(error);
        emit errorShown();
        if (error.sessionExpired) {
            // The gate closes this page; the copy keeps the callback alive while it runs.
            const SessionExpiredCallback onSessionExpired = m_onSessionExpired;
            if (onSessionExpired)
                onSessionExpired();
        } else if (error.refreshCredits) {
            co_await _refreshCredits();
        }
        if (!self)
            co_return;
    }
    setRunning(false);
}

void ServiceScreenState::takeResult(RunResult result, core::TextMap values) {
    // Everything that can fail is worked out before any state changes.
    Answer answer;
    answer.blocks = core::buildAnswerBlocks(m_service, result.answer);
    answer.blockVariants = answerBlocksToVariant(answer.blocks);
    answer.provenance = text(core::provenanceLine(localDateTime(result.receivedAt), m_service, values));
    for (const core::MetadataPair& pair : core::answerMetadata(result.answer))
        answer.metadataLines.append(text(pair.label + ": " + pair.value));
    answer.creditsText = ::answerCreditsText(result.usage);
    std::optional<core::CreditsSummary> credits = m_credits;
    if (result.usage)
        credits = core::mergeUsage(m_credits, *result.usage);

    m_credits = std::move(credits);
    m_result = std::move(result);
    m_answer = std::move(answer);
    m_lastValues = std::move(values);
    m_editing = false;
    emit runBarChanged();
    emit answerChanged();
    emit answerShown();
}

QCoro::Task<> ServiceScreenState::_refreshCredits() {
    const ReloadCreditsCallback reload = m_onReloadCredits;
    if (!reload)
        co_return;
    QPointer self(this);
    try {
        const std::optional<core::CreditsSummary> summary = co_await reload();
        if (!self || !summary)
            co_return;
        m_credits = summary;
        emit runBarChanged();
    } catch (...) {}
}

QString ServiceScreenState::_answerText() const {
    if (!m_result || !m_answer || !m_lastValues)
        return QString();
    return answerText(m_service, m_answer->provenance, *m_lastValues, m_answer->blocks, m_result->usage);
}

void ServiceScreenState::run() {
    _run();
}

void ServiceScreenState::_copyAnswer() {
    if (!m_result || !m_lastValues)
        return;
    Clipboard::setText(_answerText());
    setCopied(true);
    MessageBus::instance()->show(QStringLiteral("Answer copied"), 4000);
    m_copiedTimer.start();
}

void ServiceScreenState::_shareAnswer() {
    if (!m_result || !m_lastValues)
        return;
    try {
        TextShare::shareText(_answerText());
    } catch (...) {
        _copyAnswer();
    }
}

void ServiceScreenState::editInputs() {
    if (m_editing)
        return;
    m_editing = true;
    emit answerChanged();
}

void ServiceScreenState::toggleDetail() {
    if (!m_error || !m_error->detail)
        return;
    m_showDetail = !m_showDetail;
    emit errorChanged();
}

void ServiceScreenState::openNextService() {
    if (m_nextService && m_onOpenService)
        m_onOpenService(*m_nextService, std::nullopt);
}

void ServiceScreenState::openBatch() {
    if (m_onOpenBatch)
        m_onOpenBatch();
}

void ServiceScreenState::setError(std::optional<core::FriendlyError> error) {
    if (error == m_error && !m_showDetail)
        return;
    m_error = std::move(error);
    m_showDetail = false;
    emit errorChanged();
}

void ServiceScreenState::setRunning(bool running) {
    if (running == m_running)
        return;
    m_running = running;
    emit runBarChanged();
}

void ServiceScreenState::setCopied(bool copied) {
    if (copied == m_copied)
        return;
    m_copied = copied;
    emit copiedChanged();
}
