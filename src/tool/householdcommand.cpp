/*
 * Prints the household details kept in an item file, after changing those the options name. One
 * table of option names and member pointers serves both parsing and printing, so the two cannot
 * differ in what they know. Whether changes were asked for decides how the file is opened: read
 * only and shared, or for writing. The details are read first and the changes laid over them, so
 * the ones not named keep their values when the whole is written back.
 */
#include "toolcommands.h"

#include "storage/household.h"
#include "storage/itemfile.h"

#include <QFileInfo>

#include <cstdio>
#include <utility>
#include <vector>

namespace {
// The household's details as the options name them.
std::vector<std::pair<const char*, QString Household::*>> details() {
    // An entry added here becomes both an option, with "--" put before its name, and a printed
    // line; the order is that of the output.
    return {{"owner", &Household::owner},
            {"address", &Household::address},
            {"insurer", &Household::insurer},
            {"policy", &Household::policy},
            {"agent-phone", &Household::agentPhone}};
}

void printHousehold(const Household& household) {
    for (const auto& [name, member] : details()) {
        // The label's length sets the indent of the lines that follow: "address: " has 9
        // characters, so a second address line starts after 9 spaces.
        const QString label = QString::fromLatin1(name) + QStringLiteral(": ");
        // An address of several lines goes on under its first line.
        const QString value =
            (household.*member)
                .split(QLatin1Char('\n'))
                .join(QLatin1Char('\n') + QString(label.size(), QLatin1Char(' ')));
        std::printf("%s%s\n", qPrintable(label), qPrintable(value));
    }
}

struct HouseholdRequest {
    QString itemFile;
    // Kept in the order given and applied in that order, so an option given twice takes its last
    // value. Empty means print only.
    std::vector<std::pair<QString Household::*, QString>> changes;
};

bool parse(const QStringList& args, HouseholdRequest& r) {
    QStringList words;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (optionsEnded || a == QLatin1String("--")) {
            // The exchange returns false for the first "--", which is dropped, and true from then
            // on, so a second "--" is taken as a file.
            if (std::exchange(optionsEnded, true))
                words << a;
            continue;
        }
        if (!a.startsWith(QLatin1Char('-'))) {
            words << a;
            continue;
        }
        QString Household::*member = nullptr;
        for (const auto& [name, detail] : details())
            if (a == QStringLiteral("--") + QLatin1String(name))
                member = detail;
        if (!member) {
            complain(QStringLiteral("household: unknown option ") + a);
            return false;
        }
        // Moves on to the value, which is taken as it is, even when empty or beginning with "-".
        // In "a.trv --owner -x", i goes from 1 to 2 and the owner becomes "-x"; without the "-x",
        // i equals the size and the option is refused.
        if (++i == args.size()) {
            complain(QStringLiteral("household: ") + a + QStringLiteral(" needs a value"));
            return false;
        }
        r.changes.push_back({member, args[i]});
    }
    if (words.size() != 1) {
        complain(QStringLiteral("household takes one item file; see --help"));
        return false;
    }
    r.itemFile = words.front();
    return true;
}
} // namespace

int householdCommand(const QStringList& args) {
    HouseholdRequest r;
    if (!parse(args, r))
        return ToolExit::Usage;
    if (!QFileInfo(r.itemFile).isFile()) {
        return refuseFile(r.itemFile, Result::failure(ErrorCode::FileNotFound, r.itemFile));
    }
    ItemRecord record;
    ItemFile file(record);
    file.setName(r.itemFile);
    // Only to change them is the file opened for writing: with its lock, so a file the
    // desktop program has open is refused, and an older file is upgraded as it would be.
    if (const Result opened = file.open(r.changes.empty() ? OpenMode::ReadOnly | OpenMode::DenyNone
                                                          : OpenMode::Standard);
        !opened)
        return refuseFile(r.itemFile, opened);
    auto [read, household] = readHousehold(file.file());
    if (!read) {
        complain(r.itemFile + QStringLiteral(": ") + read.reason());
        return ToolExit::Failed;
    }
    // The upgrade is told before the write is tried, because opening the file has already done it
    // and a failed write does not undo it.
    if (!r.changes.empty()) {
        if (file.file().upgradedFrom() > 0)
            std::printf("%s was upgraded to this version; older versions cannot open it. %s\n",
                        qPrintable(r.itemFile), qPrintable(file.file().upgradeNote()));
        for (const auto& [member, value] : r.changes)
            household.*member = value;
        if (const Result written = writeHousehold(file.file(), household); !written) {
            complain(r.itemFile + QStringLiteral(": ") + written.reason() +
                     QStringLiteral("; the details saved before are kept"));
            return ToolExit::Failed;
        }
    }
    // Reached after a successful write as well, so the output shows the details with the changes
    // in them.
    printHousehold(household);
    file.close();
    return ToolExit::Ok;
}
