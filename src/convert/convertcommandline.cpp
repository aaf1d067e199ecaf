/*
 * Turns the arguments of rastrel-convert into one ConvertCommandLine and composes the texts it can
 * print. Reading keeps a fixed order: requests for a text, faults in the options themselves, the
 * number of files, the format, the options that depend on the format, and at last one Conversion
 * for each input. The first fault ends the reading with a Reject result. No font is read here, so
 * faults that need the input's contents are left to convertFile. A format is held as a pointer to
 * its table row, and several checks tell formats apart by that address.
 */
#include "convertcommandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <algorithm>
#include <map>

#include "commandline.h"
#include "document/documentcommands.h"
#include "formats/export/fzxexport.h"

namespace rastrel {

namespace {

// A path as the file system names it: the argument in the local 8-bit encoding, as it was typed.
std::string localPath(const QString& argument) { return QFile::encodeName(argument).toStdString(); }

QString quoted(const QString& text) { return QStringLiteral("«%1»").arg(text); }

// Starts from an empty result, so conversions gathered before the fault are not handed on.
ConvertCommandLine rejected(const QString& error)
{
    ConvertCommandLine result;
    result.request = ConvertCommandLine::Request::Reject;
    result.error = error;
    return result;
}

// A load address of the tape: a whole number 0..65535, in decimal or, after 0x, in hexadecimal.
std::optional<std::uint16_t> addressNumber(const QString& text)
{
    bool ok = false;
    const bool hexadecimal = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    // The digits are converted without their prefix: "0xEA60" is read as EA60 in base 16 and gives
    // 60000. A bare "0x" leaves an empty text, which fails to convert.
    const uint value = (hexadecimal ? text.mid(2) : text).toUInt(&ok, hexadecimal ? 16 : 10);
    // toUInt skips blanks around a number and takes a plus sign, so both are refused by looking at
    // the text itself. The bound has to come before the cast, which would turn 65536 into 0.
    if (!ok || value > 65535 || text.contains(QLatin1Char('+')) || text.trimmed() != text)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

ConvertCommandLine readConvertCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // In this mode "-to" means "--to"; by default Qt would read it as -t with the value "o". It
    // has to be set before parse().
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption listFormats(QStringLiteral("list-formats"));
    // The long name stands last in each list, because the message about a repeated option takes
    // names().last().
    const QCommandLineOption folder(QStringList{QStringLiteral("o"), QStringLiteral("output-folder")}, QString(),
                                    QStringLiteral("folder"));
    const QCommandLineOption to(QStringList{QStringLiteral("t"), QStringLiteral("to")}, QString(),
                                QStringLiteral("format"));
    const QCommandLineOption sets(QStringList{QStringLiteral("s"), QStringLiteral("sets")}, QString(),
                                  QStringLiteral("sets"));
    const QCommandLineOption address(QStringLiteral("address"), QString(), QStringLiteral("address"));
    const QCommandLineOption name(QStringLiteral("name"), QString(), QStringLiteral("name"));
    const QCommandLineOption loader(QStringLiteral("loader"));
    const QCommandLineOption proportional(QStringLiteral("proportional"));
    const QCommandLineOption tracking(QStringLiteral("tracking"), QString(), QStringLiteral("pixels"));
    parser.addOptions({help, version, listFormats, folder, to, sets, address, name, loader, proportional, tracking});
    // The options that take no value, under both of their names, for commandLineRefusal. An option
    // added above without a value belongs here too.
    const QStringList flags{QStringLiteral("h"),       QStringLiteral("help"),         QStringLiteral("v"),
                            QStringLiteral("version"), QStringLiteral("list-formats"), QStringLiteral("loader"),
                            QStringLiteral("proportional")};
    // parse() only reports a fault, where process() would print it and exit. The outcome is kept
    // aside until the requests for a text have been looked at.
    const bool parsed = parser.parse(arguments);

    ConvertCommandLine result;
    // These three are tested before the parse outcome, so --help next to an unknown option still
    // prints the help. Given together, --help wins over --version, and --version over
    // --list-formats.
    if (parser.isSet(help)) {
        result.request = ConvertCommandLine::Request::PrintHelp;
        return result;
    }
    if (parser.isSet(version)) {
        result.request = ConvertCommandLine::Request::PrintVersion;
        return result;
    }
    if (parser.isSet(listFormats)) {
        result.request = ConvertCommandLine::Request::ListFormats;
        return result;
    }
    if (!parsed)
        return rejected(commandLineRefusal(parser, arguments, flags));
    // An option given twice would leave one of its values unused.
    for (const QCommandLineOption* option : {&folder, &to, &sets, &address, &name, &tracking})
        if (parser.values(*option).size() > 1)
            return rejected(QStringLiteral("параметр «--%1» указан больше одного раза").arg(option->names().last()));

    const QStringList files = parser.positionalArguments();
    const bool intoFolder = parser.isSet(folder);
    if (files.isEmpty())
        return rejected(intoFolder ? QStringLiteral("не указаны файлы для преобразования")
                                   : QStringLiteral("не указаны ВХОД и ВЫХОД"));
    // Without a folder the two names are exactly the input and the output; with one, every name is
    // an input.
    if (!intoFolder && files.size() != 2)
        return rejected(files.size() == 1 ? QStringLiteral("не указан ВЫХОД")
                                          : QStringLiteral("файлов больше двух: чтобы преобразовать несколько, "
                                                           "укажите папку для них: -o ПАПКА"));

    const ExportFormat* format = nullptr;
    // --to goes before the extension of the output, so an output may bear any name once the format
    // is given. A folder has no extension to judge by, hence --to is required with -o.
    if (parser.isSet(to)) {
        format = exportFormatNamed(parser.value(to).toStdString());
        if (!format)
            return rejected(QStringLiteral("неизвестный формат %1; форматы: rastrel-convert --list-formats")
                                .arg(quoted(parser.value(to))));
    } else if (intoFolder) {
        return rejected(QStringLiteral("с -o ПАПКА укажите формат: --to ФОРМАТ"));
    } else {
        format = exportFormatOfExtension(localPath(files[1]), false);
        if (!format)
            return rejected(QStringLiteral("по имени %1 формат не узнать: укажите его, --to ФОРМАТ")
                                .arg(quoted(files[1])));
    }

    // --proportional picks the proportional row of the FZX font, which shares its extension.
    const ExportFormat& proportionalFzx = *exportFormatNamed("fzx-proportional");
    // The extensions are compared, not the rows, so both FZX rows pass, and --proportional next to
    // --to fzx-proportional does no harm.
    if (parser.isSet(proportional)) {
        if (format->extension != proportionalFzx.extension)
            return rejected(QStringLiteral("--proportional — параметр шрифта FZX, а формат не fzx"));
        format = &proportionalFzx;
    }
    // Has to follow the switch of rows above. --to fzx-proportional satisfies it without
    // --proportional.
    if (parser.isSet(tracking) && format != &proportionalFzx)
        return rejected(QStringLiteral("--tracking — параметр пропорционального шрифта FZX: укажите и --proportional"));

    // Holds the settings common to all inputs; the loop at the end fills in the paths and stores a
    // copy for each input.
    Conversion conversion;
    conversion.format = format;
    if (parser.isSet(tracking)) {
        bool ok = false;
        const QString text = parser.value(tracking);
        const int pixels = text.toInt(&ok);
        // toInt takes " 3" and "+3" as 3, so the text is checked as well as the number. Without
        // --tracking the default of Conversion stays.
        if (!ok || pixels < 0 || pixels > fzxMaxTracking || text.trimmed() != text || text.contains(QLatin1Char('+')))
            return rejected(QStringLiteral("неверный интервал %1: нужно целое число точек от 0 до %2")
                                .arg(quoted(text))
                                .arg(fzxMaxTracking));
        conversion.fzxTracking = pixels;
    }
    if (parser.isSet(sets)) {
        // An empty value is refused as a faulty list, so it can't pass for the empty vector that
        // means all sets.
        const auto list = readSetList(parser.value(sets).toStdString());
        if (!list)
            return rejected(QStringLiteral("неверный список наборов %1: нужны номера от 0 до 63 и их диапазоны "
                                           "через запятую, например 0,2,5-7")
                                .arg(quoted(parser.value(sets))));
        conversion.sets = *list;
    }
    if ((parser.isSet(address) || parser.isSet(name) || parser.isSet(loader)) && format != &tapeFormat())
        return rejected(QStringLiteral("--address, --name и --loader — параметры ленты, а формат не tap"));
    if (parser.isSet(address)) {
        const auto number = addressNumber(parser.value(address));
        if (!number)
            return rejected(QStringLiteral("неверный адрес %1: нужно целое число от 0 до 65535")
                                .arg(quoted(parser.value(address))));
        // Only the range is known to be right here; convertFile checks the address against the
        // number of sets once the font is read.
        conversion.tape.address = *number;
    }
    if (parser.isSet(name)) {
        conversion.tape.name = parser.value(name).toStdString();
        // Set even when the name given is empty; otherwise convertFile would put the output's file
        // name in its place.
        conversion.tapeNameGiven = true;
    }
    conversion.tape.withLoader = parser.isSet(loader);

    // Kept apart from the conversions for main, which makes the folder before the first file is
    // converted.
    if (intoFolder)
        result.intoFolder = localPath(parser.value(folder));
    // Two inputs of one name would be written to one output, the second over the first.
    std::map<std::string, QString> inputOf;
    // Without a folder files[1] is the output, so only the first name is an input.
    const QStringList inputs = intoFolder ? files : files.mid(0, 1);
    for (const QString& input : inputs) {
        conversion.input = localPath(input);
        conversion.output = intoFolder ? outputPathIn(localPath(parser.value(folder)), conversion.input, *format)
                                       : localPath(files[1]);
        // emplace leaves an existing entry alone, so earlier still names the first input. With -o
        // out, a/font.gly and b/font.gly both lead to out/font plus the extension, and the second
        // is refused; so is one input named twice.
        const auto [earlier, added] = inputOf.emplace(conversion.output, input);
        if (!added)
            return rejected(QStringLiteral("%1 и %2 записались бы в один файл %3")
                                .arg(quoted(earlier->second), quoted(input),
                                     quoted(QFile::decodeName(QByteArray::fromStdString(conversion.output)))));
        result.conversions.push_back(conversion);
    }
    // The request is still Convert, its default, and the check for empty files above guarantees at
    // least one conversion.
    return result;
}

QString convertHelpText()
{
    // The names come from the export table, so the help follows it; the defaults and ranges in the
    // text below are written by hand and must be kept in step.
    QStringList names;
    for (const ExportFormat& format : exportFormats())
        names << QString::fromStdString(format.name());
    // arg() replaces place markers anywhere in this text, so a percent sign before a digit can't
    // be used as plain text.
    return QStringLiteral(
        "Использование: rastrel-convert [ПАРАМЕТРЫ] ВХОД ВЫХОД\n"
        "       rastrel-convert [ПАРАМЕТРЫ] --to ФОРМАТ -o ПАПКА ВХОД...\n"
        "Преобразует шрифты ZX Spectrum из файла в файл без окна, теми же средствами, что и редактор Rastrel. "
        "Вид ВХОДА узнаётся по содержимому, формат ВЫХОДА — по его расширению или по --to. С -o каждый ВХОД "
        "записывается в ПАПКУ под своим именем с расширением формата.\n"
        "  -t, --to ФОРМАТ           формат вывода: %1\n"
        "  -o, --output-folder ПАПКА папка для преобразованных файлов\n"
        "  -s, --sets СПИСОК         только эти наборы, с 0: например 0-3 или 0,2,5-7\n"
        "      --address АДРЕС       адрес загрузки шрифта с ленты (по умолчанию 60000)\n"
        "      --name ИМЯ            имя в заголовке ленты (по умолчанию имя файла ВЫХОДА)\n"
        "      --loader              начать ленту загрузчиком на Бейсике\n"
        "      --proportional        шрифт FZX пропорциональный: ширина символа по его рисунку\n"
        "      --tracking ТОЧКИ      интервал между символами пропорционального FZX, 0..8 (по умолчанию 1)\n"
        "      --list-formats        перечислить форматы чтения и записи и выйти\n"
        "  -h, --help                показать эту справку и выйти\n"
        "  -v, --version             показать версию программы и выйти\n"
        "Код выхода: 0 — всё преобразовано, 1 — какой-то файл не преобразован, 2 — ошибка в командной строке.\n")
        .arg(names.join(QStringLiteral(", ")));
}

QString convertVersionText()
{
    // RASTREL_VERSION has to be a string literal, since it is joined with its neighbours at
    // compile time.
    return QStringLiteral("rastrel-convert " RASTREL_VERSION "\n"
                          "Преобразование шрифтов ZX Spectrum из командной строки.\n");
}

QString formatListText()
{
    QString text = QStringLiteral("Чтение (вид файла узнаётся по содержимому):\n");
    // The star is dropped from the pattern, so "*.gly" is listed as ".gly".
    for (const FileFilter& kind : importFormats())
        text += QStringLiteral("  %1: %2\n")
                    .arg(QString::fromStdString(kind.description),
                         QString::fromStdString(kind.pattern).remove(QLatin1Char('*')));
    text += QStringLiteral("Запись (--to ФОРМАТ или расширение ВЫХОДА):\n");
    // The names in a column as wide as the longest of them.
    int nameWidth = 0;
    for (const ExportFormat& format : exportFormats())
        nameWidth = std::max(nameWidth, static_cast<int>(format.name().size()));
    // A negative width makes arg() pad on the right: names are filled up to the longest,
    // extensions to five characters. The description goes in last, so nothing in it is taken for a
    // place marker.
    for (const ExportFormat& format : exportFormats())
        text += QStringLiteral("  %1 %2  %3\n")
                    .arg(QString::fromStdString(format.name()), -nameWidth)
                    .arg(QString::fromStdString(format.extension), -5)
                    .arg(QString::fromStdString(format.filter.description));
    return text;
}

}  // namespace rastrel
