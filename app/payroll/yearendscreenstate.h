#pragma once

#include "payroll/bookrowmodel.h"
#include "payroll/bookyearstate.h"

#include <QQmlEngine>

class PayrollApi;

/**
 * @brief A business's year-end pack for one tax year: each employee's T4, W-2 or STP finalisation
 * figures, the Record of Employment worksheets and the Form 941 quarters, as the country has them.
 */
class YearEndScreenState : public BookYearState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(BookRowModel* rows READ rows CONSTANT)

public:
    /** Loads the pack of today's tax year at once. The api and the session must outlive the page. */
    YearEndScreenState(SessionActions& actions, PayrollApi& api, core::Json business, QDate today,
                       QObject* parent = nullptr);

    [[nodiscard]] BookRowModel* rows() const { return m_rows; }

protected:
    QCoro::Task<core::Json> fetch(int year) override;
    void present(const std::optional<core::Json>& data) override;

private:
    PayrollApi& m_api;
    core::Json m_business;
    std::string m_country;
    BookRowModel* m_rows = nullptr;
};
