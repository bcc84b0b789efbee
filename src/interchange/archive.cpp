/*
 * Packs an item file with its documents, household details, item numbers and worth into one zip
 * archive, and builds a new item file from such an archive. The items travel as CSV and the rest
 * in a JSON manifest that names items by creation date and time, with each document's bytes in an
 * entry named by its SHA-256 hash. Export gathers everything in work files and puts the archive in
 * place last. Import checks the directory and manifest before it writes, then unpacks, converts,
 * adds the rows and copies onto the name last. Failure texts pass upwards, an empty one meaning
 * success.
 */
#include "archive.h"

#include "archivemessages.h"
#include "archivework.h"
#include "csvconversion.h"
#include "storedzip.h"

#include "archiveworth.h"
#include "platform/errorstate.h"
#include "platform/replacefile.h"
#include "storage/documents.h"
#include "storage/household.h"
#include "storage/itemfile.h"
#include "storage/itemnumbers.h"
#include "storage/itemworth.h"
#include "storage/photopaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace {
// Export writes these names and import matches them letter for letter, so changing one would make
// archives already written unreadable.
const QString csvEntry = QStringLiteral("inventory.csv");
const QString manifestEntry = QStringLiteral("manifest.json");
const QString documentsPrefix = QStringLiteral("documents/");
// The manifest is gathered in memory before it is parsed, hence a limit of its own, 67,108,864
// bytes.
constexpr qint64 largestManifest = 64 * 1024 * 1024;

// For messages only. addDocumentRows searches failure texts for a path in this form, so the paths
// in them have to go through here.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// What a failed write of a file says, naming the file the user asked for (the temporary
// one is gone): that the disk is full, when it is.
QString writeFailure(const QString& name, const QString& reason, int error) {
    if (isNoRoomErrno(error))
        return QStringLiteral("%1 could not be written: the disk is full. Free some space on the "
                              "disk, then try again")
            .arg(shown(name));
    return QStringLiteral("%1 could not be written: %2").arg(shown(name), reason);
}

// A failure of the archive: contents that are not what they are named, or any other.
Result archiveFailure(bool contentsWrong, const QString& message, const QString& file) {
    return {contentsWrong ? ErrorCode::InvalidDataFile : ErrorCode::FileSystemError, message, file};
}

// The failure's reason, said plainly for a full disk.
QString reasonOf(const Result& failure) {
    // A full disk is told the same way whatever the code; otherwise a file system error brings its
    // own reason, and other codes have just their general text.
    if (failure.isDiskFull())
        return QStringLiteral("the disk is full. Free some space on the disk, then try again");
    return failure.code() == ErrorCode::FileSystemError ? failure.reason()
                                                        : errorTextFor(failure.code());
}

// documentOf reads these same keys back and requires each of them, so a key changed here has to
// change there.
QJsonObject manifestRow(const Document& d) {
    return {{"itemcreateddate", d.item.createdDate},
            {"itemcreatedtime", d.item.createdTime},
            {"hash", d.hash},
            {"kind", documentKindName(d.kind)},
            {"date", d.date},
            {"note", d.note},
            {"name", d.fileName},
            {"size", qint64(d.size)},
            {"main", d.mainPhoto}};
}

// A whole number within the range given; false for anything else, a text or a fraction.
bool wholeNumber(const QJsonValue& value, double lowest, double highest, std::int64_t& out) {
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // 12.5 differs from its floor, 12, and is refused. The range is tested before the cast,
    // because casting a double outside the integer's range has no defined result.
    if (number != std::floor(number) || number < lowest || number > highest)
        return false;
    out = std::int64_t(number);
    return true;
}

// A text, which a NUL would cut where it is stored: refused, never cut.
bool plainText(const QJsonValue& value, QString& out) {
    if (!value.isString())
        return false;
    out = value.toString();
    // out is already filled when this says false, so callers must go by the return value.
    return !out.contains(QChar(0));
}

