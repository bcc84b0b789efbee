#include "archive.h"

#include "csvconversion.h"
#include "storedzip.h"

#include "platform/errorstate.h"
#include "platform/replacefile.h"
#include "storage/documents.h"
#include "storage/household.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <map>

namespace {
const QString csvEntry = QStringLiteral("inventory.csv");
const QString manifestEntry = QStringLiteral("manifest.json");
const QString documentsPrefix = QStringLiteral("documents/");
constexpr qint64 largestManifest = 64 * 1024 * 1024;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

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

bool documentOf(const QJsonValue& value, Document& d) {
    if (!value.isObject())
        return false;
    const QJsonObject o = value.toObject();
    d.item = {std::int32_t(o.value("itemcreateddate").toInteger()),
              std::int32_t(o.value("itemcreatedtime").toInteger())};
    d.hash = o.value("hash").toString();
    d.date = std::int32_t(o.value("date").toInteger());
    d.note = o.value("note").toString();
    d.fileName = o.value("name").toString();
    d.size = o.value("size").toInteger();
    d.mainPhoto = o.value("main").toBool();
    return isDocumentHash(d.hash) && documentKindFromName(o.value("kind").toString(), d.kind);
}

// The CSV export of the item file into path; false when it failed, already told.
bool exportCsv(const QString& itemFile, const QString& path) {
    SOURCENAME = itemFile;
    TARGETNAME = path;
    exportToCsv(OpenMode::ReadOnly | OpenMode::DenyNone);
    return errorCode() == ErrorCode::None && QFileInfo(path).isFile();
}

QJsonObject householdObject(const Household& h) {
    return {{"owner", h.owner},
            {"address", h.address},
            {"insurer", h.insurer},
            {"policy", h.policy},
            {"agentphone", h.agentPhone}};
}

Household householdOf(const QJsonObject& o) {
    return {o.value("owner").toString(), o.value("address").toString(),
            o.value("insurer").toString(), o.value("policy").toString(),
            o.value("agentphone").toString()};
}

QString readDocuments(const QString& itemFile, std::vector<Document>& out, Household& household) {
    ItemRecord record;
    ItemFile file(record);
    file.setName(itemFile);
    file.openCheckingPagesLater(OpenMode::ReadOnly | OpenMode::DenyNone);
    if (errorCode() != ErrorCode::None)
        return QStringLiteral("%1 could not be opened: %2.")
            .arg(shown(itemFile), errorTextWithReason());
    household = readHousehold(file.file());
    if (errorCode() != ErrorCode::None)
        return QStringLiteral("the household details of %1 could not be read: %2.")
            .arg(shown(itemFile), errorTextWithReason());
    return Documents(file.file()).all(out);
}

QString writeArchive(QFile& out, const QString& itemFile, const QString& csv,
                     const std::vector<Document>& documents, const Household& household,
                     bool& contentsWrong) {
    StoredZipWriter zip(out);
    QFile csvFile(csv);
    if (!csvFile.open(QIODevice::ReadOnly) || !zip.add(csvEntry, csvFile))
        return out.errorString();
    QJsonArray rows;
    for (const Document& d : documents)
        rows.append(manifestRow(d));
    const QJsonObject manifest{
        {"version", 1}, {"documents", rows}, {"household", householdObject(household)}};
    if (!zip.addBytes(manifestEntry, QJsonDocument(manifest).toJson()))
        return out.errorString();
    QStringList written;
    for (const Document& d : documents) {
        if (written.contains(d.hash))
            continue;
        written << d.hash;
        if (const QString failure = checkStoredFile(itemFile, d); !failure.isEmpty()) {
            contentsWrong = true;
            return failure;
        }
        QFile stored(storedFileOf(itemFile, d.hash));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!stored.open(QIODevice::ReadOnly) ||
            !zip.add(documentsPrefix + d.hash, stored,
                     [&](const char* data, qint64 n) { hash.addData(QByteArrayView(data, n)); }))
            return out.errorString();
        // Checked as it was copied: it may have changed since the check.
        if (QString::fromLatin1(hash.result().toHex()) != d.hash) {
            contentsWrong = true;
            return checkStoredFile(itemFile, d);
        }
    }
    if (!zip.finish() || !out.flush())
        return out.errorString();
    return {};
}
} // namespace

