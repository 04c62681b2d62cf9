#include "QtProcessLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace lm {

namespace {

QtProcessLauncher::Plan failed(int result) {
    QtProcessLauncher::Plan plan;
    plan.result = result;
    return plan;
}

}  // namespace

QString QtProcessLauncher::programDirectory(const QString& program) {
    const QString path = QDir::fromNativeSeparators(program);
    const qsizetype lastSeparator = path.lastIndexOf(QLatin1Char('/'));
    if (lastSeparator < 0)
        return {};
    if (lastSeparator == 0)
        return QStringLiteral("/");
    return path.left(lastSeparator);
}

QtProcessLauncher::Plan QtProcessLauncher::plan(const QString& commandLine) {
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty() || words.first().isEmpty())
        return failed(kInvalidProgram);
    const QString program = QDir::fromNativeSeparators(words.takeFirst());
    const QString directory = programDirectory(program);

    Plan result;
    result.arguments = words;
    if (directory.isEmpty()) {
        // A bare name is looked up the way a shell would, along PATH.
        result.program = QStandardPaths::findExecutable(program);
        if (result.program.isEmpty())
            return failed(kFileNotFound);
        return result;
    }

    const QFileInfo directoryInfo(directory);
    if (!directoryInfo.isDir())
        return failed(kPathNotFound);
    const QFileInfo programInfo(program);
    if (!programInfo.exists())
        return failed(kFileNotFound);
    if (programInfo.isDir() || !programInfo.isExecutable())
        return failed(kAccessDenied);
    // Absolute, so that the change of directory does not move a relative program path.
    result.program = programInfo.absoluteFilePath();
    result.workingDirectory = directoryInfo.absoluteFilePath();
    return result;
}

int QtProcessLauncher::start(const std::string& commandLine) {
    const Plan planned = plan(QString::fromLocal8Bit(commandLine));
    if (planned.result != kStarted)
        return planned.result;
    if (!QProcess::startDetached(planned.program, planned.arguments, planned.workingDirectory))
        return kInvalidProgram;
    return kStarted;
}

}  // namespace lm
