/*
 * Runs movra-cli by parsing the command line in two stages around one static table of commands.
 * The first parser takes the program's own options and stops at the command's name; the second is
 * set up from that command's table entry and has its argument count checked before the handler is
 * called. The command list and each command's help come from the same table, so a new entry shows
 * up in both by itself. Results go to out, problems to err, and the int handed back through the
 * calls is the exit status.
 */
#include "cli/cli_commands.h"

#include "export/series_csv.h"
#include "platform/file_service.h"
#include "platform/file_system.h"
#include "recording/frame_reader.h"
#include "recording/read_cache.h"

#include <QCoreApplication>

namespace movra::cli {

namespace {

using namespace Qt::StringLiterals;

// A missing text becomes a bare null and an empty one becomes "", so a script can tell the two
// apart.
QString jsonString(const std::optional<QString>& text) {
    if (!text)
        return QStringLiteral("null");
    QString escaped;
    for (const QChar c : *text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString jsonNumber(const std::optional<std::int16_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

} // namespace

int failWith(QTextStream& err, const QString& problem, int exitCode) {
    err << ErrorPrefix << problem << '\n';
    return exitCode;
}

int infoCommand(const QString& framePath, QTextStream& out, QTextStream& err) {
    LinuxFileSystem files;
    // Only a file that fails this test is a usage error. One that is there but is not a camera
    // frame still prints its object, with camera_frame false, and gives ExitOk.
    if (!fileSize(files, framePath)) {
        return failWith(err, CliText::tr("フレームファイルがありません: %1").arg(framePath),
                        ExitUsage);
    }
    FrameInfo info;
    RecordingParams params;
    // Both readers fill the same info through this one cache. The capture time is read by a call
    // of its own, whatever readFrameInfo then says about the file.
    ReadCache reads(files);
    readCaptureTime(framePath, info, reads);
    const bool cameraFrame = readFrameInfo(framePath, info, params, reads);
    // JSON for scripts: its keys are not translated.
    out << "{\"capture_time\": " << jsonString(info.captureDateTime)
        << ", \"x\": " << jsonString(info.gTextX()) << ", \"y\": " << jsonString(info.gTextY())
        << ", \"z\": " << jsonString(info.gTextZ())
        << ", \"camera_frame\": " << (cameraFrame ? "true" : "false")
        << ", \"trigger_offset\": " << jsonNumber(params.triggerOffset)
        << ", \"trigger_kind\": " << jsonString(params.triggerKindText) << "}\n";
    return ExitOk;
}

int seriesCommand(const QString& recordingFolder, QTextStream& out, QTextStream& err) {
    LinuxFileSystem files;
    if (!folderExists(files, recordingFolder)) {
        return failWith(err, CliText::tr("記録のフォルダがありません: %1").arg(recordingFolder),
                        ExitUsage);
    }
    const std::optional<RecordingSeries> series = loadRecordingSeries(files, recordingFolder);
    // The folder exists but gave no series, so this is ExitFailure, where a missing folder above
    // is ExitUsage.
    if (!series) {
        return failWith(err, CliText::tr("フレームファイルがありません: %1").arg(recordingFolder),
                        ExitFailure);
    }
    out << seriesCsvText(*series);
    return ExitOk;
}

namespace {

// value(0) would give an empty string for a missing argument, but runCommand has already refused a
// call with too few.
int runInfo(const QCommandLineParser& command, QTextStream& out, QTextStream& err) {
    return infoCommand(command.positionalArguments().value(0), out, err);
}

int runSeries(const QCommandLineParser& command, QTextStream& out, QTextStream& err) {
    return seriesCommand(command.positionalArguments().value(0), out, err);
}

// An argument of a command as its help shows it.
struct Argument {
    const char* name;
    const char* description;      // translated in the context CliText
    const char* syntax = nullptr; // how the usage line shows it, when not as its name
};

// One command of movra-cli: its name, what it does, its arguments (the last one may repeat up to
// maximumArguments times), its options and its runner.
struct Command {
    const char* name;
    const char* description; // translated in the context CliText
    QList<Argument> arguments;
    // Both bounds are inclusive and count the arguments typed, not the entries of the list above:
    // settings describes two arguments but takes 1 to 64, which is the card root and up to 63
    // key=value pairs.
    qsizetype minimumArguments;
    qsizetype maximumArguments;
    // Called without a null test, so a command that has no options of its own must name noOptions
    // here.
    void (*addOptions)(QCommandLineParser& parser);
    // Called only once help has been dealt with and the argument count is within bounds; its
    // result becomes the exit status.
    int (*run)(const QCommandLineParser& command, QTextStream& out, QTextStream& err);
};

void noOptions(QCommandLineParser&) {}

// Adds no option: it uses the addOptions hook to append the list of keys to the description
// already set on the parser.
void addSettingsHelp(QCommandLineParser& parser) {
    parser.setApplicationDescription(parser.applicationDescription() + u"\n\n"_s +
                                     settingsKeysText());
}

// More commands go into this table, each in a file of its own.
// Long as a flat table: one entry per command, its name, help text and handler.
const QList<Command>& commands() {
    // Built on the first call and kept until the program ends, which is why commandNamed can
    // return pointers into it. QT_TRANSLATE_NOOP only marks the texts for translation; the lookup
    // happens in translated() when a text is shown.
    static const QList<Command> table{
        {"info",
         QT_TRANSLATE_NOOP("CliText",
                           "フレームファイルの撮影時刻、G の値、記録の種類を JSON で表示します。"),
         {{"FRAME_FILE", QT_TRANSLATE_NOOP("CliText", "カメラのフレームファイル (djpegNNN.jpg)")}},
         1,
         1,
         noOptions,
         runInfo},
        {"series",
         QT_TRANSLATE_NOOP("CliText", "記録の G の値をプレーヤーと同じに読み、CSV で表示します。"),
         {{"RECORDING_FOLDER", QT_TRANSLATE_NOOP("CliText", "記録のフォルダ")}},
         1,
         1,
         noOptions,
         runSeries},
        {"list",
         QT_TRANSLATE_NOOP("CliText", "フォルダの記録をブラウザが並べる順に CSV で表示します。"),
         {{"FOLDER", QT_TRANSLATE_NOOP("CliText", "カード、記録フォルダ、または記録のフォルダ")}},
         1,
         1,
         addListOptions,
         runList},
        {"settings",
         QT_TRANSLATE_NOOP("CliText",
                           "カードの setup.dat を表示します。key=value を付けると書き換えます。"),
         {{"CARD_ROOT", QT_TRANSLATE_NOOP("CliText", "カードのフォルダ (VX350 を含むフォルダ)")},
          {"key=value", QT_TRANSLATE_NOOP("CliText", "書き換える設定"), "[key=value ...]"}},
         1,
         64,
         addSettingsHelp,
         runSettings},
        {"firmware",
         QT_TRANSLATE_NOOP(
             "CliText", "ファームウェアのバージョンを表示します (カメラのものでなければ 0.00)。"),
         {{"FILE", QT_TRANSLATE_NOOP("CliText", "ファームウェアのファイル (MainBoot.bin)")}},
         1,
         1,
         noOptions,
         runFirmware},
        {"export",
         QT_TRANSLATE_NOOP("CliText", "記録を事故記録として書き出します "
                                      "(元のファイル、チェックサム、動画、CSV、まとめのページ)。"),
         {{"RECORDING_FOLDER", QT_TRANSLATE_NOOP("CliText", "記録のフォルダ")},
          {"OUT_DIR",
           QT_TRANSLATE_NOOP("CliText", "書き出し先の新しいフォルダまたは空のフォルダ")}},
         2,
         2,
         noOptions,
         runExport},
        {"check",
         QT_TRANSLATE_NOOP("CliText", "カードを点検し、見つかった問題を 1 行ずつ表示します。"),
         {{"FOLDER", QT_TRANSLATE_NOOP("CliText", "カード、記録フォルダ、または記録のフォルダ")}},
         1,
         1,
         noOptions,
         runCheck},
        {"backup",
         QT_TRANSLATE_NOOP("CliText", "カードの記録を読み返して確かめながらバックアップします。"),
         {{"CARD_ROOT", QT_TRANSLATE_NOOP("CliText", "カード、記録フォルダ、または記録のフォルダ")},
          {"DEST_DIR", QT_TRANSLATE_NOOP("CliText", "バックアップ先のフォルダ (カードの外)")}},
         2,
         2,
         noOptions,
         runBackup},
    };
    return table;
}

// The context must be the one named in the table's QT_TRANSLATE_NOOP marks, otherwise the lookup
// finds nothing and the source text is shown.
QString translated(const char* text) {
    return QCoreApplication::translate("CliText", text);
}

QString programName() {
    return u"movra-cli"_s;
}

QString versionText() {
    return programName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
}

QString commandListText() {
    QString text = CliText::tr("コマンド:") + u'\n';
    // Names are padded to ten columns so that the descriptions line up: "list" gets six spaces. A
    // name of ten letters or more would run straight into its description.
    for (const Command& command : commands())
        text += u"  "_s + QString::fromLatin1(command.name).leftJustified(10) +
                translated(command.description) + u'\n';
    text += u'\n' + CliText::tr("コマンドごとの説明: movra-cli COMMAND --help");
    return text;
}

const QString HelpOption = u"help"_s;

// Qt's own help option would add --help-all, which lists options of Qt that no command takes.
void addHelpOption(QCommandLineParser& parser) {
    parser.addOption({{u"h"_s, HelpOption}, CliText::tr("この説明を表示します。")});
}

// The parsers are run with parse(), not process(), so Qt neither prints help nor exits by itself;
// each stage has to ask here.
bool helpAsked(const QCommandLineParser& parser) {
    return parser.isSet(HelpOption);
}

// The parser of the program's own options, before the command.
void setUpProgramParser(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        CliText::tr("ドライブレコーダーのメモリーカードを読み、点検し、"
                    "バックアップします。") +
        u"\n\n"_s + commandListText());
    addHelpOption(parser);
    parser.addVersionOption();
    // Declared for the help text only; run() takes the command's name from the positional
    // arguments itself.
    parser.addPositionalArgument(u"COMMAND"_s, CliText::tr("実行するコマンド"));
    // Everything from the command on is the command's.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
}

void setUpCommandParser(const Command& command, QCommandLineParser& parser) {
    parser.setApplicationDescription(translated(command.description));
    addHelpOption(parser);
    for (const Argument& argument : command.arguments)
        parser.addPositionalArgument(
            QLatin1StringView(argument.name), translated(argument.description),
            QLatin1StringView(argument.syntax ? argument.syntax : argument.name));
    // Comes after setApplicationDescription, because addSettingsHelp extends the description it
    // finds; in the other order the keys would be overwritten.
    command.addOptions(parser);
}

// The usage text of a parser. Qt names the program as it was called (its whole path); the text
// names it movra-cli, with the command after it.
QString helpText(const QCommandLineParser& parser, const char* commandName) {
    QString text = parser.helpText();
    const QStringList called = QCoreApplication::arguments();
    QString name = programName();
    if (commandName != nullptr)
        name += u' ' + QLatin1StringView(commandName);
    // Replaces only the first occurrence, the one in the usage line: "./movra-cli [options]"
    // becomes "movra-cli list [options]" for the command list. Without a called name, or when it
    // does not occur, the text stays as Qt made it.
    if (const qsizetype at = called.isEmpty() ? -1 : text.indexOf(called.front()); at >= 0)
        text.replace(at, called.front().size(), name);
    return text;
}

// What is wrong, the usage line, and where the help is.
int usageError(const QString& problem, const QCommandLineParser& parser, const char* commandName,
               QTextStream& err) {
    // The usage line is the help text up to its first line break.
    const QString usageLine = helpText(parser, commandName).section(u'\n', 0, 0);
    const QString helpCall = commandName != nullptr
                                 ? u"movra-cli %1 --help"_s.arg(QLatin1StringView(commandName))
                                 : u"movra-cli --help"_s;
    err << ErrorPrefix << problem << '\n'
        << usageLine << '\n'
        << CliText::tr("詳しくは %1 を見てください。").arg(helpCall) << '\n';
    return ExitUsage;
}

// The whole name must match, letter case included: "List" or "li" gives nullptr. The pointer
// refers to the static table, so the caller does not own it.
const Command* commandNamed(const QString& name) {
    for (const Command& command : commands()) {
        if (name == QLatin1StringView(command.name))
            return &command;
    }
    return nullptr;
}

int runCommand(const Command& command, const QStringList& arguments, QTextStream& out,
               QTextStream& err) {
    QCommandLineParser parser;
    setUpCommandParser(command, parser);
    // parse() skips the first element as the program's name, so one is put in front; without it
    // the command's first argument would be lost. Options the command does not know end here, even
    // beside --help.
    if (!parser.parse(QStringList{programName()} + arguments))
        return usageError(parser.errorText(), parser, command.name, err);
    // Asked before the arguments are counted, since "export --help" has none and would otherwise
    // be refused as too few.
    if (helpAsked(parser)) {
        out << helpText(parser, command.name);
        return ExitOk;
    }
    const qsizetype count = parser.positionalArguments().size();
    if (count < command.minimumArguments)
        return usageError(CliText::tr("引数が足りません。"), parser, command.name, err);
    if (count > command.maximumArguments)
        return usageError(CliText::tr("引数が多すぎます。"), parser, command.name, err);
    return command.run(parser, out, err);
}

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    setUpProgramParser(parser);
    if (!parser.parse(QStringList{programName()} + arguments))
        return usageError(parser.errorText(), parser, nullptr, err);
    // Since parsing stops at the command, "list /card --sort C" arrives here as four positional
    // arguments, and --sort is not taken for an unknown option of the program.
    const QStringList rest = parser.positionalArguments();
    if (rest.isEmpty()) {
        // Looked at only when no command is given, so "--version list" runs list; given together
        // with --help, the version wins.
        if (parser.isSet(u"version"_s)) {
            out << versionText();
            return ExitOk;
        }
        if (helpAsked(parser)) {
            out << helpText(parser, nullptr);
            return ExitOk;
        }
        return usageError(CliText::tr("コマンドがありません。"), parser, nullptr, err);
    }
    // The command gets what follows its name, for example "/card", "--sort" and "C". When the
    // program's own --help is set, that alone is passed on, and the command's other arguments are
    // dropped.
    const Command* command = commandNamed(rest.front());
    if (command == nullptr)
        return usageError(CliText::tr("そのようなコマンドはありません: %1").arg(rest.front()),
                          parser, nullptr, err);
    // "movra-cli --help list" asks for the help of list.
    return runCommand(*command, helpAsked(parser) ? QStringList{u"--help"_s} : rest.mid(1), out,
                      err);
}

} // namespace movra::cli
