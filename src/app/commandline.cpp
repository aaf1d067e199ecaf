/*
 * Turns the program's arguments into a CommandLine, which holds a request and, where it applies, a
 * file to open or the text of a refusal. The arguments are parsed by Qt, and when that fails
 * commandLineRefusal goes through them again to word the reason. answerWithoutEditor then acts on
 * the result: it prints what was asked for and gives an exit code, or gives none when the editor
 * is to run.
 */
#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>
#include <vector>

namespace rastrel {

// The flush brings out errors that buffering would hide, such as a full disk, so that they can
// reach the exit code.
bool printText(std::FILE* stream, const QString& text)
{
    return std::fputs(text.toUtf8().constData(), stream) >= 0 && std::fflush(stream) == 0;
}

namespace {

// The options QApplication takes out of the line itself, those of QGuiApplication,
// QApplication and the X11 platform, each also with two dashes (checked on Qt 6.4).
const char* const qtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "session", "qwindowgeometry", "qwindowtitle",
    "qwindowicon", "qmljsdebugger", "style", "stylesheet", "display", "geometry", "title", "icon", "name", "visual",
};
const char* const qtFlags[] = {"reverse", "testability", "widgetcount", "qdevel", "qdebug", "nograb", "dograb"};

// The options before "--" as typed, and whether each has a value after "=".
struct TypedOption {
    QString option;  // "-x", "--bogus", "-style"
    QString name;    // without the dashes
    // Also true for "--style=", since only the "=" is looked for.
    bool withValue;
};

// The program name is skipped, and so is a lone "-", which is too short to be an option.
// "--style=fusion" gives the option "--style", the name "style" and withValue true.
std::vector<TypedOption> typedOptions(const QStringList& arguments)
{
    std::vector<TypedOption> options;
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')))
            continue;
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        options.push_back({option, option.mid(option.startsWith(QLatin1String("--")) ? 2 : 1),
                           argument.contains(QLatin1Char('='))});
    }
    return options;
}

}  // namespace

// An unknown option, no value after an option that needs one (which only the last argument
// can lack), or a value for an option that takes none.
QString commandLineRefusal(const QCommandLineParser& parser, const QStringList& arguments, const QStringList& flags)
{
    const std::vector<TypedOption> options = typedOptions(arguments);
    // Empty when the parser met no unknown option. It reports names without dashes, so the typed
    // form is looked up for the message: "--bogus=1" is shown as "--bogus".
    const QString unknown = parser.unknownOptionNames().value(0);
    for (const TypedOption& typed : options)
        if (!unknown.isEmpty() && typed.name == unknown)
            return QStringLiteral("неизвестный параметр «%1»").arg(typed.option);
    // The option equals the whole last argument only when it was typed without "=", as in "rastrel
    // -style"; "--style=x" does not match here.
    if (!options.empty() && options.back().option == arguments.last() && !flags.contains(options.back().name))
        return QStringLiteral("у параметра «%1» нет значения").arg(options.back().option);
    for (const TypedOption& typed : options)
        if (typed.withValue && flags.contains(typed.name))
            return QStringLiteral("параметр «%1» пишется без значения").arg(typed.option);
    // Reached when parsing failed but none of the checks above found the cause.
    return QStringLiteral("неверная командная строка");
}

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform, -style, -platformpluginpath);
    // read as compacted short options, the "h" in one of them would ask for the help.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    // Names that take no value; commandLineRefusal uses the list to tell a missing value from an
    // unwanted one.
    QStringList flags{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("v"), QStringLiteral("version")};
    // The non-empty value name makes the parser expect a value, so "-style fusion a.gly" leaves
    // only a.gly as a file.
    for (const char* name : qtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : qtFlags) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
        flags << QString::fromLatin1(name);
    }
    // parse() only reports failure, where process() would print a message and exit by itself.
    const bool parsed = parser.parse(arguments);

    CommandLine result;
    // Help and version are looked at before the parse result, so "--help --bogus" still prints the
    // help; given both, help wins.
    if (parser.isSet(helpOption)) {
        result.request = CommandLine::Request::PrintHelp;
        return result;
    }
    if (parser.isSet(versionOption)) {
        result.request = CommandLine::Request::PrintVersion;
        return result;
    }
    if (!parsed) {
        result.request = CommandLine::Request::Reject;
        result.error = commandLineRefusal(parser, arguments, flags);
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        result.request = CommandLine::Request::Reject;
        result.error = QStringLiteral("можно указать только один ФАЙЛ");
        return result;
    }
    if (!files.isEmpty())
        result.fileToOpen = files.first();
    return result;
}

// The arguments decoded as QCoreApplication::arguments() decodes them.
CommandLine readCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    // The program name stays at index 0, because the parser and typedOptions both skip the first
    // argument.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return readCommandLine(arguments);
}

QString helpText()
{
    return QStringLiteral(
        "Использование: rastrel [ФАЙЛ]\n"
        "Rastrel — редактор шрифтов ZX Spectrum: рисует символы 8×8 точек, хранит шрифты в файлах .gly "
        "и выводит их в образ ленты TAP. Если указан ФАЙЛ, программа открывает его при запуске: шрифт .gly "
        "открывается, файл шрифта другого формата импортируется.\n"
        "  -h, --help     показать эту справку и выйти\n"
        "  -v, --version  показать версию программы и выйти\n");
}

QString versionText()
{
    return QStringLiteral("Rastrel " RASTREL_VERSION "\n"
                          "Редактор шрифтов ZX Spectrum с сохранением в файлы .gly и выводом в образ ленты TAP.\n");
}

// Exit codes are 0 when the text was printed, 1 when writing it failed and 2 for a refused command
// line; nullopt means the editor should start.
std::optional<int> answerWithoutEditor(const CommandLine& commandLine)
{
    switch (commandLine.request) {
    case CommandLine::Request::RunEditor: return std::nullopt;
    case CommandLine::Request::PrintHelp: return printText(stdout, helpText()) ? 0 : 1;
    case CommandLine::Request::PrintVersion: return printText(stdout, versionText()) ? 0 : 1;
    case CommandLine::Request::Reject: break;
    }
    // Only a refusal gets here. Its message goes to stderr, and the code stays 2 even if that
    // can't be written.
    printText(stderr, QStringLiteral("rastrel: %1\nСправка: rastrel --help\n").arg(commandLine.error));
    return 2;
}

}  // namespace rastrel
