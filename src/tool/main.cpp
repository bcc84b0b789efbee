// trovella-tool: the desktop program's own conversions and checks, for scripts.
#include "toolcommands.h"

#include "platform/settings.h"
#include "storage/fieldnames.h"

#include <QApplication>

#include <cstdio>

namespace {
// Kept by hand: nothing ties this text to the parsers of the commands or to ToolExit, so a new
// option, command or exit code has to be added here too. The names of the reports are not in it;
// printUsage puts them after it. It is printed with fputs, so a percent sign in it would need no
// doubling.
const char* const usage =
    "usage: trovella-tool COMMAND ...\n"
    "\n"
    "  export-csv ITEMFILE [CSVFILE] [--force]   write an item file as a CSV file\n"
    "  import-csv CSVFILE [ITEMFILE] [--force]   build a new item file from a CSV file\n"
    "  import-tps FILE.tps [ITEMFILE] [--force]  build a new item file from an item file\n"
    "         [--password P]                     of the older TPS format\n"
    "  export-table ITEMFILE OUT.csv [--force]   write every field of every item as a\n"
    "         [--captions] [--settings FILE]     spreadsheet: a header row of the field\n"
    "                                            names (the user's with --captions)\n"
    "  import-table TABLE.csv ITEMFILE [--force] build a new item file from a spreadsheet's\n"
    "         [--map \"Column=Field,...\"]         table with a row of column names: each\n"
    "         [--decimal-comma] [--day-first]    column's field guessed from its name\n"
    "                                            unless mapped (Field a default name:\n"
    "                                            Item, Buy Price...); amounts with the\n"
    "                                            decimal mark each column's values show,\n"
    "                                            dates month/day/year or ISO; every value\n"
    "                                            not read is told and nothing is written\n"
    "  export-archive ITEMFILE OUT.zip [--force] write an item file and its documents as\n"
    "                                            one archive: the CSV, a manifest and\n"
    "                                            each document once\n"
    "  import-archive ARCHIVE.zip ITEMFILE       build a new item file and its documents\n"
    "         [--force]                          from such an archive\n"
    "  check ITEMFILE                            check an item file and the documents it\n"
    "                                            keeps, and count its items\n"
    "  recover ITEMFILE                          roll back an interrupted change, then check\n"
    "  backups ITEMFILE                          list the item file's backups: when taken,\n"
    "                                            items, total value (damaged ones as such)\n"
    "  restore BACKUP ITEMFILE [--force]         make a new item file from a backup\n"
    "  report NAME ITEMFILE -o OUT.pdf           print a report or label sheet to PDF\n"
    "         [--settings FILE]                  field names from this settings file\n"
    "         [--fields A,B,...] [--sort FIELD]  the custom report's fields and order,\n"
    "         [--from TEXT] [--to TEXT]          and its range\n"
    "         [--start N] [--offset X,Y]         a label sheet from label N of the first\n"
    "                                            sheet, its labels moved X inches right and\n"
    "                                            Y down (in hundredths, at most 0.50) for\n"
    "                                            this run instead of the settings' offset\n"
    "         [--items N,N,...] [--rooms ROOM]   a label sheet or box label for the items\n"
    "                                            of these numbers (TRV-N or N) or of one\n"
    "                                            room only; STOCK-qr prints each label\n"
    "                                            with its item's QR code\n"
    "         [--no-photos] [--thumbnails]       the insurance inventory: without photos,\n"
    "         [--photos-only]                    with the other photos small, without the\n"
    "         [--as-many-as-fit] [--by-heir]     receipts and other papers, several items\n"
    "         [--rooms A,B,...] [--limit AMOUNT] a page, grouped by heir, of these rooms\n"
    "                                            only, listing the items valued above\n"
    "                                            AMOUNT (2500.00); photos and papers that\n"
    "                                            cannot be printed are named on standard\n"
    "                                            error\n"
    "         [--since DATE]                     not-seen: the items not seen since the day\n"
    "         [--items N,N,...] [--photos]       claim: the loss claim of these item numbers\n"
    "         [--csv OUT.csv]                    or --rooms, with photos, and as a spreadsheet\n"
    "  report box ITEMFILE --stock STOCK         one label for a box: its items' numbers\n"
    "         -o OUT.pdf [--start N]             and titles as far as they fit, and a QR\n"
    "         (--rooms ROOM | --items N,N,...)   code of all their numbers\n"
    "  report calibration STOCK -o OUT.pdf       the calibration page of a label stock:\n"
    "         [--offset X,Y] [--settings FILE]   its labels' outlines, moved by the offset\n"
    "                                            told or kept\n"
    "  household ITEMFILE [--owner TEXT]         print the household's details, or set\n"
    "         [--address TEXT] [--insurer TEXT]  the ones given: the one command that\n"
    "         [--policy TEXT] [--agent-phone T]  changes an existing item file, refused\n"
    "                                            while Trovella Manager has it open\n"
    "  --help, --version                         (also COMMAND --help)\n"
    "\n"
    "Options end at \"--\": the words after it are files, even when they begin with \"-\".\n"
    "Without a target name, the target is in the source's folder, named as the source\n"
    "up to the first \".\" of its file name, followed by CSV or TRV. An existing target\n"
    "is replaced only with --force, and only by a whole new file; the item file a\n"
    "running Trovella Manager has open is never written.\n"
    "\n"
    "Exit codes, the same for a file in the same state in every command: 0 done (an\n"
    "import that cut long texts warns on standard error), 1 the command failed,\n"
    "2 usage error, 3 cannot open the file, 4 not an item file (an empty file too),\n"
    "5 keys must be rebuilt, 6 damaged or no database at all, 7 an interrupted change\n"
    "(a crash or a full disk during a save or an import) is still to be rolled back:\n"
    "opening the file in Trovella Manager, or recover, rolls it back; 8 a document or an\n"
    "archive does not hold what it names (missing, changed, or an archive entry that is\n"
    "compressed, unknown or tampered with), 9 a conversion read fewer records than its\n"
    "source holds (the target holds those it read; standard output says which could\n"
    "not be). backups exits 1 when the item file has none; restore gives the code of\n"
    "the backup's state.\n";
} // namespace