// The document a manifest row names; empty when it is whole, else the field that is not.
QString documentOf(const QJsonValue& value, Document& d) {
    // d is filled field by field and stays half filled on a failure; readManifest then gives it
    // up.
    if (!value.isObject())
        return QStringLiteral("a row that is no object");
    const QJsonObject o = value.toObject();
    constexpr double int32Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double int32Highest = std::numeric_limits<std::int32_t>::max();
    std::int64_t createdDate = 0, createdTime = 0, date = 0;
    QString kind;
    if (!wholeNumber(o.value("itemcreateddate"), int32Lowest, int32Highest, createdDate))
        return QStringLiteral("itemcreateddate");
    if (!wholeNumber(o.value("itemcreatedtime"), int32Lowest, int32Highest, createdTime))
        return QStringLiteral("itemcreatedtime");
    d.item = {std::int32_t(createdDate), std::int32_t(createdTime)};
    // The hash will name a zip entry and a file in the document folder, so its form is checked as
    // well as its type.
    if (!plainText(o.value("hash"), d.hash) || !isDocumentHash(d.hash))
        return QStringLiteral("hash");
    if (!plainText(o.value("kind"), kind) || !documentKindFromName(kind, d.kind))
        return QStringLiteral("kind");
    if (!wholeNumber(o.value("date"), 0, int32Highest, date))
        return QStringLiteral("date");
    d.date = std::int32_t(date);
    if (!plainText(o.value("note"), d.note))
        return QStringLiteral("note");
    if (!plainText(o.value("name"), d.fileName))
        return QStringLiteral("name");
    // sortEntries holds the entry itself to the same limit, and readManifest then compares the two
    // sizes.
    if (!wholeNumber(o.value("size"), 0, double(largestDocumentBytes), d.size))
        return QStringLiteral("size");
    if (!o.value("main").isBool())
        return QStringLiteral("main");
    d.mainPhoto = o.value("main").toBool();
    return {};
}

QJsonObject numberRow(const NumberedItem& n) {
    return {{"itemcreateddate", n.item.createdDate},
            {"itemcreatedtime", n.item.createdTime},
            {"number", qint64(n.number)}};
}

bool numberOf(const QJsonValue& value, NumberedItem& n) {
    if (!value.isObject())
        return false;
    const QJsonObject o = value.toObject();
    constexpr double int32Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double int32Highest = std::numeric_limits<std::int32_t>::max();
    std::int64_t createdDate = 0, createdTime = 0;
    // JSON numbers arrive as doubles, which hold every whole number up to 2 to the power of 53, or
    // 9,007,199,254,740,992; above that, neighbouring numbers would merge.
    if (!wholeNumber(o.value("itemcreateddate"), int32Lowest, int32Highest, createdDate) ||
        !wholeNumber(o.value("itemcreatedtime"), int32Lowest, int32Highest, createdTime) ||
        !wholeNumber(o.value("number"), 1, double(std::int64_t(1) << 53), n.number))
        return false;
    n.item = {std::int32_t(createdDate), std::int32_t(createdTime)};
    return true;
}

// The CSV export of the item file into path; false when it failed, already told.
bool exportCsv(const QString& itemFile, const QString& path) {
    const Result exported = exportToCsv({itemFile, path, OpenMode::ReadOnly | OpenMode::DenyNone});
    return exported && QFileInfo(path).isFile();
}

QJsonObject householdObject(const Household& h) {
    return {{"owner", h.owner},
            {"address", h.address},
            {"insurer", h.insurer},
            {"policy", h.policy},
            {"agentphone", h.agentPhone}};
}

// The household's details; false when one is there but no plain text.
bool householdOf(const QJsonObject& o, Household& h) {
    const std::pair<const char*, QString*> fields[] = {{"owner", &h.owner},
                                                       {"address", &h.address},
                                                       {"insurer", &h.insurer},
                                                       {"policy", &h.policy},
                                                       {"agentphone", &h.agentPhone}};
    // A key that is missing leaves its field as it was; one that is present must be plain text. So
    // an object with just an owner is accepted, and one whose policy is a number is refused.
    for (const auto& [key, text] : fields)
        if (o.contains(QLatin1String(key)) && !plainText(o.value(QLatin1String(key)), *text))
            return false;
    return true;
}

