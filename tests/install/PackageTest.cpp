// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/install/InstallSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lm {
namespace {

using test::appId;
using test::CommandResult;
using test::runCommand;

// cpack packs the built tree as it is, without building it again.
class DebianPackage : public ::testing::Test {
protected:
    // Each test packs into a temporary directory of its own. An ASSERT that fails here keeps the
    // test body from running, so a body can rely on dpkgDeb_ and package_ being set.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        dpkgDeb_ = QStandardPaths::findExecutable("dpkg-deb");
        ASSERT_FALSE(dpkgDeb_.isEmpty()) << "no dpkg-deb";
        const QString cpack = QStringLiteral(LINKMETER_CPACK);
        // -B sends the package to the temporary directory, so nothing left from an earlier run can
        // be taken for it.
        const QStringList arguments{
            "-G", "DEB", "-B", dir_.path(), "--config", QStringLiteral(LINKMETER_BUILD_DIR "/CPackConfig.cmake")};
        const CommandResult made = runCommand(cpack, arguments);
        ASSERT_TRUE(made.succeeded()) << test::shown(cpack, arguments, made);
        const QStringList packages = QDir(dir_.path()).entryList({"*.deb"}, QDir::Files);
        // Exactly one package has to be there: with none, front() below would have no element, and
        // with two it would be chance which one is tested.
        ASSERT_EQ(packages.size(), 1) << packages.join(' ').toStdString();
        package_ = dir_.filePath(packages.front());
    }
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this method returns a
    // string. After a failure the caller goes on with whatever output there was.
    std::string dpkgDeb(const QStringList& arguments) const {
        const CommandResult result = runCommand(dpkgDeb_, arguments);
        EXPECT_TRUE(result.succeeded()) << test::shown(dpkgDeb_, arguments, result);
        return result.output.toStdString();
    }

    // Owns the package and the tree unpacked beside it; both go when the fixture is destroyed.
    QTemporaryDir dir_;
    QString dpkgDeb_;
    QString package_;
};

TEST_F(DebianPackage, HoldsTheInstalledFilesUnderUsr) {
    EXPECT_TRUE(QFileInfo(package_).fileName().startsWith("linkmeter_" LINKMETER_VERSION "_"))
        << package_.toStdString();
    const std::string listing = dpkgDeb({"-c", package_});
    const std::string id = appId().toStdString();
    for (const std::string& path :
         {std::string("./usr/bin/linkmeter"), std::string("./usr/share/linkmeter/linkmeter.html"),
          std::string("./usr/lib/linkmeter/plugins/liblinkmeter_sound.so"),
          std::string("./usr/lib/linkmeter/plugins/liblinkmeter_usage.so"),
          "./usr/share/applications/" + id + ".desktop", "./usr/share/metainfo/" + id + ".metainfo.xml",
          "./usr/share/icons/hicolor/16x16/apps/" + id + ".png",
          "./usr/share/icons/hicolor/256x256/apps/" + id + ".png",
          "./usr/share/icons/hicolor/scalable/apps/" + id + ".svg", std::string("./usr/share/doc/linkmeter/copyright"),
          std::string("./usr/share/doc/linkmeter/changelog.gz"), std::string("./usr/share/man/man1/linkmeter.1.gz")}) {
        // The blank before and the line end after make this a match of the whole path:
        // "./usr/bin/linkmeter" is not satisfied by a longer name that merely begins with it.
        EXPECT_NE(listing.find(" " + path + "\n"), std::string::npos) << path << " missing from\n" << listing;
    }
    EXPECT_EQ(listing.find(LINKMETER_BUILD_DIR), std::string::npos) << "no path of the build tree";
}

TEST_F(DebianPackage, DependsOnTheQtRuntimeAndRunsFromItsFiles) {
    const std::string depends = dpkgDeb({"-f", package_, "Depends"});
    // A substring is enough, so a package name with a suffix, such as libqt6core6t64, is accepted
    // as well.
    for (const char* runtime : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6multimedia6", "libqt6charts6",
                                "libqt6svg6", "qt6-qpa-plugins"})
        EXPECT_NE(depends.find(runtime), std::string::npos) << runtime << " not in " << depends;
    // Asked for a single field, dpkg-deb prints the bare value and a line end, without the field's
    // name.
    EXPECT_EQ(dpkgDeb({"-f", package_, "Package"}), "linkmeter\n");

    const QString root = dir_.filePath("root");
    // Unpacking only writes files below root: it needs no special rights, and the program then
    // runs from a prefix other than the /usr it is packed for.
    dpkgDeb({"-x", package_, root});
    const QString program = root + "/usr/bin/linkmeter";
    const CommandResult version = runCommand(program, {"--version"});
    EXPECT_TRUE(version.succeeded()) << test::shown(program, {"--version"}, version);
    EXPECT_EQ(version.output, "Linkmeter V" LINKMETER_VERSION "\n");
}

// cpack writes ldconfig calls for a library where ld.so looks; the package needs no script.
TEST_F(DebianPackage, HasNoMaintainerScripts) {
    const std::string control = dpkgDeb({"--info", package_});
    // The search runs over the whole --info text, so a control field that mentions one of these
    // names fails the test too.
    for (const char* script : {"preinst", "postinst", "prerm", "postrm"})
        EXPECT_EQ(control.find(script), std::string::npos) << script << " in\n" << control;
}

// .ci/run installs lintian; scripts/test.sh does not, as lintian pulls in a Perl of its own.
TEST_F(DebianPackage, PassesLintianWithoutAnErrorOrAWarning) {
    const QString lintian = QStandardPaths::findExecutable("lintian");
    if (lintian.isEmpty()) GTEST_SKIP() << "lintian is not installed (.ci/run installs it)";
    // --fail-on turns errors and warnings into a failing exit code, and a display limit of 0 lists
    // every tag instead of cutting off repeated ones.
    const QStringList arguments{"--fail-on", "error,warning", "--tag-display-limit", "0", package_};
    const CommandResult result = runCommand(lintian, arguments);
    EXPECT_TRUE(result.succeeded()) << test::shown(lintian, arguments, result);
    // Without the multiline option ^ would match only at the start of the whole output, and a tag
    // on a later line would be missed.
    const QRegularExpression tag(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption);
    EXPECT_FALSE(QString::fromUtf8(result.output).contains(tag)) << result.output.toStdString();
}

}  // namespace
}  // namespace lm
