#include "tpsconversion.h"

#include "conversionsteps.h"
#include "platform/modal.h"
#include "progresswindow.h"
#include "storage/itemfile.h"
#include "tps/codepage.h"
#include "tpsitemreader.h"
#include "tpsitems.h"
#include "tpspassword.h"

#include <QDir>
#include <QFileInfo>
#include <future>
#include <optional>

namespace {
const QString progressCaption = QStringLiteral("Converting File from .TPS");

// Live and titled: an item the main window shows, not a header or a deleted version.
bool isShownItem(const StoredItem& item) {
    const std::string_view title = item.fields[ItemField::Title].text;
    return item.fields[ItemField::Deleted].number == 0 &&
           title.find_first_not_of(' ') != std::string_view::npos;
}

QString failedStep(const Result& failure) {
    return QStringLiteral("%1 (error %2)").arg(failure.message()).arg(int(failure.code()));
}

// Writes every record of the item table; false when the user cancelled or writing failed.
bool writeItems(tps::File& file, const ItemTableMap& map, ItemFile& target,
                ConversionProgress& window, TpsConversionResult& result) {
    const auto succeeded = [&](const Result& written) {
        if (written)
            return true;
        result.outcome = {written.code(), failedStep(written), target.name()};
        return false;
    };
    const auto appendHeader = [&] {
        ItemRecord header;
        clearToHeader(header);
        return succeeded(target.file().append(header.toRow()));
    };
    // The records are decoded on another thread while this one writes them, in their order.
    TpsItemReader records(file, map);
    long written = 0;
    for (const auto* record = records.next(); record; record = records.next()) {
        if (window.cancelled()) {
            result.outcome = Result::failure(ErrorCode::Cancelled);
            return false;
        }
        if (!record->readable) {
            ++result.skipped;
            result.skippedRecords.push_back(long(record->number));
            result.problems << QStringLiteral("Record %1 was skipped: %2.")
                                   .arg(record->number)
                                   .arg(record->problems.unreadable);
            continue;
        }
        const StoredItem& item = record->item;
        result.cutTexts += record->problems.cutTexts;
        // Every item file begins with a header record; a first record with a title is an
        // item, and a fresh header goes before it.
        if (written++ == 0 && !item.fields[ItemField::Title].text.empty() && !appendHeader())
            return false;
        if (!succeeded(target.file().appendStored(item.fields)))
            return false;
        if (isShownItem(item))
            ++result.items;
        window.setCount(++result.read);
    }
    if (written == 0 && !appendHeader())
        return false;
    Result finished = target.flush();
    if (finished)
        finished = target.buildKeys();
    return succeeded(finished);
}

// A damaged page cannot be trusted to count its records. The file's header numbers every
// record the file was given: where a page is damaged the file is taken to hold as many, so
// that no loss is told smaller than it may be. (A record removed for good leaves its number
// unused, so elsewhere the numbering is no count.)
void countRecordsOfDamagedPages(const tps::File& file, TpsConversionResult& result) {
    const long numbered = long(file.lastIssuedRow()) - 1;
    if (!file.damagedPages().empty() && numbered > result.held())
        result.skipped = numbered - result.read;
}

// "30 of 33 records were read; 3 could not be (pages 5, 7; record 700)."
QString recordsLostText(const TpsConversionResult& result) {
    const auto listed = [](const QString& one, const QString& many, const auto& numbers) {
        QStringList texts;
        for (const auto n : numbers)
            texts << QString::number(n);
        return (numbers.size() == 1 ? one : many) + QLatin1Char(' ') +
               texts.join(QStringLiteral(", "));
    };
    QStringList where;
    if (!result.damagedPages.empty())
        where << listed(QStringLiteral("page"), QStringLiteral("pages"), result.damagedPages);
    if (!result.skippedRecords.empty())
        where << listed(QStringLiteral("record"), QStringLiteral("records"), result.skippedRecords);
    const QString places = where.join(QStringLiteral("; "));
    if (result.skipped == 0)
        return QStringLiteral("%1 records were read; %2 could not be.")
            .arg(result.read)
            .arg(places);
    return QStringLiteral("%1 of %2 records were read; %3 could not be%4.")
        .arg(result.read)
        .arg(result.held())
        .arg(result.skipped)
        .arg(places.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(places));
}

// The older file read whole and opened; without a map, result says why it cannot be
// converted. Its problems are told with the outcome either way.
struct OpenedSource {
    // The map points at a table of this file, so the two stay together until the last record is
    // written.
    tps::File file;
    std::optional<ItemTableMap> map;
    TpsConversionResult result;
};

void openSource(const QString& source, const QString& password, OpenedSource& opened) {
    TpsConversionResult& result = opened.result;
    tps::File& file = opened.file;
    if (const Result read = file.read(source, tps::toWindows1252(password)); !read) {
        const long code = read.code() == ErrorCode::InvalidDataFile ? ErrorCode::PasswordNeeded
                          : read.code() == ErrorCode::AccessDenied  ? ErrorCode::WrongPassword
                                                                    : read.code();
        result.outcome = {code, read.message(), read.file()};
        return;
    }
    for (const auto& page : file.damagedPages()) {
        result.skipped += long(page.records);
        result.damagedPages.push_back(page.number);
        result.problems << (page.records > 0
                                ? QStringLiteral("Page %1 (at byte %2) is damaged; its %3 records "
                                                 "were skipped.")
                                      .arg(page.number)
                                      .arg(page.offset)
                                      .arg(page.records)
                                : QStringLiteral("Page %1 (at byte %2) is damaged; its records "
                                                 "cannot be counted.")
                                      .arg(page.number)
                                      .arg(page.offset));
    }
    for (const auto number : file.unreadableTables())
        result.problems << QStringLiteral("The definition of table %1 is damaged.").arg(number);
    if (const long orphans = long(file.recordsWithoutTable()); orphans > 0) {
        result.skipped += orphans;
        result.problems << QStringLiteral("%1 records belong to no table whose definition can "
                                          "be read.")
                               .arg(orphans);
    }
    opened.map = findItemTable(file);
    if (!opened.map) {
        const QString tables = tableNames(file);
        result.outcome = {
            ErrorCode::InvalidDataFile,
            tables.isEmpty()
                ? QStringLiteral("%1 holds no table of items, and no other table.").arg(source)
                : QStringLiteral("%1 holds no table of items. Its tables: %2.").arg(source, tables),
            source};
    }
}

// Makes the new file ready beside the target: why it cannot be, when it cannot.
Result createBeside(ItemFile& built, const QString& target) {
    built.setName(target);
    Result made = built.file().createReplacement();
    if (made.code() == ErrorCode::FileLocked)
        return {made.code(),
                QStringLiteral("%1 is open in Trovella Manager and can't be replaced.").arg(target),
                target};
    if (made)
        made = built.open(OpenMode::Standard);
    if (made)
        made = built.dropKeys();
    if (made)
        made = built.stream();
    if (made)
        return {};
    built.close();
    return {made.code(),
            QStringLiteral("%1 could not be created: %2").arg(target, failedStep(made)), target};
}
} // namespace

