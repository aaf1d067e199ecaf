#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace rastrel {

// What the command line `rastrel [ФАЙЛ]` asks for.
struct CommandLine {
    enum class Request { RunEditor, PrintHelp, PrintVersion, Reject };

    Request request = Request::RunEditor;
    std::optional<QString> fileToOpen;  // the FILE argument as given, for RunEditor
    QString error;                      // one Russian line, for Reject
};

// Reads the arguments, the program's name first. --help and --version win over anything
// else on the line, so they are answered even beside options that only Qt knows.
CommandLine readCommandLine(const QStringList& arguments);

// The texts printed for --help and --version, each ending in a newline.
QString helpText();
QString versionText();

// Prints the help or the version when the arguments ask for one and gives the exit code:
// 0, or 1 when the text could not be written; nothing otherwise. Runs before QApplication
// exists, so it needs no display.
std::optional<int> answerHelpOrVersion(int argc, char* argv[]);

// Prints the error of a rejected command line on stderr and gives the exit code 2.
int reportCommandLineError(const CommandLine& commandLine);

}  // namespace rastrel
