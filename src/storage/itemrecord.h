#pragma once

#include "platform/amount.h"
#include "platform/fixedtext.h"
#include "platform/keyedfile.h"

#include <cstdint>

// One item of the inventory, field for field as the item file stores it. A captioned
// member says which of the user's names (FieldNames) it shows and that name's default;
// captionedfields.h holds them as a table.
struct ItemRecord {
    FixedText<100> title;  // caption 1, "Item"
    FixedText<20> buyDate; // caption 16, "Buy Date"
    Amount buyPrice;       // caption 14, "Buy Price"
    FixedText<50> givenTo;
    FixedText<20> dateGiven;
    FixedText<80> category;  // caption 2, "Category"
    FixedText<80> room;      // caption 3, "Room"
    FixedText<50> location;  // caption 15, "Location"
    FixedText<80> brand;     // caption 4, "Brand"
    FixedText<25> serial;    // caption 7, "Serial #"
    FixedText<80> model;     // caption 5, "Model"
    Amount value;            // caption 8, "Value"
    FixedText<50> insured;   // caption 9, "Insured"
    FixedText<50> warranty;  // caption 10, "Warranty"
    FixedText<50> heir;      // caption 11, "Heir"
    FixedText<50> custom1;   // caption 17, "Custom1"
    FixedText<80> quantity;  // caption 12, "Quantity"
    FixedText<50> custom2;   // caption 18, "Custom2"
    FixedText<80> condition; // caption 13, "Condition"
    FixedText<120> photoFile;
    std::uint8_t deleted = 0;
    std::int32_t createdDate = 0;
    std::int32_t createdTime = 0;
    std::int32_t changedDate = 0;
    std::int32_t changedTime = 0;
    FixedText<80> roomKey;
    FixedText<50> titleKey;
    std::uint8_t listByStars = 0;
    FixedText<3000> history;
    FixedText<30> store; // caption 6, "Store"
    FixedText<5000> description;

    void clear() { *this = ItemRecord{}; }

    Row toRow() const;
    void fromRow(const Row& row);

    // The record as one text of imageLength(digits) characters: texts as they stand,
    // amounts as packed decimals of the given digits, numbers as little-endian bytes.
    QString image(int amountDigits = 9) const;
    void setImage(const QString& image, int amountDigits = 9);
    static int imageLength(int amountDigits = 9);

    bool operator==(const ItemRecord&) const;
};

// Where each field stands in a Row of the item file.
namespace ItemField {
enum : int {
    Title,
    BuyDate,
    BuyPrice,
    GivenTo,
    DateGiven,
    Category,
    Room,
    Location,
    Brand,
    Serial,
    Model,
    Value,
    Insured,
    Warranty,
    Heir,
    Custom1,
    Quantity,
    Custom2,
    Condition,
    PhotoFile,
    Deleted,
    CreatedDate,
    CreatedTime,
    ChangedDate,
    ChangedTime,
    RoomKey,
    TitleKey,
    ListByStars,
    History,
    Store,
    Description,
};
}

// The record image of a row read from the item file, into out (its storage reused).
// With blankRunLimit set, the padding of a text stops where it would make a run of blanks
// longer than that: a text that does not end with a blank and holds no run of blanks as
// long as the limit is found in this shorter image exactly when it is in the whole one.
void rowImage(const Row& row, QString& out, int amountDigits = 9, qsizetype blankRunLimit = -1);
// The record image of the fields as the file stores them, in a compact form in which ASCII
// texts are looked for, appended to out: texts in UTF-8, cut to their widths, each one's
// padding as paddingMark and a byte of 0x80 plus its length (at most longestPadding, more
// blanks in a row than any text looked for holds); the bytes of numbers beyond ASCII as
// 0x80. Only a text beyond ASCII is decoded, to be encoded again whole.
namespace CompactImage {
constexpr unsigned char paddingMark = 0xFF;
constexpr int longestPadding = 126;
// Where the two keys' texts stand in the image, and whether a text holds a letter beyond
// ASCII that upper-cases to an ASCII one.
struct Facts {
    std::size_t roomKeyAt = 0, roomKeyEnd = 0, titleKeyAt = 0, titleKeyEnd = 0;
    bool foldsToAscii = false;
};
} // namespace CompactImage
void appendCompactImage(const std::vector<KeyedFile::StoredField>& fields, std::string& out,
                        CompactImage::Facts& facts);

// Recomputes the derived key texts of record from its title and room.
void buildKeys(ItemRecord& record);

// The storage layout of item files.
const FileDeclaration& itemFileDeclaration();