// Writes one message to standard error, which leaves standard output to a command's results. It
// does not end the command or choose its exit code: the caller returns that.
void complain(const QString& text) {
    // The text is an argument and not the format, so a file name with a percent sign in it is
    // printed as it is.
    std::fprintf(stderr, "trovella-tool: %s\n", qPrintable(text));
}

// The stream tells the two uses apart: help that was asked for goes to standard output, while a
// call without a command gets the same text on standard error.
static void printUsage(std::FILE* to) {
    std::fputs(usage, to);
    std::fprintf(to, "\n%s", qPrintable(reportNamesHelp()));
}

// Settles what holds for every command, then hands over to one of them and returns its exit code.
// The order matters: the platform is chosen before the QApplication is built, which reads it then;
// the application exists before any command runs; and help is answered before a command sees its
// words, so the commands need not know of it.
int main(int argc, char** argv) {
    // A tool for scripts: its windows are never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt would take words it knows (-platform, -reverse...) out of argv: the tool's words
    // are all its own.
    int qtArgc = 1;
    // QApplication keeps a reference to the count it is given, so qtArgc has to outlive app; being
    // declared before it, it is destroyed after it. The count of 1 shows Qt the program's name
    // only, while the loop below still reads all the words by argc.
    QApplication app(qtArgc, argv);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Must come before takeFirst, which needs a list that is not empty. A call without words is a
    // usage error, unlike --help, which exits with Ok.
    if (args.isEmpty()) {
        printUsage(stderr);
        return ToolExit::Usage;
    }
    // A failure here is told but does not stop the command or alter its exit code. The move comes
    // before the command is looked at, so that the settings are in their place for whichever one
    // reads them; it is also tried for --help and --version.
    if (const QString failure =
            Settings::moveFromEarlierPlace(QString::fromLatin1(defaultSettingsFile));
        !failure.isEmpty())
        std::fprintf(stderr, "trovella-tool: %s\n", qPrintable(failure));
    // Taken out of args, so a command gets only the words after its name: "check a.trv" leaves
    // "a.trv" alone.
    const QString command = args.takeFirst();
    // The words in which --help counts. Without a "--", indexOf gives -1, and mid with a length of
    // -1 returns the whole list. With "check -- --help" the index is 0, the list is empty, and
    // "--help" goes to check as a file name.
    const QStringList options = args.mid(0, args.indexOf(QStringLiteral("--")));
    // Help wins over everything else on the line: "check a.trv --help" opens no file, and even an
    // unknown command followed by --help prints the usage and exits with Ok.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
        printUsage(stdout);
        return ToolExit::Ok;
    }
    // Recognised only in the command's place; after a command, --version is left for that command
    // to judge.
    if (command == QLatin1String("--version")) {
        std::printf("trovella-tool %s\n", TROVELLA_VERSION);
        return ToolExit::Ok;
    }
    // Names are compared exactly, case included, and the first match returns. Each command reports
    // its own errors and its return value becomes the exit code of the process, so nothing is
    // added here. A new command needs a line of its own before the final message.
    if (command == QLatin1String("check"))
        return checkCommand(args);
    if (command == QLatin1String("recover"))
        return recoverCommand(args);
    if (command == QLatin1String("export-csv"))
        return exportCommand(args);
    if (command == QLatin1String("import-csv"))
        return importCommand(args);
    if (command == QLatin1String("export-table"))
        return exportTableCommand(args);
    if (command == QLatin1String("export-archive"))
        return exportArchiveCommand(args);
    if (command == QLatin1String("import-archive"))
        return importArchiveCommand(args);
    if (command == QLatin1String("import-table"))
        return importTableCommand(args);
    if (command == QLatin1String("import-tps"))
        return importTpsCommand(args);
    if (command == QLatin1String("report"))
        return reportCommand(args);
    if (command == QLatin1String("backups"))
        return backupsCommand(args);
    if (command == QLatin1String("restore"))
        return restoreCommand(args);
    if (command == QLatin1String("household"))
        return householdCommand(args);
    // Reached when no name matched, which includes an option put where the command belongs, such
    // as "--force a.trv".
    complain(QStringLiteral("unknown command ") + command + QStringLiteral("; see --help"));
    return ToolExit::Usage;
}