QString readDocuments(const QString& itemFile, std::vector<Document>& out, Household& household,
                      std::vector<NumberedItem>& numbers, std::vector<WorthRow>& worth) {
    // The file is opened once, for reading only and without shutting others out, and each table is
    // read through it in turn. The first failure ends the reading, and the caller then uses none
    // of the lists.
    ItemRecord record;
    ItemFile file(record);
    file.setName(itemFile);
    if (const Result opened = file.openCheckingPagesLater(OpenMode::ReadOnly | OpenMode::DenyNone);
        !opened)
        return QStringLiteral("%1 could not be opened: %2.").arg(shown(itemFile), opened.message());
    const HouseholdRead read = readHousehold(file.file());
    household = read.household;
    if (!read.outcome)
        return QStringLiteral("the household details of %1 could not be read: %2.")
            .arg(shown(itemFile), read.outcome.message());
    ItemNumbersRead numbersRead = readItemNumbers(file.file());
    numbers = std::move(numbersRead.numbers);
    if (!numbersRead.outcome)
        return QStringLiteral("the item numbers of %1 could not be read: %2.")
            .arg(shown(itemFile), numbersRead.outcome.message());
    worth = WorthBook::of(file.file()).rows();
    // rows() hands back no outcome, so the error state is asked right after it, before another
    // call can change it.
    if (errorCode() != ErrorCode::None)
        return QStringLiteral("the worth and status of the items of %1 could not be read: %2.")
            .arg(shown(itemFile), errorTextWithReason());
    return Documents(file.file()).all(out);
}

// The pictures the items show from their photo paths, as main photos of the archive's
// documents; outside maps each one's hash to its file.
QString addPhotoPathDocuments(const QString& itemFile, std::vector<Document>& documents,
                              std::map<QString, QString>& outside) {
    std::vector<PhotoPathFile> photos;
    if (const QString failure = photoPathFiles(itemFile, photos); !failure.isEmpty())
        return failure;
    for (const PhotoPathFile& photo : photos) {
        Document d;
        d.item = photo.item;
        d.hash = hashOfFile(photo.path);
        if (d.hash.isEmpty())
            return QStringLiteral("the photo %1 could not be read whole (documents of up to %2 "
                                  "MB are kept). Check that you may read it, or pick a smaller "
                                  "copy, then try again.")
                .arg(shown(photo.path))
                .arg(largestDocumentBytes / (1024 * 1024));
        d.kind = DocumentKind::Photo;
        d.fileName = QFileInfo(photo.path).fileName();
        d.size = QFileInfo(photo.path).size();
        d.mainPhoto = true;
        documents.push_back(d);
        // emplace keeps the first file for a hash. Two items that show the same picture get two
        // documents but one file to copy.
        outside.emplace(d.hash, photo.path);
    }
    return {};
}

