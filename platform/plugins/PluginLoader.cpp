// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plugins/PluginLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPluginLoader>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lm {

namespace {

// A plugin runs with the program's rights: it is taken only from a folder, and a file, that
// nobody but this user or root can have put there. The build's folder is compiled into every
// copy, an installed one too, and may lie where others can make it.
bool ownedSafely(const QString& path, bool folder) {
#ifndef Q_OS_UNIX
    return !path.isEmpty();
#else
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return false;
    if (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)) return false;
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return false;
    return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
#endif
}

}  // namespace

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
        if (dir.isEmpty() || !ownedSafely(dir, true)) continue;
        QPluginLoader loader(QDir(dir).filePath(QString::fromLatin1(name)));
        // The loader has found the file the name stands for on this system, without loading it.
        if (!ownedSafely(loader.fileName(), false)) continue;
        if (QObject* root = loader.instance()) return root;
    }
    return nullptr;
}

}  // namespace lm
