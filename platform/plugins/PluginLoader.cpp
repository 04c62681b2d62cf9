#include "platform/plugins/PluginLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace lm {

QStringList defaultPluginDirs() {
    QStringList dirs;
    if (QCoreApplication::instance()) {
        dirs << QCoreApplication::applicationDirPath();
#ifdef LINKMETER_PLUGIN_FROM_BIN
        dirs << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" LINKMETER_PLUGIN_FROM_BIN));
#endif
    }
#ifdef LINKMETER_BUILD_PLUGIN_DIR
    dirs << QString::fromUtf8(LINKMETER_BUILD_PLUGIN_DIR);
#endif
    return dirs;
}

QObject* loadPlugin(const QStringList& dirs, const char* name) {
    for (const QString& dir : dirs) {
        if (dir.isEmpty()) continue;
        QPluginLoader loader(QDir(dir).filePath(QString::fromLatin1(name)));
        if (QObject* root = loader.instance()) return root;
    }
    return nullptr;
}

}  // namespace lm