// Writes the CSV first, then the manifest, then the documents. contentsWrong is set when a stored
// document fails its check, so that the caller can tell this from trouble with reading or writing.
QString writeArchive(QFile& out, const QString& itemFile, const QString& csv,
                     const std::vector<Document>& documents,
                     const std::map<QString, QString>& outside, const Household& household,
                     const std::vector<NumberedItem>& numbers, const std::vector<WorthRow>& worth,
                     bool& contentsWrong) {
    StoredZipWriter zip(out);
    // The temporary file is gone after a failure: the reason alone is told.
    const auto writeFailed = [&] {
        // errno and the file's error are those of the last operation, so this has to be called
        // directly after the step that failed. A step that failed with no error on the file is
        // taken as having hit the size limit of the zip format.
        if (isNoRoomErrno(errno))
            return QStringLiteral("the disk is full. Free some space on the disk, then try again.");
        if (out.error() == QFileDevice::NoError)
            return QStringLiteral("it would be larger than 4 GB, the most an archive holds.");
        return out.errorString() + QLatin1Char('.');
    };
    const auto readFailed = [&](const QFile& in) {
        return QStringLiteral("%1 could not be read: %2.")
            .arg(shown(in.fileName()), in.errorString());
    };
    QFile csvFile(csv);
    if (!csvFile.open(QIODevice::ReadOnly))
        return readFailed(csvFile);
    // add() reads one file and writes the other, so a failure is told as one of reading when
    // csvFile has an error and as one of writing otherwise.
    if (!zip.add(csvEntry, csvFile))
        return csvFile.error() != QFileDevice::NoError ? readFailed(csvFile) : writeFailed();
    QJsonArray rows;
    for (const Document& d : documents)
        rows.append(manifestRow(d));
    QJsonArray numberRows;
    for (const NumberedItem& n : numbers)
        numberRows.append(numberRow(n));
    QJsonArray worthRows;
    for (const WorthRow& w : worth)
        worthRows.append(worthObject(w));
    const QJsonObject manifest{{"version", 1},
                               {"documents", rows},
                               {"household", householdObject(household)},
                               {"numbers", numberRows},
                               {"worth", worthRows}};
    if (!zip.addBytes(manifestEntry, QJsonDocument(manifest).toJson()))
        return writeFailed();
    QStringList written;
    for (const Document& d : documents) {
        // Documents with the hashes A, B and A give three rows in the manifest but two entries, A
        // and B; import refuses an entry that is there twice.
        if (written.contains(d.hash))
            continue;
        written << d.hash;
        // A picture from a photo path lies outside the document folder, so the check of stored
        // files is skipped for it. Where a hash has both, the outside file is copied: equal hashes
        // mean equal bytes.
        const auto photo = outside.find(d.hash);
        const bool isPhotoPath = photo != outside.end();
        if (const QString failure = isPhotoPath ? QString() : checkStoredFile(itemFile, d);
            !failure.isEmpty()) {
            contentsWrong = true;
            return failure;
        }
        QFile stored(isPhotoPath ? photo->second : storedFileOf(itemFile, d.hash));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!stored.open(QIODevice::ReadOnly))
            return readFailed(stored);
        // The hash is taken from the very bytes that go into the archive, so the file need not be
        // read a second time to compare them.
        if (!zip.add(documentsPrefix + d.hash, stored,
                     [&](const char* data, qint64 n) { hash.addData(QByteArrayView(data, n)); }))
            return stored.error() != QFileDevice::NoError ? readFailed(stored) : writeFailed();
        // Checked as it was copied: it may have changed since the check.
        if (QString::fromLatin1(hash.result().toHex()) != d.hash) {
            if (isPhotoPath)
                return QStringLiteral("the photo %1 changed while it was being copied. Try "
                                      "again.")
                    .arg(shown(photo->second));
            contentsWrong = true;
            return checkStoredFile(itemFile, d);
        }
    }
    // Flushing here brings out a write error, such as a full disk, while it can still be told; at
    // close() it would pass unseen.
    if (!zip.finish() || !out.flush())
        return writeFailed();
    return {};
}
} // namespace

