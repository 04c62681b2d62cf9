// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtTextEditor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace lm {
namespace {

constexpr const char* kTextMimeType = "text/plain";
constexpr const char* kDefaultsGroup = "[Default Applications]";
constexpr const char* kEntryGroup = "[Desktop Entry]";

// The lines of one group of a desktop-style file, as key and raw value.
QList<std::pair<QString, QString>> groupLines(const QString& path, const char* group) {
    QList<std::pair<QString, QString>> lines;
    QFile file(path);
    // A file that cannot be opened looks the same as one without the group, so callers can probe
    // paths that may not exist.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Each header line sets the state anew: a group that appears twice contributes both parts,
        // and lines before the first header are skipped.
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String(group);
            continue;
        }
        if (!inGroup || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" or with nothing before it. Only the first "=" splits, so
        // "Exec=app --x=1" keeps the value "app --x=1".
        if (equals <= 0) continue;
        lines.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return lines;
}

// The first of several equal keys wins. A missing key and an empty value both come back empty.
QString valueOf(const QList<std::pair<QString, QString>>& lines, const QString& key) {
    for (const auto& [name, value] : lines) {
        if (name == key) return value;
    }
    return {};
}

// The escapes of a desktop entry's string values: \s, \n, \t, \r and \\.
QString unescapeValue(const QString& raw) {
    QString text;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
            text += raw[i];
            continue;
        }
        // Both characters are consumed together, so two backslashes followed by "s" give a
        // backslash and an "s", not a blank. A lone backslash at the end is kept by the branch
        // above.
        const QChar next = raw[++i];
        if (next == QLatin1Char('s')) text += QLatin1Char(' ');
        else if (next == QLatin1Char('n')) text += QLatin1Char('\n');
        else if (next == QLatin1Char('t')) text += QLatin1Char('\t');
        else if (next == QLatin1Char('r')) text += QLatin1Char('\r');
        else if (next == QLatin1Char('\\')) text += next;
        // Any other backslash belongs to the Exec line's own quoting.
        else text += QLatin1Char('\\') + next;
    }
    return text;
}

// Words separated by blanks; a word in double quotes keeps its blanks, and a backslash there
// takes the next character as it is. No shell ever sees the line.
QStringList splitExec(const QString& exec, QList<bool>& quoted) {
    // The caller's quoted list must come in empty: it gets one flag per word, and execArguments
    // reads the two lists by the same index.
    QStringList words;
    QString word;
    // Kept apart from word.isEmpty() so that a bare pair of quotes still yields an empty argument.
    bool inWord = false;
    bool inQuotes = false;
    bool wordQuoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inQuotes) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word += exec[++i];
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord) {
                words.append(word);
                quoted.append(wordQuoted);
            }
            word.clear();
            inWord = wordQuoted = false;
        } else if (c == QLatin1Char('"')) {
            // A quote may open in the middle of a word: a"b c"d is the single word "ab cd", and
            // the whole of it counts as quoted.
            inQuotes = inWord = wordQuoted = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to close it; text after an unclosed quote also ends up
    // here.
    if (inWord) {
        words.append(word);
        quoted.append(wordQuoted);
    }
    return words;
}

