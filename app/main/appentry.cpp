#include "main/appentry.h"

#include "auth/backendclient.h"
#include "main/appwindow.h"

#include <QApplication>

#include <QCoro/QCoroTask>

#include <exception>

namespace {

// QCoro::waitFor never returns from a task that throws; this one rethrows its failure instead.
void waitOrThrow(QCoro::Task<> task) {
    std::exception_ptr failure;
    QCoro::waitFor([](QCoro::Task<> running, std::exception_ptr& caught) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (...) {
            caught = std::current_exception();
        }
    }(std::move(task), failure));
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

int runCorvantaApp(int& argc, char** argv, const Settings& settings) {
    // A widgets application: printing goes through Qt's print dialog.
    QApplication app(argc, argv);
    AppWindow::configureApplication();

    // The keychain read of the stored session runs while the window compiles. A failure
    // here is not caught: without a backend client no page can work.
    QCoro::Task<> initializing = BackendClient::instance().initialize(settings);
    AppWindow window(BackendClient::instance());
    waitOrThrow(std::move(initializing));

    if (!window.load())
        return 1;
    return QApplication::exec();
}
