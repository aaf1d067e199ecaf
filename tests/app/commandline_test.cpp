/*
 * Checks how a list of arguments becomes a request, a file to open and an error text. A table
 * pairs each list with the three expected results, and one loop compares them.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>
#include <ostream>

#include "commandline.h"

using namespace rastrel;
using Request = CommandLine::Request;

namespace rastrel {

// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of
// Request. The names are indexed by the enumerator's value: their order must follow the
// enumeration, and a new request needs a name here.
void PrintTo(Request request, std::ostream* os)
{
    const char* names[] = {"RunEditor", "PrintHelp", "PrintVersion", "Reject"};
    *os << names[static_cast<int>(request)];
}

}  // namespace rastrel

namespace {

struct CommandLineCase {
    QStringList arguments;  // after the program's name
    Request request;
    // No value means that no file was named.
    std::optional<QString> fileToOpen;
    QString error;
};

}  // namespace

TEST(CommandLine, ReadsTheFileTheInformationRequestsAndTheErrors)
{
    const QString oneFile = QStringLiteral("можно указать только один ФАЙЛ");
    // A request for help wins over one for the version and over errors, wherever it stands on the
    // line. After "--" an argument is a file name even if it begins with a dash, so "-h" is opened
    // there.
    const CommandLineCase cases[] = {
        {{}, Request::RunEditor, std::nullopt, {}},
        {{"шрифты/a.gly"}, Request::RunEditor, "шрифты/a.gly", {}},
        {{"--", "-h"}, Request::RunEditor, "-h", {}},
        {{"-h"}, Request::PrintHelp, std::nullopt, {}},
        {{"--help"}, Request::PrintHelp, std::nullopt, {}},
        {{"a.gly", "-v"}, Request::PrintVersion, std::nullopt, {}},
        {{"--version"}, Request::PrintVersion, std::nullopt, {}},
        {{"--version", "--help"}, Request::PrintHelp, std::nullopt, {}},
        // Before QApplication the options of Qt are still on the line: neither they nor
        // their values stop the answer, and the "h" inside one is not the help.
        {{"-platformpluginpath", "/x", "-style", "fusion", "--version"}, Request::PrintVersion, std::nullopt, {}},
        {{"--bogus", "a.gly", "b.gly", "--help"}, Request::PrintHelp, std::nullopt, {}},
        {{"--bogus", "a.gly"}, Request::Reject, std::nullopt, "неизвестный параметр «--bogus»"},
        {{"-x"}, Request::Reject, std::nullopt, "неизвестный параметр «-x»"},
        {{"a.gly", "b.gly"}, Request::Reject, std::nullopt, oneFile},
        // The line is read before QApplication has taken Qt's options and their values out.
        {{"-platform", "xcb", "-style=fusion", "-reverse", "--qwindowtitle", "T", "-display", ":1", "a.gly"},
         Request::RunEditor, "a.gly", {}},
        {{"-platform", "offscreen", "-bogus=1"}, Request::Reject, std::nullopt, "неизвестный параметр «-bogus»"},
        {{"a.gly", "-style"}, Request::Reject, std::nullopt, "у параметра «-style» нет значения"},
        {{"--reverse=1", "a.gly"}, Request::Reject, std::nullopt, "параметр «--reverse» пишется без значения"},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        // The list begins with the program's name, as argv does, so the arguments of a case start
        // at its second element.
        const CommandLine read = readCommandLine(QStringList{QStringLiteral("rastrel")} + c.arguments);
        EXPECT_EQ(read.request, c.request);
        EXPECT_EQ(read.fileToOpen, c.fileToOpen);
        EXPECT_EQ(read.error, c.error);
    }
}
