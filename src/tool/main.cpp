// trovella-tool: the desktop program's own conversions and checks, for scripts.
#include "toolcommands.h"

#include <QApplication>

#include <cstdio>

namespace {
const char* const usage =
    "usage: trovella-tool COMMAND ...\n"
    "\n"
    "  export-csv ITEMFILE [CSVFILE] [--force]   write an item file as a CSV file\n"
    "  import-csv CSVFILE [ITEMFILE] [--force]   build a new item file from a CSV file\n"
    "  check ITEMFILE                            check an item file and count its items\n"
    "  report NAME ITEMFILE -o OUT.pdf           print a report or label sheet to PDF\n"
    "         [--settings FILE]                  field names from this settings file\n"
    "         [--fields A,B,...] [--sort FIELD]  the custom report's fields and order,\n"
    "         [--from TEXT] [--to TEXT]          and its range\n"
    "  --help, --version\n"
    "\n"
    "Without a target name, the target is the source's name up to its first \".\"\n"
    "followed by CSV or TRV. An existing target is replaced only with --force; the\n"
    "item file a running Trovella Manager has open is never written.\n"
    "\n"
    "Exit codes: 0 done, 1 the command failed, 2 usage error, 3 cannot open the file,\n"
    "4 not an item file, 5 keys must be rebuilt, 6 damaged or no database at all.\n";
} // namespace

void complain(const QString& text) {
    std::fprintf(stderr, "trovella-tool: %s\n", qPrintable(text));
}

static void printUsage(std::FILE* to) {
    std::fputs(usage, to);
    std::fprintf(to, "\n%s", qPrintable(reportNamesHelp()));
}

int main(int argc, char** argv) {
    // A tool for scripts: its windows are never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        printUsage(stderr);
        return ToolExit::Usage;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        printUsage(stdout);
        return ToolExit::Ok;
    }
    if (command == QLatin1String("--version")) {
        std::printf("trovella-tool %s\n", TROVELLA_VERSION);
        return ToolExit::Ok;
    }
    if (command == QLatin1String("check"))
        return checkCommand(args);
    if (command == QLatin1String("export-csv"))
        return exportCommand(args);
    if (command == QLatin1String("import-csv"))
        return importCommand(args);
    if (command == QLatin1String("report"))
        return reportCommand(args);
    complain(QStringLiteral("unknown command ") + command + QStringLiteral("; see --help"));
    return ToolExit::Usage;
}