Result exportArchive(const QString& itemFile, const QString& archive) {
    bool contentsWrong = false;
    // contentsWrong is taken by reference: writeArchive may set it later, and the error code
    // follows its value at the time of the failure.
    const auto failed = [&](const QString& why) {
        return archiveFailure(contentsWrong,
                              QStringLiteral("%1 was not written: %2").arg(shown(archive), why),
                              archive);
    };
    // Held until the archive has the name: nobody opens the old file as an item file meanwhile.
    ReplacementLock targetLock;
    if (!targetLock.take(archive, {itemFile})) {
        // A refusal is a whole message of its own and is passed on as it stands; without one the
        // error state has the reason.
        const QString refusal = replacementRefusal(archive);
        return refusal.isEmpty() ? failed(errorTextWithReason())
                                 : archiveFailure(false, refusal, archive);
    }
    removeLeftArchiveWork(archive);
    ArchiveWork work(archive);
    if (!work.isValid())
        return failed(work.errorString());
    std::vector<Document> documents;
    Household household;
    std::vector<NumberedItem> numbers;
    std::vector<WorthRow> worth;
    if (const QString failure = readDocuments(itemFile, documents, household, numbers, worth);
        !failure.isEmpty())
        return failed(failure);
    const QString csv = work.filePath(csvEntry);
    const auto csvExported = [&] {
        const ArchiveMessageNames names{{{csv, shown(archive)}}};
        return exportCsv(itemFile, csv);
    };
    if (!csvExported())
        return failed(QStringLiteral("the items could not be written as CSV, as told before."));
    // After the CSV step, which tells a damaged file as every command tells it.
    std::map<QString, QString> outside;
    if (const QString failure = addPhotoPathDocuments(itemFile, documents, outside);
        !failure.isEmpty())
        return failed(failure);
    // Built in the work folder, so a failure before the replacement leaves an archive already
    // under that name as it was.
    QFile out(work.filePath(QStringLiteral("archive.zip")));
    if (!out.open(QIODevice::WriteOnly))
        return failed(out.errorString() + QLatin1Char('.'));
    const QString failure = writeArchive(out, itemFile, csv, documents, outside, household, numbers,
                                         worth, contentsWrong);
    // Closed before it is put in the archive's place: some systems do not rename a file that is
    // open.
    out.close();
    if (!failure.isEmpty())
        return failed(failure);
    if (!replaceFileWith(archive, out.fileName()))
        return failed(reasonOf(Result::fromErrorState(archive)) + QLatin1Char('.'));
    return {};
}

namespace {
// The pointers lead into the reader's own list of entries, so they hold as long as the reader
// lives and its list is left alone.
struct ArchiveParts {
    const StoredZipReader::Entry* csv = nullptr;
    const StoredZipReader::Entry* manifest = nullptr;
    std::map<QString, const StoredZipReader::Entry*> documents;
};

// Every entry is one an inventory archive has, once, and no larger than allowed.
QString sortEntries(const StoredZipReader& zip, ArchiveParts& parts) {
    for (const StoredZipReader::Entry& e : zip.entries()) {
        const QString hash =
            e.name.startsWith(documentsPrefix) ? e.name.mid(documentsPrefix.size()) : QString();
        // A branch takes an entry only while its place is free, so a second inventory.csv or a
        // repeated hash stays untaken and is refused by name. The CSV is the one kind without a
        // size limit here.
        bool taken = false;
        if (e.name == csvEntry && !parts.csv) {
            parts.csv = &e;
            taken = true;
        } else if (e.name == manifestEntry && !parts.manifest && e.size <= largestManifest) {
            parts.manifest = &e;
            taken = true;
        } else if (isDocumentHash(hash) && !parts.documents.count(hash) &&
                   e.size <= largestDocumentBytes) {
            parts.documents[hash] = &e;
            taken = true;
        }
        if (!taken)
            return QStringLiteral("the entry %1 is not one an inventory archive holds, or is "
                                  "there twice, or is too large")
                .arg(e.name);
    }
    // Callers may follow both pointers without a test once this has passed.
    if (!parts.csv || !parts.manifest)
        return QStringLiteral("it holds no %1 or no %2").arg(csvEntry, manifestEntry);
    return {};
}

// An entry copied out to path; a failure of the entry is one of the archive's contents, one
// of writing is told for target, the file being made.
struct Extracted {
    QString failure;
    // Returning a text alone leaves this false, which is how the failures of writing are reported.
    bool contentsWrong = false;
};

Extracted extract(StoredZipReader& zip, const StoredZipReader::Entry& entry, const QString& path,
                  const QString& target, const QString& hash = {}) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {writeFailure(target, out.errorString(), errno)};
    // Worked out for each entry but compared only when the caller gives a hash; the CSV comes
    // without one.
    QCryptographicHash sha(QCryptographicHash::Sha256);
    int writeError = 0;
    bool writeFailed = false;
    // False from the callback asks read() to stop, and read() may then report a failure of its
    // own. writeFailed is therefore looked at first, or a full disk would be told as a damaged
    // archive.
    const QString failure = zip.read(entry, [&](const char* data, qint64 n) {
        sha.addData(QByteArrayView(data, n));
        if (out.write(data, n) == n)
            return true;
        // Kept at once, since later calls may change errno.
        writeError = errno;
        writeFailed = true;
        return false;
    });
    if (writeFailed)
        return {writeFailure(target, out.errorString(), writeError)};
    if (!failure.isEmpty())
        return {failure, true};
    // The last bytes may still be in the buffer, so a full disk can show here first.
    if (!out.flush())
        return {writeFailure(target, out.errorString(), errno)};
    if (!hash.isEmpty() && QString::fromLatin1(sha.result().toHex()) != hash)
        return {QStringLiteral("the entry %1 does not hold the document it names").arg(entry.name),
                true};
    return {};
}

