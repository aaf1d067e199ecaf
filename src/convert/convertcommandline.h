#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "convert/conversion.h"

namespace rastrel {

// What the command line of rastrel-convert asks for: the files to convert, each with its
// output, format, sets and tape options, or a text to print, or why the line is wrong.
struct ConvertCommandLine {
    enum class Request { Convert, PrintHelp, PrintVersion, ListFormats, Reject };

    Request request = Request::Convert;
    std::vector<Conversion> conversions;  // for Convert, at least one
    std::optional<std::string> intoFolder;  // the folder of -o, as the file system names it
    QString error;                        // one Russian line, for Reject
};

// Reads the arguments, the program's name first: `IN OUT`, or `IN... -o FOLDER` with a
// format given by --to; --help, --version and --list-formats win over anything else.
ConvertCommandLine readConvertCommandLine(const QStringList& arguments);

// The texts of --help, --version and --list-formats, each ending in a newline.
QString convertHelpText();
QString convertVersionText();
QString formatListText();

}  // namespace rastrel
