#include "qmltesthelper.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

#define VERIFY_NO_WARNINGS(loader) QVERIFY2((loader).warnings().isEmpty(), qPrintable((loader).warningText()))

/** @brief The date picker dialog: its range, its keys and its year list. */
class TestDatePicker : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_loader = std::make_unique<QmlPageLoader>(QSize(800, 600));
        QQuickItem* host = m_loader->loadUrl(QUrl::fromLocalFile(QFINDTESTDATA("data/DatePickerHost.qml")));
        QVERIFY2(host && m_loader->settle(), qPrintable(m_loader->warningText()));
        m_dialog = host->property("dialog").value<QObject*>();
        QVERIFY(m_dialog);
    }

    void cleanup() {
        if (m_loader)
            VERIFY_NO_WARNINGS(*m_loader);
        m_loader.reset();
    }

    void opensOnTheSelectedDayAndReportsTheChosenOne() {
        QSignalSpy picked(m_dialog, SIGNAL(picked(QString)));
        open(u"2026-03-07"_s);
        QCOMPARE(m_dialog->property("shownYear").toInt(), 2026);
        QCOMPARE(m_dialog->property("shownMonth").toInt(), 2);
        QVERIFY(cell(u"2026-03-07"_s)->property("isChosen").toBool());
        QCOMPARE(child(u"chosenDateText"_s)->property("text").toString(), u"Sat, Mar 7, 2026"_s);

        m_loader->click(cell(u"2026-03-19"_s));
        QCOMPARE(m_dialog->property("chosen").toString(), u"2026-03-19"_s);
        QVERIFY(picked.isEmpty());
        m_loader->click(child(u"okButton"_s));
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.last().value(0).toString(), u"2026-03-19"_s);
        QTRY_VERIFY(!m_dialog->property("visible").toBool());
    }

    void keepsToTheRangeByMouseAndKeys() {
        QSignalSpy picked(m_dialog, SIGNAL(picked(QString)));
        open(u"2035-01-01"_s);
        QVERIFY(cell(u"2035-01-01"_s)->isEnabled());
        QVERIFY(!cell(u"2035-01-02"_s)->isEnabled());
        m_loader->click(cell(u"2035-01-02"_s));
        QCOMPARE(m_dialog->property("chosen").toString(), u"2035-01-01"_s);
        QTest::keyClick(&m_loader->window(), Qt::Key_Right);
        QCOMPARE(m_dialog->property("chosen").toString(), u"2035-01-01"_s);
        // A move across the month's start shows the month before.
        QTest::keyClick(&m_loader->window(), Qt::Key_Left);
        QCOMPARE(m_dialog->property("chosen").toString(), u"2034-12-31"_s);
        QCOMPARE(m_dialog->property("shownYear").toInt(), 2034);
        QCOMPARE(m_dialog->property("shownMonth").toInt(), 11);
        QTest::keyClick(&m_loader->window(), Qt::Key_Escape);
        QTRY_VERIFY(!m_dialog->property("visible").toBool());
        QVERIFY(picked.isEmpty());

        open(u"2020-01-03"_s);
        QTest::keyClick(&m_loader->window(), Qt::Key_Up);
        QCOMPARE(m_dialog->property("chosen").toString(), u"2020-01-03"_s);
        QTest::keyClick(&m_loader->window(), Qt::Key_Down);
        QTest::keyClick(&m_loader->window(), Qt::Key_Return);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.last().value(0).toString(), u"2020-01-10"_s);
    }

    // The window's back keys close the picker as Escape does; Alt+Left must not move the day.
    void backKeysCloseWithoutPicking_data() { addBackKeyRows(); }

    void backKeysCloseWithoutPicking() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QSignalSpy picked(m_dialog, SIGNAL(picked(QString)));
        open(u"2026-03-07"_s);
        QTest::keyClick(&m_loader->window(), Qt::Key(key), modifiers);
        QTRY_VERIFY(!m_dialog->property("visible").toBool());
        QCOMPARE(m_dialog->property("chosen").toString(), u"2026-03-07"_s);
        QVERIFY(picked.isEmpty());
    }

    void startOutsideTheRangeShowsTheNearestMonthWithNothingChosen() {
        open(u"2019-06-30"_s);
        QCOMPARE(m_dialog->property("shownYear").toInt(), 2020);
        QCOMPARE(m_dialog->property("shownMonth").toInt(), 0);
        QCOMPARE(m_dialog->property("chosen").toString(), QString());
        QVERIFY(!child(u"okButton"_s)->isEnabled());
        QCOMPARE(child(u"chosenDateText"_s)->property("text").toString(), u"No date chosen"_s);
        QMetaObject::invokeMethod(m_dialog, "close");
        QTRY_VERIFY(!m_dialog->property("visible").toBool());

        open(u"2040-05-05"_s);
        QCOMPARE(m_dialog->property("shownYear").toInt(), 2035);
        QCOMPARE(m_dialog->property("shownMonth").toInt(), 0);
        QCOMPARE(m_dialog->property("chosen").toString(), QString());
    }

    void withoutADateOpensOnTodayRinged() {
        const QDate today = QDate::currentDate();
        if (today < QDate(2020, 1, 1) || today > QDate(2035, 1, 1))
            QSKIP("today lies outside the picker's range");
        open(QString());
        QCOMPARE(m_dialog->property("shownYear").toInt(), today.year());
        QCOMPARE(m_dialog->property("shownMonth").toInt(), today.month() - 1);
        QCOMPARE(m_dialog->property("chosen").toString(), QString());
        QQuickItem* day = cell(today.toString(Qt::ISODate));
        QVERIFY(day);
        auto* ring = day->property("background").value<QQuickItem*>();
        QCOMPARE(ring->property("border").value<QObject*>()->property("width").toInt(), 1);
        m_loader->click(day);
        QCOMPARE(ring->property("border").value<QObject*>()->property("width").toInt(), 0);
    }

    void monthTitleOpensTheYearsOfTheRange() {
        open(u"2026-03-07"_s);
        m_loader->click(child(u"monthYearButton"_s));
        QVERIFY(m_dialog->property("choosingYear").toBool());
        const QList<QQuickItem*> years =
            itemsNamed(m_dialog->property("contentItem").value<QQuickItem*>(), u"yearCell"_s);
        QCOMPARE(years.size(), 16); // 2020 to 2035
        QQuickItem* year2030 = nullptr;
        for (QQuickItem* year : years)
            if (year->property("year").toInt() == 2030)
                year2030 = year;
        QVERIFY(year2030);
        m_loader->click(year2030);
        QVERIFY(!m_dialog->property("choosingYear").toBool());
        QCOMPARE(m_dialog->property("shownYear").toInt(), 2030);
        QCOMPARE(m_dialog->property("shownMonth").toInt(), 2);
        QCOMPARE(m_dialog->property("chosen").toString(), u"2026-03-07"_s);
    }

    void keepsItsSizeBetweenDaysAndYears() {
        open(u"2026-03-07"_s);
        QVERIFY(m_loader->settle());
        const QSizeF days(m_dialog->property("width").toReal(), m_dialog->property("height").toReal());
        m_loader->click(child(u"monthYearButton"_s));
        QVERIFY(m_dialog->property("choosingYear").toBool());
        QVERIFY(m_loader->settle());
        QCOMPARE(QSizeF(m_dialog->property("width").toReal(), m_dialog->property("height").toReal()), days);
    }

    // The chevrons' tooltips leave the chosen date readable.
    void monthTooltipsLeaveTheDateInSight() {
        open(u"2026-03-07"_s);
        QQuickItem* date = child(u"chosenDateText"_s);
        const QRectF dateArea = date->mapRectToScene(QRectF(0, 0, date->width(), date->height()));
        for (const QString& chevron : {u"previousMonth"_s, u"nextMonth"_s}) {
            QQuickItem* button = child(chevron);
            QVERIFY(button);
            QObject* tip = button->findChild<QObject*>(u"tooltip"_s);
            QVERIFY(tip);
            QMetaObject::invokeMethod(tip, "open");
            QTRY_VERIFY(tip->property("opened").toBool());
            const QString folder = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
            if (!folder.isEmpty())
                QVERIFY(m_loader->grab(folder + u"/datepicker-tooltip-"_s + chevron + u".png"_s));
            const QRectF tipArea =
                button->mapRectToScene(QRectF(tip->property("x").toReal(), tip->property("y").toReal(),
                                              tip->property("width").toReal(), tip->property("height").toReal()));
            QVERIFY2(!tipArea.intersects(dateArea),
                     qPrintable(u"tooltip at y %1..%2, date at y %3..%4"_s.arg(tipArea.top())
                                    .arg(tipArea.bottom())
                                    .arg(dateArea.top())
                                    .arg(dateArea.bottom())));
            QMetaObject::invokeMethod(tip, "close");
        }
    }

private:
    void open(const QString& selectedDate) {
        m_dialog->setProperty("selectedDate", selectedDate);
        QMetaObject::invokeMethod(m_dialog, "open");
        QTRY_VERIFY(m_dialog->property("opened").toBool());
    }

    QQuickItem* child(const QString& objectName) const { return m_dialog->findChild<QQuickItem*>(objectName); }

    /** The day of the shown month with that date; null when the grid has no such day. */
    QQuickItem* cell(const QString& date) const {
        for (QQuickItem* item : itemsWith(child(u"monthGrid"_s), "cellDate"))
            if (item->property("cellDate").toString() == date && item->property("inMonth").toBool())
                return item;
        return nullptr;
    }

    static QList<QQuickItem*> itemsWith(QQuickItem* root, const char* property) {
        QList<QQuickItem*> found;
        const QList<QQuickItem*> children = root->childItems();
        for (QQuickItem* item : children) {
            if (item->property(property).isValid())
                found.append(item);
            found.append(itemsWith(item, property));
        }
        return found;
    }

    std::unique_ptr<QmlPageLoader> m_loader;
    QObject* m_dialog = nullptr;
};

QTEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