TpsConversionResult convertTpsFile(const TpsConversionOptions& options) {
    const QString& source = options.source;
    const QString& target = options.target;
    // The older file is read on another thread while the new one is made ready; what the
    // older file holds is told first, as it decides whether anything is converted.
    OpenedSource opened;
    auto opening =
        std::async(std::launch::async, [&] { openSource(source, options.password, opened); });
    const bool same = isSameFile(source, target);
    // The new file is built beside the target, which keeps its lock and stays as it was
    // until the new one is whole.
    ItemRecord buffer;
    ItemFile built(buffer);
    Result created;
    if (!same)
        created = createBeside(built, target);
    opening.get();
    TpsConversionResult result = std::move(opened.result);
    if (!opened.map) {
        built.close(); // drops the new file: the target stays as it was
        return result;
    }
    if (same) {
        result.outcome = {ErrorCode::SharingViolation,
                          QStringLiteral("%1 is the file being converted.").arg(target), target};
        return result;
    }
    if (!created) {
        result.outcome = created;
        return result;
    }
    const ItemTableMap& map = *opened.map;
    tps::File& file = opened.file;
    ConversionProgress window(progressCaption, ConversionProgress::WithCancel);
    bool whole = false;
    window.run([&] { whole = writeItems(file, map, built, window, result); });
    if (whole)
        countRecordsOfDamagedPages(file, result);
    if (whole && result.partial() && result.items == 0) {
        result.outcome = {ErrorCode::InvalidDataFile,
                          QStringLiteral("No item could be read from %1: %2")
                              .arg(source, recordsLostText(result)),
                          source};
        whole = false;
    } else if (whole && result.partial() && options.keepPartial && !options.keepPartial(result)) {
        result.outcome = Result::failure(ErrorCode::Cancelled);
        whole = false;
    }
    if (whole) {
        const Result replaced = built.file().replaceWithNew();
        result.outcome = replaced ? Result()
                                  : Result(replaced.code(),
                                           QStringLiteral("%1 could not be written: %2")
                                               .arg(target, failedStep(replaced)),
                                           target);
        if (replaced)
            return result;
    }
    built.close(); // drops the new file: the target stays as it was
    return result;
}