// Reads the manifest and matches it with the entries in both directions: each row needs its entry,
// of the size the row gives, and each document entry needs a row. The lists are filled on the way,
// so after a failure they may hold a part of the rows and are not to be used.
QString readManifest(StoredZipReader& zip, const ArchiveParts& parts,
                     std::vector<Document>& documents, Household& household,
                     std::vector<NumberedItem>& numbers, std::vector<WorthRow>& worth) {
    QByteArray bytes;
    if (const QString failure = zip.read(*parts.manifest,
                                         [&](const char* data, qint64 n) {
                                             bytes.append(data, n);
                                             return true;
                                         });
        !failure.isEmpty())
        return failure;
    const QJsonDocument manifest = QJsonDocument::fromJson(bytes);
    // Bytes that are no JSON give a document that is no object. toInt() gives 0 for a version that
    // is missing or no number, so those fail as well.
    if (!manifest.isObject() || manifest.object().value("version").toInt() != 1)
        return QStringLiteral("the entry %1 is damaged or of another version").arg(manifestEntry);
    // An archive of a file without the household's details has none.
    const QJsonObject top = manifest.object();
    if (top.contains("household") && (!top.value("household").isObject() ||
                                      !householdOf(top.value("household").toObject(), household)))
        return QStringLiteral("the entry %1 gives household details that are not plain texts")
            .arg(manifestEntry);
    // This list is required, though it may be empty, whereas a missing numbers or worth list reads
    // as an empty array below.
    if (!top.value("documents").isArray())
        return QStringLiteral("the entry %1 lists no documents").arg(manifestEntry);
    std::set<QString> listed;
    for (const QJsonValue& row : top.value("documents").toArray()) {
        Document d;
        if (const QString wrong = documentOf(row, d); !wrong.isEmpty())
            return QStringLiteral("the entry %1 lists a document it cannot name (%2)")
                .arg(manifestEntry, wrong);
        const auto entry = parts.documents.find(d.hash);
        if (entry == parts.documents.end())
            return QStringLiteral("the entry %1%2 is missing").arg(documentsPrefix, d.hash);
        if (entry->second->size != d.size)
            return QStringLiteral("the entry %1%2 is not of the size %3 gives it")
                .arg(documentsPrefix, d.hash, manifestEntry);
        // With rows for A, A and B and entries A, B and C, the rows pass and the loop after this
        // one refuses C.
        listed.insert(d.hash);
        documents.push_back(d);
    }
    for (const auto& [hash, entry] : parts.documents)
        if (!listed.count(hash))
            return QStringLiteral("the entry %1 is no document %2 lists")
                .arg(entry->name, manifestEntry);
    // An archive of a file without item numbers has none; its items are numbered anew.
    for (const QJsonValue& row : top.value("numbers").toArray()) {
        NumberedItem n;
        if (!numberOf(row, n))
            return QStringLiteral("the entry %1 lists an item number it cannot name")
                .arg(manifestEntry);
        numbers.push_back(n);
    }
    // One of a file without them has none.
    for (const QJsonValue& row : top.value("worth").toArray()) {
        WorthRow w;
        if (!worthOfObject(row, w))
            return QStringLiteral("the entry %1 lists a worth or status it cannot name")
                .arg(manifestEntry);
        worth.push_back(w);
    }
    return {};
}

