// The navigator's awaitable pushes: a page's result arrives when it closes, also when several pages
// close in the same turn of the event loop.

#include "common/navigator.h"
#include "support/qmltesthelper.h"

#include <QtTest>

#include <QCoro/QCoroTask>

#include <optional>

namespace {

/** Starts a push and keeps what it yields once the page has closed. */
struct PendingPush {
    std::optional<QVariant> result;
    void start(Navigator& navigator, Page page) {
        [](PendingPush* self, Navigator& on, Page pushed) -> QCoro::Task<> {
            self->result = co_await on.push(pushed);
        }(this, navigator, page);
    }
};

QQuickItem* topPage(QQuickItem* stack) {
    return stack->property("currentItem").value<QQuickItem*>();
}

} // namespace

class TestNavigator : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_loader = std::make_unique<QmlPageLoader>();
        m_stack = m_loader->load(QStringLiteral("main/AppStack.qml"));
        QVERIFY2(m_stack, qPrintable(m_loader->warningText()));
        m_navigator = &Navigator::of(m_loader->engine());
        m_root = PendingPush();
        m_root.start(*m_navigator, Page::Waiting);
        QTRY_COMPARE(m_navigator->depth(), 1);
    }

    void cleanup() { m_loader.reset(); }

    void closingAPageYieldsItsResult() {
        PendingPush page;
        page.start(*m_navigator, Page::Waiting);
        QTRY_COMPARE(m_navigator->depth(), 2);
        m_navigator->close(topPage(m_stack), true);
        QTRY_VERIFY(page.result.has_value());
        QCOMPARE(*page.result, QVariant(true));
        QCOMPARE(m_navigator->depth(), 1);
    }

    void pagesClosedTogetherAllYield() {
        PendingPush first, second;
        first.start(*m_navigator, Page::Waiting);
        second.start(*m_navigator, Page::Waiting);
        QTRY_COMPARE(m_navigator->depth(), 3);
        m_navigator->popToRoot();
        QTRY_VERIFY(first.result.has_value() && second.result.has_value());
        QVERIFY(!first.result->isValid());
        QVERIFY(!second.result->isValid());
        QVERIFY2(!m_root.result.has_value(), "the root page's push must still be waiting");
        QVERIFY2(m_loader->warnings().isEmpty(), qPrintable(m_loader->warningText()));
    }

    void backNeverClosesTheRoot() {
        m_navigator->back();
        QTest::qWait(50);
        QCOMPARE(m_navigator->depth(), 1);
        QVERIFY(!m_root.result.has_value());
    }

private:
    std::unique_ptr<QmlPageLoader> m_loader;
    QQuickItem* m_stack = nullptr;
    Navigator* m_navigator = nullptr;
    PendingPush m_root;
};

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
