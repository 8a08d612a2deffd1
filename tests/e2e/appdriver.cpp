#include "appdriver.h"

#include "common/navigator.h"
#include "testsupport.h"

#include <QDir>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <functional>

namespace {

// Qt may report from its loader and render threads too.
QMutex recordMutex;
QStringList recorded;
QtMessageHandler previousHandler = nullptr;

void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        QString line = message;
        if (context.category && qstrcmp(context.category, "default") != 0)
            line.prepend(QString::fromLatin1(context.category) + QStringLiteral(": "));
        QMutexLocker lock(&recordMutex);
        recorded.append(line);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

bool isOfQmlType(const QQuickItem* item, const QString& qmlType) {
    // A QML file's type is a meta-object named "<Type>_QMLTYPE_<n>".
    const QString className = QString::fromLatin1(item->metaObject()->className());
    return className.startsWith(qmlType + QStringLiteral("_QMLTYPE_"));
}

void collect(QQuickItem* item, const std::function<bool(QQuickItem*)>& wanted, QList<QQuickItem*>& found) {
    if (!item->isVisible())
        return;
    if (wanted(item))
        found.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, wanted, found);
}

QList<QQuickItem*> visibleWhere(QQuickWindow& window, const std::function<bool(QQuickItem*)>& wanted) {
    QList<QQuickItem*> found;
    collect(window.contentItem(), wanted, found);
    return found;
}

} // namespace

AppDriver::AppDriver(const Settings& settings) : m_client(std::make_unique<BackendClient>(uniqueVaultService())) {
    previousHandler = qInstallMessageHandler(record);
    AppWindow::configureApplication();
    awaitSync(m_client->initialize(settings));
    m_window = std::make_unique<AppWindow>(*m_client, m_dir.filePath(QStringLiteral("preferences.ini")));
}

AppDriver::~AppDriver() {
    close();
    m_client.reset();
    qInstallMessageHandler(previousHandler);
}

bool AppDriver::start() {
    if (!m_window->load())
        return false;
    // Shortcuts (Escape, Ctrl+F) only reach an active window; without a window manager nobody
    // activates it otherwise.
    m_window->window()->requestActivate();
    return waitForPage(QStringLiteral("AuthGate"));
}

void AppDriver::close() {
    m_window.reset();
}

Navigator& AppDriver::navigator() {
    return Navigator::of(m_window->engine());
}

QQuickItem* AppDriver::stack() const {
    const QList<QQuickItem*> stacks =
        visibleWhere(*m_window->window(), [](QQuickItem* item) { return item->inherits("QQuickStackView"); });
    return stacks.value(0);
}

QQuickItem* AppDriver::topPage() const {
    QQuickItem* pages = stack();
    return pages ? pages->property("currentItem").value<QQuickItem*>() : nullptr;
}

int AppDriver::depth() const {
    QQuickItem* pages = stack();
    return pages ? pages->property("depth").toInt() - 1 : 0;
}

QList<QQuickItem*> AppDriver::visibleItems(const QString& qmlType) const {
    return visibleWhere(*m_window->window(), [&](QQuickItem* item) { return isOfQmlType(item, qmlType); });
}

bool AppDriver::showsText(const QString& text) const {
    return !visibleWhere(*m_window->window(), [&](QQuickItem* item) {
                return item->inherits("QQuickText") && item->property("text").toString() == text;
            }).isEmpty();
}

bool AppDriver::waitForPage(const QString& qmlType, int timeoutMs) {
    if (!waitUntil([&] { return !visibleItems(qmlType).isEmpty(); }, timeoutMs))
        return false;
    std::atomic<int> frames = 0;
    const QMetaObject::Connection counting =
        QObject::connect(m_window->window(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    m_window->window()->update();
    const bool drawn = waitUntil([&] { return frames > 0; }, timeoutMs);
    QObject::disconnect(counting);
    return drawn;
}

QStringList AppDriver::warnings() const {
    QMutexLocker lock(&recordMutex);
    return recorded;
}

QStringList AppDriver::takeWarnings() {
    QMutexLocker lock(&recordMutex);
    return std::exchange(recorded, {});
}

void AppDriver::snapshot(const QString& name) {
    const QString folder = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    waitUntil([] { return false; }, 400); // colour changes and transitions animate
    m_window->window()->grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
