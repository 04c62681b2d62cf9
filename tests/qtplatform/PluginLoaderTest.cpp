// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plugins/PluginLoader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lm {
namespace {

// The real sound plugin, copied into a folder of the test's own and opened from there: only a
// folder and a file that neither the group nor others may write are taken.
TEST(PluginLoader, TakesAPluginOnlyWhereNobodyElseCouldHavePutIt) {
    const QString built =
        QDir(QStringLiteral(LINKMETER_BUILD_PLUGIN_DIR)).filePath(QStringLiteral("liblinkmeter_sound.so"));
    ASSERT_TRUE(QFile::exists(built));
    const struct {
        const char* what;
        QFileDevice::Permissions folder;
        QFileDevice::Permissions file;
        bool taken;
    } cases[] = {
        {"both the user's alone", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner,
         QFile::ReadOwner | QFile::WriteOwner, true},
        {"a folder others may write",
         QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther | QFile::ExeOther,
         QFile::ReadOwner | QFile::WriteOwner, false},
        {"a file the group may write", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner,
         QFile::ReadOwner | QFile::WriteOwner | QFile::WriteGroup, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("liblinkmeter_sound.so"));
        ASSERT_TRUE(QFile::copy(built, copy));
        ASSERT_TRUE(QFile::setPermissions(copy, c.file));
        ASSERT_TRUE(QFile::setPermissions(dir.path(), c.folder));
        EXPECT_EQ(loadPlugin({dir.path()}, "linkmeter_sound") != nullptr, c.taken) << c.what;
    }
}

}  // namespace
}  // namespace lm
