#include "payroll/bookpagestate.h"

#include "common/navigator.h"
#include "common/sessionactions.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>

#include <QCoro/QCoroSignal>

BookPageState::BookPageState(BookContext book, QObject* parent) : PageState(parent), m_book(std::move(book)) {}

QCoro::Task<QVariant> BookPageState::open(Page page, BookPageState* state) {
    co_return co_await m_book.navigator.push(page, state);
}

void BookPageState::closePage(const QVariant& result) {
    emit closing(result);
    // The navigator made this page the state's parent.
    m_book.navigator.close(qobject_cast<QQuickItem*>(parent()), result);
}

void BookPageState::showFailure(const std::exception& failure) {
    showMessage(QString::fromUtf8(failure.what()));
}

void BookPageState::showMessage(const QString& text) {
    emit messageRequested(text, messageMs);
}

QCoro::Task<bool> BookPageState::ask(QString title, QString text, QString yes, QString no) {
    if (m_questionOpen)
        answerQuestion(false);
    m_questionOpen = true;
    m_questionTitle = std::move(title);
    m_questionText = std::move(text);
    m_questionYes = std::move(yes);
    m_questionNo = std::move(no);
    emit questionChanged();
    co_return co_await qCoro(this, &BookPageState::questionAnswered);
}

void BookPageState::answerQuestion(bool yes) {
    if (!m_questionOpen)
        return;
    m_questionOpen = false;
    emit questionChanged();
    emit questionAnswered(yes);
}

void BookPageState::pageDrawn() {
    if (m_drawn)
        return;
    m_drawn = true;
    if (m_expiryPending)
        expireSession();
}

void BookPageState::expireSession() {
    if (!m_drawn) {
        m_expiryPending = true;
        return;
    }
    m_expiryPending = false;
    // The session closes this page: let the current handler finish before it does.
    QTimer::singleShot(0, this, [actions = &m_book.actions] { actions->expireSession(); });
}