QString rowsInto(const QString& itemFile, std::vector<Document>& documents,
                 const Household& household, const std::vector<NumberedItem>& numbers,
                 const std::vector<WorthRow>& worth) {
    ItemRecord record;
    ItemFile file(record);
    file.setName(itemFile);
    if (const Result opened = file.open(); !opened)
        return QStringLiteral("%1 could not be opened: %2").arg(shown(itemFile), opened.message());
    // The documents, the household and the worth go in as one transaction. A return before
    // commit() leaves it unfinished, and importArchive then gives up the whole work file.
    if (const Result begun = file.begin(); !begun)
        return QStringLiteral("%1 could not be written: %2").arg(shown(itemFile), begun.message());
    Documents rows(file.file());
    for (Document& d : documents)
        if (const QString failure = rows.insert(d); !failure.isEmpty())
            return failure;
    if (const Result written =
            household.isEmpty() ? Result() : writeHousehold(file.file(), household);
        !written)
        return QStringLiteral("the household details could not be written to %1: %2")
            .arg(shown(itemFile), written.message());
    for (const WorthRow& w : worth)
        if (!writeWorth(file.file(), w))
            return QStringLiteral("the worth and status of the items could not be written to "
                                  "%1: %2")
                .arg(shown(itemFile), errorTextWithReason());
    if (const Result committed = file.commit(); !committed)
        return QStringLiteral("%1 could not be written: %2")
            .arg(shown(itemFile), committed.message());
    // The numbers follow the commit and so are not part of the transaction; a failure here still
    // fails the import.
    if (!restoreItemNumbers(file.file(), numbers))
        return QStringLiteral("the item numbers could not be written to %1: %2")
            .arg(shown(itemFile), errorTextWithReason());
    // importArchive opens this file again to copy it, so it is closed here.
    file.close();
    return {};
}

// Rows of the documents and the household's details into itemFile, the work file of the
// new file said; its failures name the new file.
QString addDocumentRows(const QString& itemFile, const QString& said,
                        std::vector<Document>& documents, const Household& household,
                        const std::vector<NumberedItem>& numbers,
                        const std::vector<WorthRow>& worth) {
    // rowsInto knows the work file alone, whose path means nothing to the user. A failure that
    // starts with that path comes out starting with the new file's; an empty text stays empty.
    QString failure = rowsInto(itemFile, documents, household, numbers, worth);
    return failure.replace(shown(itemFile), shown(said));
}
} // namespace

namespace {
// The documents an import put in the new file's folder, taken out again unless it is kept.
struct NewDocuments {
    QString folder;
    bool folderWasThere = false;
    QStringList files;
    bool kept = false;
    // Runs on every way out of importArchive once the object is made, so the returns need no
    // clean-up of their own. rmdir removes an empty folder only, so one that holds anything else
    // stays.
    ~NewDocuments() {
        if (kept)
            return;
        for (const QString& file : files)
            QFile::remove(file);
        if (!folderWasThere)
            QDir().rmdir(folder);
    }
};
} // namespace