QString tpsConversionSummary(const QString& source, const TpsConversionResult& result) {
    const QString name = QFileInfo(source).fileName();
    QString text = result.items == 1
                       ? QStringLiteral("1 item was read from %1.").arg(name)
                       : QStringLiteral("%1 items were read from %2.").arg(result.items).arg(name);
    if (result.partial())
        text += QStringLiteral("\n") + recordsLostText(result);
    if (result.cutTexts == 1)
        text += QStringLiteral("\nA text was longer than its field and was cut to fit.");
    else if (result.cutTexts > 1)
        text += QStringLiteral("\n%1 texts were longer than their fields and were cut to fit.")
                    .arg(result.cutTexts);
    // The first problems, enough to see what is wrong.
    constexpr qsizetype shown = 10;
    for (const QString& problem : result.problems.mid(0, shown))
        text += QStringLiteral("\n") + problem;
    if (result.problems.size() > shown)
        text += QStringLiteral("\n... and %1 more.").arg(result.problems.size() - shown);
    return text;
}

bool isTpsFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".tps"), Qt::CaseInsensitive);
}

QString convertTpsForOpening(const QString& source, const QString& fileInUse) {
    const QFileInfo info(source);
    QString target = info.dir().filePath(info.completeBaseName() + QStringLiteral(".trv"));
    if (!Modal::chooseFile(Modal::FileDialog::Save, QStringLiteral("Save Converted File As ..."),
                           target, QStringLiteral("TrovellaManager|*.trv|ALL|*.*")))
        return {};
    const auto refuse = [&](const QString& why) {
        Modal::message(target + why, QStringLiteral("Can't Convert File"),
                       Modal::Icon::Exclamation);
        return QString();
    };
    if (isTpsFileName(target))
        return refuse(QStringLiteral(" is a TPS file; the converted items go into a .trv file."));
    if (!fileInUse.isEmpty() && isSameFile(target, fileInUse))
        return refuse(QStringLiteral(" is the item file in use and can't be replaced."));
    QString password;
    for (;;) {
        const TpsConversionResult result = convertTpsFile(
            {source, target, password, [&](const TpsConversionResult& partial) {
                 return Modal::message(tpsConversionSummary(source, partial) +
                                           QStringLiteral("\n\nKeep the items that were read as "
                                                          "%1?")
                                               .arg(target),
                                       QStringLiteral("Not Every Record Could Be Read"),
                                       Modal::Icon::Question, Modal::Yes | Modal::No,
                                       Modal::No) == Modal::Yes;
             }});
        switch (result.outcome.code()) {
        case ErrorCode::None:
            Modal::message(tpsConversionSummary(source, result), QStringLiteral("File Converted"),
                           result.partial() || result.cutTexts > 0 ? Modal::Icon::Exclamation
                                                                   : Modal::Icon::None);
            return target;
        case ErrorCode::Cancelled:
            return {};
        case ErrorCode::PasswordNeeded:
        case ErrorCode::WrongPassword:
            if (!askOwnerPassword(result.outcome.message(), password))
                return {};
            continue;
        default:
            Modal::message(result.outcome.message(), QStringLiteral("Can't Convert File"),
                           Modal::Icon::Exclamation);
            return {};
        }
    }
}
