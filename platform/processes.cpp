// Starting the companion programs: by file name, without waiting for them.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/win_kernel.h"

namespace {

std::vector<std::string>& Started() {
    static std::vector<std::string> started;
    return started;
}

// "grabelo.exe" names the executable "grabelo".
QString WithoutExe(const QString& name) {
    return name.endsWith(".exe", Qt::CaseInsensitive) ? name.chopped(4) : name;
}

bool Runnable(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

QString InFolder(const QDir& folder, const QString& name) {
    for (const QString& candidate : {WithoutExe(name), name}) {
        const QString path = folder.absoluteFilePath(candidate);
        if (Runnable(path)) return path;
    }
    return QString();
}

// As the Windows start calls search: a name with a folder is taken as it stands; a bare one
// is looked for in the current folder, then in the folder of the running program (where an
// installed program keeps its companions), then along PATH.
QString FindProgram(const QString& name) {
    const QString program = WithoutExe(name);
    if (program.contains('/')) return Runnable(program) ? program : QString();
    for (const QDir& folder : {QDir::current(), QDir(QCoreApplication::applicationDirPath())})
        if (const QString path = InFolder(folder, name); !path.isEmpty()) return path;
    return QStandardPaths::findExecutable(program.toLower());
}

bool StartDetached(const QString& program, const QStringList& arguments, const QString& directory,
                   qint64* id) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(directory);
    return process.startDetached(id);
}

} // namespace

BOOL CreateProcess(const char* applicationName, char* commandLine, void*, void*, BOOL, DWORD, void*,
                   const char* currentDirectory, STARTUPINFO*, PROCESS_INFORMATION* process) {
    // The command line's first word names the program, as argv[0] does.
    QStringList words =
        QProcess::splitCommand(QString::fromLocal8Bit(commandLine ? commandLine : ""));
    const QString name = applicationName ? QString::fromLocal8Bit(applicationName) : words.value(0);
    if (!words.isEmpty()) words.removeFirst();
    const QString program = FindProgram(name);
    if (program.isEmpty()) return FALSE;
    qint64 id = 0;
    const QString directory =
        currentDirectory ? QString::fromLocal8Bit(currentDirectory) : QDir::currentPath();
    if (!StartDetached(program, words, directory, &id)) return FALSE;
    if (process) *process = PROCESS_INFORMATION{nullptr, nullptr, DWORD(id), 0};
    Started().push_back(name.toStdString());
    return TRUE;
}

UINT WinExec(const char* commandLine, UINT) {
    constexpr UINT started = 33, fileNotFound = 2;
    QStringList words =
        QProcess::splitCommand(QString::fromLocal8Bit(commandLine ? commandLine : ""));
    if (words.isEmpty()) return fileNotFound;
    const QString name = words.takeFirst();
    const QString program = FindProgram(name);
    if (program.isEmpty() || !StartDetached(program, words, QDir::currentPath(), nullptr))
        return fileNotFound;
    Started().push_back(name.toStdString());
    return started;
}

const std::vector<std::string>& AutomationStartedProcesses() {
    return Started();
}
