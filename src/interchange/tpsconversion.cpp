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
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <future>
#include <optional>

namespace {
const QString progressCaption = QStringLiteral("Converting File from .TPS");

bool readWhole(const QString& path, std::vector<std::uint8_t>& bytes, QString& why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        why = file.errorString();
        return false;
    }
    // Read straight into the reader's buffer: a copy of the whole file costs as much as the read.
    bytes.resize(std::size_t(std::max<qint64>(file.size(), 0)) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size())
            bytes.resize(bytes.size() * 2);
        const qint64 got =
            file.read(reinterpret_cast<char*>(bytes.data() + have), qint64(bytes.size() - have));
        if (got < 0) {
            why = file.errorString();
            return false;
        }
        if (got == 0)
            break;
        have += std::size_t(got);
    }
    bytes.resize(have);
    return true;
}

QString failedStep() {
    return QStringLiteral("%1 (error %2)").arg(errorTextWithReason()).arg(int(errorCode()));
}

// Writes every record of the item table; false when the user cancelled or writing failed.
bool writeItems(tps::File& file, const ItemTableMap& map, ItemFile& target,
                ConversionProgress& window, TpsConversionResult& result) {
    const auto succeeded = [&] {
        if (errorCode() == ErrorCode::None)
            return true;
        result.failure = failedStep();
        return false;
    };
    const auto appendHeader = [&] {
        ItemRecord header;
        clearToHeader(header);
        target.file().append(header.toRow());
        return succeeded();
    };
    // The records are decoded on another thread while this one writes them, in their order.
    TpsItemReader records(file, map);
    long written = 0;
    for (const auto* record = records.next(); record; record = records.next()) {
        if (window.cancelled()) {
            result.outcome = TpsConversionResult::Cancelled;
            return false;
        }
        if (!record->readable) {
            ++result.skipped;
            result.problems << QStringLiteral("Record %1 was skipped: %2.")
                                   .arg(record->number)
                                   .arg(record->problems.unreadable);
            continue;
        }
        const StoredItem& item = record->item;
        result.cutTexts += record->problems.cutTexts;
        // Every item file begins with a header record; a first record with a title is an
        // item, and a fresh header goes before it.
        if (written++ == 0 && !item.fields[ItemField::TITLE].text.empty() && !appendHeader())
            return false;
        target.file().appendStored(item.fields);
        if (!succeeded())
            return false;
        window.setCount(++result.read);
    }
    if (written == 0 && !appendHeader())
        return false;
    target.flush();
    if (errorCode() == ErrorCode::None)
        target.buildKeys();
    if (errorCode() != ErrorCode::None) {
        result.failure = failedStep();
        return false;
    }
    return true;
}

// The older file read whole and opened; without a map, result says why it cannot be
// converted. Its problems are told with the outcome either way.
struct OpenedSource {
    tps::File file;
    std::optional<ItemTableMap> map;
    TpsConversionResult result;
};

void openSource(const QString& source, const QString& password, OpenedSource& opened) {
    TpsConversionResult& result = opened.result;
    std::vector<std::uint8_t> bytes;
    if (QString why; !readWhole(source, bytes, why)) {
        result.failure = QStringLiteral("%1 could not be read: %2").arg(source, why);
        return;
    }
    tps::File& file = opened.file;
    switch (file.open(std::move(bytes), tps::toWindows1252(password))) {
    case tps::File::Opened::Yes:
        break;
    case tps::File::Opened::NotReadable:
        result.outcome = TpsConversionResult::PasswordNeeded;
        result.failure = QStringLiteral("%1 is no TPS file, or it is protected by an owner "
                                        "password.")
                             .arg(source);
        return;
    case tps::File::Opened::WrongPassword:
        result.outcome = TpsConversionResult::WrongPassword;
        result.failure = QStringLiteral("The owner password does not open %1.").arg(source);
        return;
    }
    for (const auto& page : file.damagedPages()) {
        result.skipped += long(page.records);
        result.problems << QStringLiteral("Page %1 (at byte %2) is damaged; its %3 records were "
                                          "skipped.")
                               .arg(page.number)
                               .arg(page.offset)
                               .arg(page.records);
    }
    for (const auto number : file.unreadableTables())
        result.problems << QStringLiteral("The definition of table %1 is damaged.").arg(number);
    opened.map = findItemTable(file);
    if (!opened.map) {
        const QString tables = tableNames(file);
        result.failure =
            tables.isEmpty()
                ? QStringLiteral("%1 holds no table of items, and no other table.").arg(source)
                : QStringLiteral("%1 holds no table of items. Its tables: %2.").arg(source, tables);
    }
}

