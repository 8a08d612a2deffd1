#pragma once

#include <QQmlEngine>
#include <QString>

/** @brief One month of the report's chart: its short name and the gross and net pay of its runs. */
struct MonthBar {
    Q_GADGET
    QML_VALUE_TYPE(monthBar)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(double gross MEMBER gross CONSTANT)
    Q_PROPERTY(double net MEMBER net CONSTANT)
    /** "Jan · Gross $2,000.00 · Net $1,500.00", for the tooltip and screen readers. */
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)

public:
    QString label;
    double gross = 0;
    double net = 0;
    QString summary;
    friend bool operator==(const MonthBar&, const MonthBar&) = default;
};
