#include "screens/serviceformmodel.h"

#include "core/forms/formrules.h"
#include "core/text.h"

#include <algorithm>

namespace {

const QString isoFormat = QStringLiteral("yyyy-MM-dd");

QString sectionKind(const std::optional<std::string>& section) {
    if (!section)
        return QStringLiteral("plain");
    return *section == "Optional" ? QStringLiteral("optional") : QStringLiteral("heading");
}

} // namespace

ServiceFormModel::ServiceFormModel(const core::ServiceDef& service, const core::TextMap& startValues, QObject* parent)
    : QObject(parent) {
    for (const core::ServiceField& field : service.fields)
        m_fields.push_back(new FormFieldState(field, QString::fromStdString(startValues.value(field.key)), this));
    buildSections(service);
}

void ServiceFormModel::buildSections(const core::ServiceDef& service) {
    QStringList runFields;
    std::optional<std::string> runSection;
    const auto closeRun = [&] {
        if (runFields.isEmpty())
            return;
        m_sections.append({sectionKind(runSection), QString::fromStdString(runSection.value_or("")), runFields});
        runFields.clear();
    };
    for (std::size_t index = 0; index < service.fields.size(); ++index) {
        const auto& section = service.fields[index].section;
        if (index > 0 && section != runSection)
            closeRun();
        runSection = section;
        runFields.append(m_fields[index]->key());
    }
    closeRun();
}

core::TextMap ServiceFormModel::values() const {
    core::TextMap values;
    for (const FormFieldState* field : m_fields)
        values.set(field->field().key, field->value().toStdString());
    return values;
}

FormFieldState* ServiceFormModel::field(const QString& key) const {
    for (FormFieldState* field : m_fields)
        if (field->key() == key)
            return field;
    return nullptr;
}

void ServiceFormModel::applyDraft(const core::ServiceDef& service, const core::TextMap& draft) {
    core::TextMap values = this->values();
    const std::vector<std::string> changed = core::applyDraft(service, draft, values);
    for (const std::string& key : changed) {
        field(QString::fromStdString(key))->setValue(QString::fromStdString(values.value(key)));
    }
    if (!changed.empty())
        emit valuesChanged();
}

bool ServiceFormModel::change(FormFieldState* field, const QString& value) {
    if (!field || field->value() == value)
        return false;
    field->setValue(value);
    emit valuesChanged();
    return true;
}

void ServiceFormModel::setText(const QString& key, const QString& text) {
    FormFieldState* target = field(key);
    if (target && !target->isSelect())
        change(target, text);
}

void ServiceFormModel::choose(const QString& key, const QString& value) {
    FormFieldState* target = field(key);
    if (target && target->isSelect() && target->hasOption(value))
        change(target, value);
}

void ServiceFormModel::clearDate(const QString& key) {
    FormFieldState* target = field(key);
    if (target && target->isDate())
        change(target, QString());
}

void ServiceFormModel::pickDate(const QString& key) {
    FormFieldState* target = field(key);
    if (!target || !target->isDate())
        return;
    const QDate start = pickerStartDate(target->value(), QDate::currentDate());
    emit datePickRequested(key, target->label(), start.toString(isoFormat));
}

void ServiceFormModel::setPickedDate(const QString& key, const QString& isoDate) {
    FormFieldState* target = field(key);
    const QDate date = QDate::fromString(isoDate, isoFormat);
    if (!target || !target->isDate() || !date.isValid() || date < QDate::fromString(earliestDate(), isoFormat) ||
        date > QDate::fromString(latestDate(), isoFormat))
        return;
    change(target, date.toString(isoFormat));
}

QDate ServiceFormModel::pickerStartDate(const QString& text, QDate today) {
    const QString trimmed = QString::fromStdString(core::trim(text.toStdString()));
    QDate start = QDate::fromString(trimmed, isoFormat);
    if (!start.isValid())
        start = today;
    return std::clamp(start, QDate::fromString(earliestDate(), isoFormat), QDate::fromString(latestDate(), isoFormat));
}
