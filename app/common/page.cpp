#include "common/page.h"

namespace {

const char* relativePath(Page page) {
    switch (page) {
    case Page::Gate:
        return "main/AuthGate.qml";
    case Page::Login:
        return "screens/LoginScreen.qml";
    case Page::Waiting:
        return "main/WaitingPage.qml";
    case Page::ConfirmEmail:
        return "main/ConfirmEmailScreen.qml";
    case Page::Home:
        return "screens/HomeScreen.qml";
    case Page::ServiceSearch:
        return "screens/ServiceSearchScreen.qml";
    case Page::Service:
        return "screens/ServiceScreen.qml";
    case Page::Batch:
        return "pro/BatchScreen.qml";
    case Page::ProHistory:
        return "pro/ProHistoryScreen.qml";
    case Page::RunDetail:
        return "pro/RunDetailScreen.qml";
    case Page::PayrollBook:
        return "payroll/PayrollBookScreen.qml";
    case Page::AddBusiness:
        return "payroll/AddBusinessScreen.qml";
    case Page::Business:
        return "payroll/BusinessScreen.qml";
    case Page::EditBusiness:
        return "payroll/EditBusinessScreen.qml";
    case Page::Sharing:
        return "payroll/SharingScreen.qml";
    case Page::Audit:
        return "payroll/AuditScreen.qml";
    case Page::ImportEmployees:
        return "payroll/ImportEmployeesScreen.qml";
    case Page::Reports:
        return "payroll/ReportsScreen.qml";
    case Page::YearEnd:
        return "payroll/YearEndScreen.qml";
    case Page::Exports:
        return "payroll/ExportsScreen.qml";
    case Page::AddEmployee:
        return "payroll/AddEmployeeScreen.qml";
    case Page::EmployeeDetail:
        return "payroll/EmployeeDetailScreen.qml";
    case Page::RunPayroll:
        return "payroll/RunPayrollScreen.qml";
    case Page::PayRunDetail:
        return "payroll/PayRunDetailScreen.qml";
    }
    return "";
}

} // namespace

QUrl moduleUrl(const QString& path) {
    return QUrl(QStringLiteral("qrc:/CorvantaApi/") + path);
}

QUrl pageUrl(Page page) {
    return moduleUrl(QLatin1String(relativePath(page)));
}