Result importArchive(const QString& archive, const QString& newItemFile) {
    const auto refused = [&](const QString& why, bool contentsWrong = false) {
        return archiveFailure(contentsWrong,
                              QStringLiteral("%1 cannot be imported: %2.").arg(shown(archive), why),
                              archive);
    };
    QFile in(archive);
    if (!in.open(QIODevice::ReadOnly))
        return refused(in.errorString());
    StoredZipReader zip(in);
    ArchiveParts parts;
    std::vector<Document> documents;
    Household household;
    std::vector<NumberedItem> numbers;
    std::vector<WorthRow> worth;
    // Each step runs only if the one before it found nothing wrong: readManifest follows
    // parts.manifest, which is sure to be set once sortEntries has passed. Nothing has been
    // written by then, and a failure of these steps is told as one of the archive's contents.
    QString failure = zip.readDirectory();
    if (failure.isEmpty())
        failure = sortEntries(zip, parts);
    if (failure.isEmpty())
        failure = readManifest(zip, parts, documents, household, numbers, worth);
    if (!failure.isEmpty())
        return refused(failure, true);
    // Nothing goes into the new file's folder for a file that is not to be replaced; the
    // copy onto the name takes the lock for good.
    if (!mayReplace(newItemFile, {archive})) {
        const QString refusal = replacementRefusal(newItemFile);
        return refusal.isEmpty() ? refused(errorTextWithReason())
                                 : archiveFailure(false, refusal, newItemFile);
    }
    removeLeftArchiveWork(newItemFile);
    ArchiveWork work(newItemFile);
    if (!work.isValid())
        return refused(work.errorString());
    // The documents are in the new file's folder before the file takes its name.
    NewDocuments added;
    added.folder = documentFolderOf(newItemFile);
    // Asked before the first document is kept, which may create the folder.
    added.folderWasThere = QFileInfo::exists(added.folder);
    // One work path serves all the documents in turn; opening it for writing empties it each time.
    const QString document = work.filePath(QStringLiteral("document"));
    for (const auto& [hash, entry] : parts.documents) {
        if (const Extracted e = extract(zip, *entry, document, newItemFile, hash);
            !e.failure.isEmpty())
            return refused(e.failure, e.contentsWrong);
        // Asked before keepDocumentFile puts the document there. Documents that were in the folder
        // already are not listed, so a failed import leaves them.
        if (!QFileInfo::exists(storedFileOf(newItemFile, hash)))
            added.files << storedFileOf(newItemFile, hash);
        if (const QString f = keepDocumentFile(newItemFile, document).failure; !f.isEmpty())
            return refused(f);
    }
    const QString csv = work.filePath(csvEntry);
    if (const Extracted e = extract(zip, *parts.csv, csv, newItemFile); !e.failure.isEmpty())
        return refused(e.failure, e.contentsWrong);
    const QString built = work.filePath(QStringLiteral("inventory.trv"));
    Result converted;
    {
        // Pairs the work paths with names the user knows: the CSV as inventory.csv in the archive,
        // and the built file as the new file.
        const ArchiveMessageNames names{
            {{csv, QStringLiteral("%1 in %2").arg(csvEntry, shown(archive))},
             {built, shown(newItemFile)}}};
        converted = importFromCsv({csv, built});
    }
    // A conversion that stopped leaves a file without its keys; it told why.
    Result whole = converted;
    if (converted && QFileInfo(built).isFile()) {
        // Opened just to learn whether it can be, in a block of its own so that the object is gone
        // before addDocumentRows opens the same file.
        KeyedFile convertedFile(itemFileDeclaration());
        convertedFile.setName(built);
        whole = convertedFile.openCheckingPagesLater(OpenMode::ReadOnly | OpenMode::DenyNone);
    }
    if (!whole || !QFileInfo(built).isFile()) {
        // The cause was told during the conversion; the error state is emptied, and the refusal
        // below carries the outcome.
        clearError();
        return refused(QStringLiteral("its %1 could not be converted, as told before, and %2 "
                                      "was not made")
                           .arg(csvEntry, shown(newItemFile)));
    }
    if (const QString f = addDocumentRows(built, newItemFile, documents, household, numbers, worth);
        !f.isEmpty())
        return refused(f);
    // Copied onto the name under its lock: a file a running program has open is never
    // replaced, and the old file stays until the new one is whole.
    KeyedFile wholeFile(itemFileDeclaration());
    wholeFile.setName(built);
    const Result copied = wholeFile.copyTo(newItemFile);
    if (const QString refusal = replacementRefusal(newItemFile); !refusal.isEmpty())
        return archiveFailure(false, refusal, newItemFile);
    if (!copied)
        return archiveFailure(
            false,
            QStringLiteral("%1 was not written: %2.").arg(shown(newItemFile), reasonOf(copied)),
            newItemFile);
    // Set only after the copy has succeeded. A return above leaves it false, and the documents
    // brought in are taken out again.
    added.kept = true;
    return {};
}
