#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

class QCommandLineParser;

namespace rastrel {

// What the command line `rastrel [ФАЙЛ]` asks for.
struct CommandLine {
    enum class Request { RunEditor, PrintHelp, PrintVersion, Reject };

    Request request = Request::RunEditor;
    std::optional<QString> fileToOpen;  // the FILE argument as given, for RunEditor
    QString error;                      // one Russian line, for Reject
};

// Reads the arguments, the program's name first, as main gets them: before QApplication,
// so that every answer comes without a display. Qt's own options (-platform, -style,
// -display...) are still on the line then; they and their values pass. --help and
// --version win over anything else on the line.
CommandLine readCommandLine(const QStringList& arguments);
CommandLine readCommandLine(int argc, char* argv[]);

// The texts printed for --help and --version, each ending in a newline.
QString helpText();
QString versionText();

// Answers a command line that does not run the editor and gives the exit code: the help or
// the version on stdout, 0 (1 when the text could not be written); the error of a rejected
// line on stderr, 2. Nothing for a line that runs the editor. Needs no display.
std::optional<int> answerWithoutEditor(const CommandLine& commandLine);

// Writes the text in UTF-8 and flushes the stream; false when it could not be written, for
// example to a full disk.
bool printText(std::FILE* stream, const QString& text);

// Why the parser refused the arguments, as a Russian phrase for the line after the
// program's name; flags names the options that take no value.
QString commandLineRefusal(const QCommandLineParser& parser, const QStringList& arguments, const QStringList& flags);

}  // namespace rastrel
