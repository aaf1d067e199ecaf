// rastrel-convert: converts font files without a display, through the readers and writers
// of the editor and its checked write.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <unistd.h>

#include "commandline.h"
#include "convertcommandline.h"
#include "files/checkedfile.h"
#include "files/qtfiles.h"

namespace {

using namespace rastrel;

// More files than this show how far the work has gone, on a terminal.
constexpr std::size_t quietFileCount = 5;

// Converts every file in turn and gives the exit code: 0 when all were written, 1 when any
// was not. Each failure is one line on standard error; on a terminal, with more than a few
// files, a line "12/700" there shows the progress and is cleared at the end.
int convertAll(const std::vector<Conversion>& conversions)
{
    QtFiles files;
    staleTemporaryScan = StaleTemporaryScan::firstWriteInFolder;
    const bool progress = conversions.size() > quietFileCount && ::isatty(STDERR_FILENO) == 1;
    const QString clearLine = progress ? QStringLiteral("\r\033[K") : QString();
    bool allWritten = true;
    for (std::size_t i = 0; i < conversions.size(); ++i) {
        const Conversion& conversion = conversions[i];
        if (const auto fault = convertFile(conversion, files)) {
            allWritten = false;
            printText(stderr, QStringLiteral("%1rastrel-convert: %2: %3\n")
                                  .arg(clearLine, QString::fromLocal8Bit(conversion.input), QString::fromStdString(*fault)));
        }
        if (progress)
            printText(stderr, QStringLiteral("\r%1/%2").arg(i + 1).arg(conversions.size()));
    }
    if (progress)
        printText(stderr, clearLine);
    return allWritten ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Qt Core alone: the pictures go through QImage, which needs no display and no
    // platform plugin.
    QCoreApplication app(argc, argv);
    const ConvertCommandLine commandLine = readConvertCommandLine(QCoreApplication::arguments());
    switch (commandLine.request) {
    case ConvertCommandLine::Request::PrintHelp: return printText(stdout, convertHelpText()) ? 0 : 1;
    case ConvertCommandLine::Request::PrintVersion: return printText(stdout, convertVersionText()) ? 0 : 1;
    case ConvertCommandLine::Request::ListFormats: return printText(stdout, formatListText()) ? 0 : 1;
    case ConvertCommandLine::Request::Reject:
        printText(stderr, QStringLiteral("rastrel-convert: %1\nСправка: rastrel-convert --help\n").arg(commandLine.error));
        return 2;
    case ConvertCommandLine::Request::Convert: break;
    }
    // The folder of -o is made when it is missing; where it cannot be, each file says why.
    if (commandLine.intoFolder)
        QDir().mkpath(QFile::decodeName(QByteArray::fromStdString(*commandLine.intoFolder)));
    return convertAll(commandLine.conversions);
}