QString firstExisting(const QStringList& candidates) {
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

// Gives QProcess::startDetached, which has overloads and default arguments, the plain signature
// that Starter takes.
bool startDetached(const QtTextEditor::Command& command) {
    return QProcess::startDetached(command.program, command.arguments);
}

// An unset and an empty variable both take the fallback, and empty parts are skipped: "a::b" gives
// "a" and "b".
QStringList pathList(const char* variable, const QString& fallback) {
    QString value = qEnvironmentVariable(variable);
    if (value.isEmpty()) value = fallback;
    return value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// belowHome is appended directly to the home path, so it must begin with a slash.
QString homeDir(const char* variable, const QString& belowHome) {
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? QDir::homePath() + belowHome : value;
}

}  // namespace

// An empty starter is replaced here because openFile calls starter_ without a check, and calling
// an empty std::function throws.
QtTextEditor::QtTextEditor(Places places, Starter starter)
    : places_(std::move(places)), starter_(starter ? std::move(starter) : Starter(startDetached)) {}

QtTextEditor::Places QtTextEditor::systemPlaces() {
    Places places;
    // The user's own directory goes first; defaultEntryFor searches in this order, so a personal
    // choice beats a system-wide one.
    places.configDirs << homeDir("XDG_CONFIG_HOME", QStringLiteral("/.config"))
                      << pathList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    places.dataDirs << homeDir("XDG_DATA_HOME", QStringLiteral("/.local/share"))
                    << pathList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    // "Ubuntu:GNOME" becomes "ubuntu" and "gnome", which defaultEntryFor uses as file name
    // prefixes, as in "gnome-mimeapps.list".
    for (const QString& desktop : pathList("XDG_CURRENT_DESKTOP", {})) places.desktops << desktop.toLower();
    return places;
}

// First builds the ordered list files, then returns the first usable entry. An id that is missing,
// hidden or without an Exec line passes the search on to the next id, and then to the next list.
QString QtTextEditor::defaultEntryFor(const QString& mimeType) const {
    // The choice lists in the order the desktop reads them, each desktop's own list first.
    QStringList lists;
    const auto addLists = [&](const QString& dir) {
        for (const QString& desktop : places_.desktops)
            lists << dir + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        lists << dir + QStringLiteral("/mimeapps.list");
    };
    for (const QString& dir : places_.configDirs) addLists(dir);
    for (const QString& dir : places_.dataDirs) addLists(dir + QStringLiteral("/applications"));

    for (const QString& list : lists) {
        const QString chosen = valueOf(groupLines(list, kDefaultsGroup), mimeType);
        for (const QString& id : chosen.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // An id "vendor-name.desktop" may also lie in applications/vendor/name.desktop.
            QStringList candidates;
            for (const QString& dir : places_.dataDirs) {
                const QString apps = dir + QStringLiteral("/applications/");
                candidates << apps + id;
                // Only the first dash is turned into a directory: "kde-my-edit.desktop" is also
                // tried as "kde/my-edit.desktop". Requiring dash > 0 avoids an empty directory
                // name.
                if (const qsizetype dash = id.indexOf(QLatin1Char('-')); dash > 0) {
                    candidates << apps + id.left(dash) + QLatin1Char('/') + id.mid(dash + 1);
                }
            }
            // The first file found for an id stands for it: if that one is hidden, copies in later
            // data directories are not tried.
            const QString entry = firstExisting(candidates);
            if (entry.isEmpty()) continue;
            const auto lines = groupLines(entry, kEntryGroup);
            if (valueOf(lines, QStringLiteral("Hidden")) == QLatin1String("true")) continue;
            if (valueOf(lines, QStringLiteral("Exec")).isEmpty()) continue;
            return entry;
        }
    }
    return {};
}

QStringList QtTextEditor::execArguments(const QString& exec, const QString& file, const QString& entryPath) {
    const auto lines = groupLines(entryPath, kEntryGroup);
    QList<bool> quoted;
    // The entry's string escapes are undone first, then the Exec quoting. Splitting happens before
    // any code is filled in, so a file or application name with blanks stays one argument: "edit
    // -t %c %f" with the name "Text Editor" gives four arguments.
    const QStringList words = splitExec(unescapeValue(exec), quoted);
    QStringList arguments;
    bool fileGiven = false;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const QString& word = words[w];
        if (!quoted[w]) {
            if (word == QLatin1String("%f") || word == QLatin1String("%F") || word == QLatin1String("%u") ||
                word == QLatin1String("%U")) {
                // Further file codes add nothing, so the file is passed once.
                if (!fileGiven) arguments << file;
                fileGiven = true;
                continue;
            }
            if (word == QLatin1String("%i")) {
                const QString icon = valueOf(lines, QStringLiteral("Icon"));
                if (!icon.isEmpty()) arguments << QStringLiteral("--icon") << unescapeValue(icon);
                continue;
            }
        }
        // Inside a word only %c, %k and %% stand for something; the other codes are dropped.
        QString expanded;
        bool hadCode = false;
        for (qsizetype i = 0; i < word.size(); ++i) {
            // A "%" at the very end has no code after it and is kept as text.
            if (word[i] != QLatin1Char('%') || i + 1 == word.size()) {
                expanded += word[i];
                continue;
            }
            const QChar code = word[++i];
            hadCode = true;
            if (code == QLatin1Char('%')) expanded += QLatin1Char('%');
            else if (code == QLatin1Char('c')) expanded += unescapeValue(valueOf(lines, QStringLiteral("Name")));
            else if (code == QLatin1Char('k')) expanded += entryPath;
        }
        // A word made up only of codes that gave nothing disappears, while an empty quoted word
        // without codes is kept as an empty argument.
        if (expanded.isEmpty() && hadCode) continue;
        arguments << expanded;
    }
    // An Exec line without a file code gets the file last. An empty list stays empty; otherwise
    // desktopCommandFor would take the file itself for the program.
    if (!fileGiven && !arguments.isEmpty()) arguments << file;
    return arguments;
}

std::optional<QtTextEditor::Command> QtTextEditor::desktopCommandFor(const QString& file) const {
    const QString entry = defaultEntryFor(QString::fromLatin1(kTextMimeType));
    if (entry.isEmpty()) return std::nullopt;
    QStringList words = execArguments(valueOf(groupLines(entry, kEntryGroup), QStringLiteral("Exec")), file, entry);
    if (words.isEmpty()) return std::nullopt;
    Command command;
    command.program = words.takeFirst();
    command.arguments = words;
    return command;
}

QtTextEditor::Command QtTextEditor::fallbackCommandFor(const QString& file) {
    return {QString::fromLatin1(kFallbackEditor), {file}};
}

bool QtTextEditor::openFile(const std::string& path) {
    const QString file = QString::fromStdString(path);
    // starter_ can run twice in one call; when the desktop's command fails, the result is that of
    // the fallback.
    if (const auto command = desktopCommandFor(file); command && starter_(*command)) return true;
    return starter_(fallbackCommandFor(file));
}

}  // namespace lm
