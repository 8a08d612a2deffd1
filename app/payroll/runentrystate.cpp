#include "payroll/runentrystate.h"

#include "core/payroll/money.h"
#include "core/payroll/record.h"

#include <array>

namespace {

QString moneyOf(const core::Json& value) {
    return QString::fromStdString(core::money(value.is_number() ? value.get<double>() : 0.0));
}

} // namespace

ExtrasModel::ExtrasModel(QObject* parent) : QAbstractListModel(parent) {}

void ExtrasModel::add() {
    const int row = count();
    beginInsertRows({}, row, row);
    m_extras.push_back({});
    endInsertRows();
    emit countChanged();
}

void ExtrasModel::remove(int row) {
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    m_extras.erase(m_extras.begin() + row);
    endRemoveRows();
    emit countChanged();
}

template <typename Change>
void ExtrasModel::change(int row, QList<int> roles, Change&& apply) {
    if (row < 0 || row >= count())
        return;
    if (!apply(m_extras[std::size_t(row)]))
        return;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, roles);
}

void ExtrasModel::setLabel(int row, const QString& label) {
    change(row, {LabelRole, BeforeTaxTextRole}, [&](core::ExtraInput& extra) {
        const std::string text = label.toStdString();
        return std::exchange(extra.label, text) != text;
    });
}

void ExtrasModel::setAmount(int row, const QString& amount) {
    change(row, {AmountRole}, [&](core::ExtraInput& extra) {
        const std::string text = amount.toStdString();
        return std::exchange(extra.amount, text) != text;
    });
}

void ExtrasModel::setKind(int row, const QString& kind) {
    change(row, {KindRole}, [&](core::ExtraInput& extra) {
        const std::string value = kind == QLatin1String("deduction") ? "deduction" : "earning";
        return std::exchange(extra.kind, value) != value;
    });
}

void ExtrasModel::setBeforeTax(int row, bool beforeTax) {
    change(row, {BeforeTaxRole},
           [&](core::ExtraInput& extra) { return std::exchange(extra.beforeTax, beforeTax) != beforeTax; });
}

int ExtrasModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ExtrasModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const core::ExtraInput& extra = m_extras[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return QString::fromStdString(extra.label);
    case AmountRole:
        return QString::fromStdString(extra.amount);
    case KindRole:
        return QString::fromStdString(extra.kind);
    case BeforeTaxRole:
        return extra.beforeTax;
    case BeforeTaxTextRole:
        return QStringLiteral("Before tax (like a 401(k)): ") +
               (extra.label.empty() ? QStringLiteral("this deduction") : QString::fromStdString(extra.label));
    default:
        return {};
    }
}

QHash<int, QByteArray> ExtrasModel::roleNames() const {
    return {{LabelRole, "label"},
            {AmountRole, "amount"},
            {KindRole, "kind"},
            {BeforeTaxRole, "beforeTax"},
            {BeforeTaxTextRole, "beforeTaxText"}};
}

RunEntryState::RunEntryState(const core::Json& employee, int periods, QObject* parent)
    : QObject(parent), m_name(QString::fromStdString(core::textOf(employee, "name"))),
      m_hourly(core::member(employee, "pay_basis") == core::Json("hourly")),
      m_input(core::runEntryInput(employee, periods)) {
    const core::Json& salary = core::member(employee, "annual_salary");
    const bool salaried = salary.is_number() && salary.get<double>() > 0;
    if (m_hourly)
        m_payLine = QStringLiteral("Hourly %1 an hour").arg(moneyOf(core::member(employee, "hourly_rate")));
    else if (salaried)
        m_payLine = QStringLiteral("Salary %1 a year").arg(moneyOf(salary));
    else
        m_payLine = QStringLiteral("Salary (no annual salary saved)");
    m_grossNote = salaried ? QStringLiteral("The annual salary over %1 pay periods a year. Change it for this run "
                                            "only; the saved salary stays the same.")
                                 .arg(periods)
                           : QStringLiteral("Enter the gross pay for this period.");
    if (core::member(employee, "vacation_mode") == core::Json("percent"))
        m_vacationHelp = QStringLiteral("Vacation bank: ") + moneyOf(core::member(employee, "vacation_balance_money"));
}

core::RunEntryInput RunEntryState::input() const {
    core::RunEntryInput input = m_input;
    input.extras = m_extras.extras();
    return input;
}

void RunEntryState::setText(std::string& field, const QString& value) {
    std::string text = value.toStdString();
    if (field == text)
        return;
    field = std::move(text);
    emit changed();
}

void RunEntryState::setIncluded(bool included) {
    if (m_input.included == included)
        return;
    m_input.included = included;
    emit changed();
}

void RunEntryState::setOvertime(bool overtime) {
    if (m_input.overtime == overtime)
        return;
    m_input.overtime = overtime;
    emit changed();
}

void RunEntryState::setOvertimeMultiplier(double multiplier) {
    static constexpr std::array<double, 4> kMultipliers{1.2, 1.5, 1.8, 2.0};
    // Anything the drop-down does not offer, no value included, falls back to 1.5.
    double chosen = 1.5;
    for (double allowed : kMultipliers) {
        if (std::abs(allowed - multiplier) < 1e-9)
            chosen = allowed;
    }
    if (m_input.overtimeMultiplier == chosen)
        return;
    m_input.overtimeMultiplier = chosen;
    emit changed();
}
