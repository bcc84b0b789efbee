#pragma once

#include "filebytes.h"
#include "fixture.h"
#include "succeeded.h"

#include "interchange/csvconversion.h"
#include "storage/inventory.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <vector>

// Item files and comma-delimited files made and read back for the conversions.
class ConversionTest : public TrovellaTest {
protected:
    void TearDown() override {
        inUse.items.close();
        TrovellaTest::TearDown();
    }

    // The inventory a main window would have open, which the conversions never replace.
    ItemRecord inUseRecord;
    Inventory inUse{inUseRecord};

    // An item file of header and items, in this order.
    static void makeItemFile(const QString& name, const std::vector<ItemRecord>& items) {
        ItemRecord buffer;
        ItemFile file(buffer);
        file.setName(name);
        EXPECT_TRUE(succeeded(createItemFile(file)));
        EXPECT_TRUE(succeeded(file.open()));
        for (const ItemRecord& item : items) {
            buffer = item;
            EXPECT_TRUE(succeeded(file.add()));
        }
        file.close();
    }

    // Every record in physical order, header first; empty when it does not open.
    static std::vector<ItemRecord> itemsOf(const QString& name) {
        ItemRecord buffer;
        ItemFile file(buffer);
        file.setName(name);
        const Result opened = file.open();
        std::vector<ItemRecord> records;
        if (opened.code() != ErrorCode::None)
            return records;
        Result read = file.set();
        while (read && (read = file.next()))
            records.push_back(buffer);
        file.close();
        return records;
    }

    // The records of an item file whose keys were never built.
    static std::vector<ItemRecord> keptItemsOf(const QString& name) {
        ItemRecord buffer;
        ItemFile file(buffer);
        file.setName(name);
        EXPECT_EQ(file.open().code(), ErrorCode::KeyFileMustBeRebuilt);
        EXPECT_TRUE(succeeded(file.buildKeys()));
        return itemsOf(name);
    }

    static void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Lets the progress window run and notes the count it showed last.
    std::function<int(QDialog&)> runAndNoteCount() {
        return [this](QDialog& window) {
            const int result = window.exec();
            shownCount = window.findChild<QLabel*>("COUNT")->text();
            return result;
        };
    }

    void exportFile(const QString& source) {
        script().expectFile("Select File to Convert to .CSV", source);
        script().expectWindow("Converting File", runAndNoteCount());
        convertToCsv(inUse.fileInUse());
    }

    void importFile(const QString& source) {
        script().expectFile("Select File to Convert from .CSV.", source);
        script().expectWindow("Converting File from .CSV", runAndNoteCount());
        convertFromCsv(inUse.fileInUse());
    }

    QString shownCount;
};

// The record as the conversions carry it: every field but the three never copied.
inline ItemRecord converted(ItemRecord record) {
    record.givenTo.clear();
    record.dateGiven.clear();
    record.listByStars = 0;
    return record;
}
