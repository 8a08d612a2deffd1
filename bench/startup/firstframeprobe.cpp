#include "firstframeprobe.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

QStringList expectedTypes;
long long applicationNs = 0;
long long windowNs = 0;
std::atomic<bool> pageInFrame = false;
std::atomic<bool> reported = false;

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

bool showsPage(QQuickItem* item) {
    if (!item->isVisible())
        return false;
    // A QML file's type is a meta-object named "<Type>_QMLTYPE_<n>".
    const QString className = QString::fromLatin1(item->metaObject()->className());
    for (const QString& type : expectedTypes)
        if (className.startsWith(type + QStringLiteral("_QMLTYPE_")))
            return true;
    for (QQuickItem* child : item->childItems())
        if (showsPage(child))
            return true;
    return false;
}

void watch(QQuickWindow* window) {
    // The GUI thread is blocked while the scene is synchronised, so its items can be read here.
    QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [window] { pageInFrame = pageInFrame || showsPage(window->contentItem()); }, Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            if (!pageInFrame || reported.exchange(true))
                return;
            const long long swappedNs = monotonicNs();
            char line[128];
            const int length = std::snprintf(line, sizeof line, "first-frame %lld app %lld window %lld\n", swappedNs,
                                             applicationNs, windowNs);
            [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line, std::size_t(length));
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

/** Hooks the first Qt Quick window at its first event, before anything is drawn in it. */
class WindowSpotter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* window = qobject_cast<QQuickWindow*>(watched)) {
            windowNs = monotonicNs();
            watch(window);
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

void onApplicationConstructed() {
    applicationNs = monotonicNs();
    QCoreApplication::instance()->installEventFilter(new WindowSpotter);
}

} // namespace

void installFirstFrameProbe(const QStringList& qmlTypes) {
    expectedTypes = qmlTypes;
    qAddPreRoutine(onApplicationConstructed);
}
