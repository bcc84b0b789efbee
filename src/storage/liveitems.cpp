/*
 * Walks an item file from its first record and hands each undeleted item with a title to the
 * visitor. Numbers and worth rows are loaded whole before the walk, so each item needs only a
 * lookup in memory.
 */
#include "liveitems.h"

#include "documents.h"
#include "itemfile.h"
#include "itemnumbers.h"

Result readLiveItems(const QString& itemFile, const LiveItemVisit& visit) {
    ItemRecord record;
    ItemFile file(record);
    file.setName(itemFile);
    if (const Result opened = file.open(OpenMode::ReadOnly | OpenMode::DenyNone); !opened)
        return opened;
    const auto [numbersRead, numbers] = readItemNumbers(file.file());
    const WorthBook worth = WorthBook::of(file.file());
    // WorthBook::of returns no Result, so its failure is picked up from the error state, and only
    // if the numbers were read.
    if (const Result failure = numbersRead ? Result::fromErrorState(itemFile) : numbersRead;
        !failure) {
        file.close();
        return failure;
    }
    Result read = file.set();
    while (read && (read = file.next())) {
        if (record.deleted != 0 || record.title.isBlank())
            continue;
        const ItemIdentity item = identityOf(record);
        visit(record, numberIn(numbers, item), worth.of(item));
    }
    // Running out of records also ends the loop as a failed read; this one code means the walk is
    // complete.
    const bool readToEnd = read.code() == ErrorCode::RecordNotAvailable;
    const Result readFailure = readToEnd ? Result() : read;
    file.close();
    if (!readFailure)
        return readFailure;
    clearError();
    return {};
}