ArchiveOutcome exportArchive(const QString& itemFile, const QString& archive) {
    bool contentsWrong = false;
    const auto failed = [&](const QString& why) {
        return ArchiveOutcome{QStringLiteral("%1 was not written: %2").arg(shown(archive), why),
                              contentsWrong};
    };
    // Held until the archive has the name: nobody opens the old file as an item file meanwhile.
    ReplacementLock targetLock;
    if (!targetLock.take(archive, {itemFile})) {
        const QString refusal = replacementRefusal(archive);
        return refusal.isEmpty() ? failed(errorTextWithReason()) : ArchiveOutcome{refusal};
    }
    QTemporaryDir work(
        QFileInfo(archive).absoluteDir().filePath(QStringLiteral(".archive-XXXXXX")));
    if (!work.isValid())
        return failed(work.errorString());
    std::vector<Document> documents;
    Household household;
    if (const QString failure = readDocuments(itemFile, documents, household);
        !failure.isEmpty())
        return failed(failure);
    const QString csv = work.filePath(csvEntry);
    if (!exportCsv(itemFile, csv))
        return failed(QStringLiteral("the items could not be written as CSV."));
    QFile out(work.filePath(QStringLiteral("archive.zip")));
    if (!out.open(QIODevice::WriteOnly))
        return failed(out.errorString());
    const QString failure =
        writeArchive(out, itemFile, csv, documents, household, contentsWrong);
    out.close();
    if (!failure.isEmpty())
        return failed(failure);
    if (!replaceFileWith(archive, out.fileName()))
        return failed(errorTextWithReason());
    return {};
}

namespace {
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
    if (!parts.csv || !parts.manifest)
        return QStringLiteral("it holds no %1 or no %2").arg(csvEntry, manifestEntry);
    return {};
}

QString extract(StoredZipReader& zip, const StoredZipReader::Entry& entry, const QString& path,
                const QString& hash = {}) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("%1 could not be written: %2").arg(shown(path), out.errorString());
    QCryptographicHash sha(QCryptographicHash::Sha256);
    const QString failure = zip.read(entry, [&](const char* data, qint64 n) {
        sha.addData(QByteArrayView(data, n));
        return out.write(data, n) == n;
    });
    if (!failure.isEmpty())
        return failure;
    if (!out.flush())
        return QStringLiteral("%1 could not be written: %2").arg(shown(path), out.errorString());
    if (!hash.isEmpty() && QString::fromLatin1(sha.result().toHex()) != hash)
        return QStringLiteral("the entry %1 does not hold the document it names").arg(entry.name);
    return {};
}

QString readManifest(StoredZipReader& zip, const ArchiveParts& parts,
                     std::vector<Document>& documents, Household& household) {
    QByteArray bytes;
    if (const QString failure = zip.read(*parts.manifest,
                                         [&](const char* data, qint64 n) {
                                             bytes.append(data, n);
                                             return true;
                                         });
        !failure.isEmpty())
        return failure;
    const QJsonDocument manifest = QJsonDocument::fromJson(bytes);
    if (!manifest.isObject() || manifest.object().value("version").toInt() != 1)
        return QStringLiteral("the entry %1 is damaged or of another version").arg(manifestEntry);
    // An archive of a file without the household's details has none.
    household = householdOf(manifest.object().value("household").toObject());
    for (const QJsonValue& row : manifest.object().value("documents").toArray()) {
        Document d;
        if (!documentOf(row, d))
            return QStringLiteral("the entry %1 lists a document it cannot name")
                .arg(manifestEntry);
        if (!parts.documents.count(d.hash))
            return QStringLiteral("the entry %1%2 is missing").arg(documentsPrefix, d.hash);
        documents.push_back(d);
    }
    return {};
}

