#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>

namespace rastrel {

namespace {

// False when the text could not be written, for example to a full disk.
bool print(std::FILE* stream, const QString& text)
{
    return std::fputs(text.toUtf8().constData(), stream) >= 0 && std::fflush(stream) == 0;
}

}  // namespace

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
    const bool parsed = parser.parse(arguments);

    CommandLine result;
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
        const QString name = parser.unknownOptionNames().value(0);
        result.error = QStringLiteral("неизвестный параметр «%1»")
                           .arg((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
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

std::optional<int> answerHelpOrVersion(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    switch (readCommandLine(arguments).request) {
    case CommandLine::Request::PrintHelp:
        return print(stdout, helpText()) ? 0 : 1;
    case CommandLine::Request::PrintVersion:
        return print(stdout, versionText()) ? 0 : 1;
    default:
        return std::nullopt;
    }
}

int reportCommandLineError(const CommandLine& commandLine)
{
    print(stderr, QStringLiteral("rastrel: %1\nСправка: rastrel --help\n").arg(commandLine.error));
    return 2;
}

}  // namespace rastrel
