#include "platform/savelocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#if defined(Q_OS_LINUX)
#include <link.h>
#endif

namespace {

#if defined(Q_OS_LINUX)
// Qt loads one platform theme plugin, chosen by the desktop; these three bring a native file dialog.
bool nativeThemeLoaded() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const QString library = QFile::decodeName(info->dlpi_name);
            if (library.contains(QLatin1String("/platformthemes/"))) {
                const QString name = QFileInfo(library).fileName();
                if (name.startsWith(QLatin1String("libqgtk3")) ||
                    name.startsWith(QLatin1String("libqxdgdesktopportal")) ||
                    name.startsWith(QLatin1String("KDEPlasmaPlatformTheme")))
                    *static_cast<bool*>(data) = true;
            }
            return 0;
        },
        &found);
    return found;
}
#endif

QString localFolder(const QUrl& folder) {
    return folder.isLocalFile() ? folder.toLocalFile() : QDir::homePath();
}

} // namespace

SaveLocations::SaveLocations(QObject* parent) : QObject(parent) {}

SaveLocations& SaveLocations::of(QQmlEngine& engine) {
    static const int typeId = qmlTypeId("CorvantaApi", 1, 0, "SaveLocations");
    return *engine.singletonInstance<SaveLocations*>(typeId);
}

void SaveLocations::useSettingsFile(const QString& iniPath) {
    m_settingsFile = iniPath;
    m_lastFolder = QSettings(iniPath, QSettings::IniFormat).value(lastFolderKey).toString();
}

bool SaveLocations::nativeDialog() const {
    if (QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs))
        return false;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#elif defined(Q_OS_LINUX)
    static const bool loaded = nativeThemeLoaded();
    return loaded;
#else
    return false;
#endif
}

QUrl SaveLocations::startFolder() const {
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return QUrl::fromLocalFile(m_lastFolder);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

QUrl SaveLocations::fileFor(const QUrl& folder, const QString& typedName, const QString& defaultSuffix) {
    const QString name = typedName.trimmed();
    if (name.isEmpty())
        return {};
    return withSuffix(QUrl::fromLocalFile(QDir::cleanPath(QDir(localFolder(folder)).filePath(name))), defaultSuffix);
}

QUrl SaveLocations::withSuffix(const QUrl& file, const QString& defaultSuffix) {
    const QString path = file.toLocalFile();
    if (path.isEmpty() || defaultSuffix.isEmpty() || !QFileInfo(path).suffix().isEmpty() || QFileInfo(path).isDir())
        return file;
    return QUrl::fromLocalFile(path + u'.' + defaultSuffix);
}

bool SaveLocations::isFolder(const QUrl& url) {
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir();
}

bool SaveLocations::exists(const QUrl& url) {
    return url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
}

QUrl SaveLocations::folderOf(const QUrl& file) {
    return QUrl::fromLocalFile(QFileInfo(file.toLocalFile()).absolutePath());
}

QString SaveLocations::nameOf(const QUrl& file) {
    return QFileInfo(file.toLocalFile()).fileName();
}

QString SaveLocations::displayPath(const QUrl& folder) {
    return QDir::toNativeSeparators(localFolder(folder));
}

void SaveLocations::remember(const QUrl& file) {
    if (!file.isLocalFile())
        return;
    m_lastFolder = QFileInfo(file.toLocalFile()).absolutePath();
    if (m_settingsFile.isEmpty())
        return;
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.setValue(lastFolderKey, m_lastFolder);
    // Best effort: a folder not remembered only means the next dialog starts in the documents.
    settings.sync();
}
