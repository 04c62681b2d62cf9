/*
 * Turns a launch request into an absolute executable path, arguments and an optional working
 * directory, then starts it detached. plan() makes the checks without starting anything and
 * reports a failure through its result code; start() goes on to create a process only when that
 * code is kStarted. Program and directory are decoded as file names, while arguments are read as
 * UTF-8.
 */
#include "platform/qt/QtProcessLauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace lm {

namespace {

// Only the code is filled in, so a plan that fails late, say on its working directory, does not
// carry the program already found.
QtProcessLauncher::Plan failed(int result) {
    QtProcessLauncher::Plan plan;
    plan.result = result;
    return plan;
}

QString pathText(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

}  // namespace

QtProcessLauncher::Plan QtProcessLauncher::plan(const LaunchRequest& request) {
    const QString program = pathText(request.program);
    if (program.isEmpty())
        return failed(launch_result::kFileNotFound);

    Plan result;
    // A bare name such as "vim" is looked up along PATH; "./vim" has a slash and is taken as a
    // path.
    if (!program.contains(QLatin1Char('/'))) {
        result.program = QStandardPaths::findExecutable(program);
        if (result.program.isEmpty())
            return failed(launch_result::kFileNotFound);
    } else {
        const QFileInfo programInfo(program);
        // Tested before the file itself, so "/no/such/app" gives kPathNotFound and a missing file
        // in an existing directory gives kFileNotFound.
        if (!QFileInfo(programInfo.absolutePath()).isDir())
            return failed(launch_result::kPathNotFound);
        if (!programInfo.exists())
            return failed(launch_result::kFileNotFound);
        if (programInfo.isDir() || !programInfo.isExecutable())
            return failed(launch_result::kAccessDenied);
        // Absolute, so that the child's change of directory cannot move a relative path.
        result.program = programInfo.absoluteFilePath();
    }

    if (!request.workingDirectory.empty()) {
        const QFileInfo directoryInfo(pathText(request.workingDirectory));
        if (!directoryInfo.isDir())
            return failed(launch_result::kPathNotFound);
        result.workingDirectory = directoryInfo.absoluteFilePath();
    }
    for (const std::string& argument : request.arguments)
        result.arguments << QString::fromStdString(argument);
    return result;
}

int QtProcessLauncher::start(const LaunchRequest& request) {
    const Plan planned = plan(request);
    if (planned.result != launch_result::kStarted)
        return planned.result;
    QProcess process;
    process.setProgram(planned.program);
    process.setArguments(planned.arguments);
    process.setWorkingDirectory(planned.workingDirectory);
    // Found and executable, yet not started: the system refused to run the file (a broken
    // interpreter line, an unknown format) or had no room for another process.
    if (!process.startDetached())
        return launch_result::kInvalidProgram;
    return launch_result::kStarted;
}

}  // namespace lm