// Makes the new file ready beside the target; why it cannot be, empty when it is.
QString createBeside(ItemFile& built, const QString& target) {
    built.setName(target);
    built.file().createReplacement();
    if (errorCode() == ErrorCode::FileLocked)
        return QStringLiteral("%1 is open in Trovella Manager and can't be replaced.").arg(target);
    if (errorCode() == ErrorCode::None)
        built.open(OpenMode::Standard);
    if (errorCode() == ErrorCode::None)
        built.dropKeys();
    if (errorCode() == ErrorCode::None)
        built.stream();
    if (errorCode() == ErrorCode::None)
        return {};
    const QString failure = QStringLiteral("%1 could not be created: %2").arg(target, failedStep());
    built.close();
    return failure;
}
} // namespace

TpsConversionResult convertTpsFile(const QString& source, const QString& target,
                                   const QString& password) {
    // The older file is read on another thread while the new one is made ready; what the
    // older file holds is told first, as it decides whether anything is converted.
    OpenedSource opened;
    auto opening = std::async(std::launch::async, [&] { openSource(source, password, opened); });
    const bool same = isSameFile(source, target);
    // The new file is built beside the target, which keeps its lock and stays as it was
    // until the new one is whole.
    ItemRecord buffer;
    ItemFile built(buffer);
    QString notCreated;
    if (!same)
        notCreated = createBeside(built, target);
    opening.get();
    TpsConversionResult result = std::move(opened.result);
    if (!opened.map) {
        built.close(); // drops the new file: the target stays as it was
        return result;
    }
    if (same) {
        result.failure = QStringLiteral("%1 is the file being converted.").arg(target);
        return result;
    }
    if (!notCreated.isEmpty()) {
        result.failure = notCreated;
        return result;
    }
    const ItemTableMap& map = *opened.map;
    tps::File& file = opened.file;
    ConversionProgress window(progressCaption, ConversionProgress::WithCancel);
    bool whole = false;
    window.run([&] { whole = writeItems(file, map, built, window, result); });
    if (whole) {
        built.file().replaceWithNew();
        if (errorCode() == ErrorCode::None) {
            result.outcome = TpsConversionResult::Converted;
            return result;
        }
        result.failure = QStringLiteral("%1 could not be written: %2").arg(target, failedStep());
    }
    built.close(); // drops the new file: the target stays as it was
    return result;
}

QString tpsConversionSummary(const QString& source, const TpsConversionResult& result) {
    QString text = QStringLiteral("%1 records were read from %2, %3 skipped.")
                       .arg(result.read)
                       .arg(QFileInfo(source).fileName())
                       .arg(result.skipped);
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

QString convertTpsForOpening(const QString& source) {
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
    if (ZEPHIRA.isOpen() && isSameFile(target, ZEPHIRA.name()))
        return refuse(QStringLiteral(" is the item file in use and can't be replaced."));
    QString password;
    for (;;) {
        const TpsConversionResult result = convertTpsFile(source, target, password);
        switch (result.outcome) {
        case TpsConversionResult::Converted:
            Modal::message(tpsConversionSummary(source, result), QStringLiteral("File Converted"),
                           result.skipped > 0 || result.cutTexts > 0 ? Modal::Icon::Exclamation
                                                                     : Modal::Icon::None);
            return target;
        case TpsConversionResult::Cancelled:
            return {};
        case TpsConversionResult::PasswordNeeded:
        case TpsConversionResult::WrongPassword:
            if (!askOwnerPassword(result.failure, password))
                return {};
            continue;
        case TpsConversionResult::Failed:
            Modal::message(result.failure, QStringLiteral("Can't Convert File"),
                           Modal::Icon::Exclamation);
            return {};
        }
    }
}