QString addDocumentRows(const QString& itemFile, std::vector<Document>& documents,
                        const Household& household) {
    ItemRecord record;
    ItemFile file(record);
    file.setName(itemFile);
    file.open();
    if (errorCode() != ErrorCode::None)
        return QStringLiteral("%1 could not be opened: %2")
            .arg(shown(itemFile), errorTextWithReason());
    file.begin();
    Documents rows(file.file());
    for (Document& d : documents)
        if (const QString failure = rows.insert(d); !failure.isEmpty())
            return failure;
    if (!household.isEmpty() && !writeHousehold(file.file(), household))
        return QStringLiteral("the household details could not be written to %1: %2")
            .arg(shown(itemFile), errorTextWithReason());
    file.commit();
    if (errorCode() != ErrorCode::None)
        return QStringLiteral("%1 could not be written: %2")
            .arg(shown(itemFile), errorTextWithReason());
    file.close();
    return {};
}
} // namespace

ArchiveOutcome importArchive(const QString& archive, const QString& newItemFile) {
    const auto refused = [&](const QString& why, bool contentsWrong = false) {
        return ArchiveOutcome{QStringLiteral("%1 cannot be imported: %2.").arg(shown(archive), why),
                              contentsWrong};
    };
    QFile in(archive);
    if (!in.open(QIODevice::ReadOnly))
        return refused(in.errorString());
    StoredZipReader zip(in);
    ArchiveParts parts;
    std::vector<Document> documents;
    Household household;
    QString failure = zip.readDirectory();
    if (failure.isEmpty())
        failure = sortEntries(zip, parts);
    if (failure.isEmpty())
        failure = readManifest(zip, parts, documents, household);
    if (!failure.isEmpty())
        return refused(failure, true);
    // Nothing goes into the new file's folder for a file that is not to be replaced; the
    // copy onto the name takes the lock for good.
    if (!mayReplace(newItemFile, {archive})) {
        const QString refusal = replacementRefusal(newItemFile);
        return refusal.isEmpty() ? refused(errorTextWithReason()) : ArchiveOutcome{refusal};
    }
    QTemporaryDir work(
        QFileInfo(newItemFile).absoluteDir().filePath(QStringLiteral(".archive-XXXXXX")));
    if (!work.isValid())
        return refused(work.errorString());
    // The documents are in the new file's folder before the file takes its name.
    const QString document = work.filePath(QStringLiteral("document"));
    for (const auto& [hash, entry] : parts.documents) {
        if (const QString f = extract(zip, *entry, document, hash); !f.isEmpty())
            return refused(f, true);
        if (const QString f = keepDocumentFile(newItemFile, document).failure; !f.isEmpty())
            return refused(f);
    }
    const QString csv = work.filePath(csvEntry);
    if (const QString f = extract(zip, *parts.csv, csv); !f.isEmpty())
        return refused(f, true);
    const QString built = work.filePath(QStringLiteral("inventory.trv"));
    SOURCENAME = csv;
    TARGETNAME = built;
    importFromCsv();
    if (errorCode() != ErrorCode::None || !QFileInfo(built).isFile())
        return refused(QStringLiteral("its items could not be read from %1").arg(csvEntry));
    if (const QString f = addDocumentRows(built, documents, household); !f.isEmpty())
        return refused(f);
    // Copied onto the name under its lock: a file a running program has open is never
    // replaced, and the old file stays until the new one is whole.
    KeyedFile whole(itemFileDeclaration());
    whole.setName(built);
    whole.copyTo(newItemFile);
    if (const QString refusal = replacementRefusal(newItemFile); !refusal.isEmpty())
        return {refusal};
    if (errorCode() != ErrorCode::None)
        return {QStringLiteral("%1 was not written: %2.")
                    .arg(shown(newItemFile), errorTextWithReason())};
    return {};
}
