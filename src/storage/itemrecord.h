#pragma once

#include "platform/amount.h"
#include "platform/fixedtext.h"
#include "platform/keyedfile.h"

#include <cstdint>

// One item of the inventory, field for field as the item file stores it. A captioned
// member says which of the user's names (FIELD[n]) it shows and that name's default;
// captionedfields.h holds them as a table.
struct ItemRecord {
    FixedText<100> TITLE;   // caption 1, "Item"
    FixedText<20> LENDDATE; // caption 16, "Buy Date"
    Amount BUYPRICE;        // caption 14, "Buy Price"
    FixedText<50> GIVENTO;
    FixedText<20> DATEGIVEN;
    FixedText<80> CATEGORY;  // caption 2, "Category"
    FixedText<80> ARTIST;    // caption 3, "Room"
    FixedText<50> LENTTO;    // caption 15, "Location"
    FixedText<80> LOCATION;  // caption 4, "Brand"
    FixedText<25> LENGTH;    // caption 7, "Serial #"
    FixedText<80> MEDIA;     // caption 5, "Model"
    Amount VALUE;            // caption 8, "Value"
    FixedText<50> LABEL;     // caption 9, "Insured"
    FixedText<50> COPYDATE;  // caption 10, "Warranty"
    FixedText<50> ENGINEER;  // caption 11, "Heir"
    FixedText<50> CUSTOM1;   // caption 17, "Custom1"
    FixedText<80> PRODUCER;  // caption 12, "Quantity"
    FixedText<50> CUSTOM2;   // caption 18, "Custom2"
    FixedText<80> CONDITION; // caption 13, "Condition"
    FixedText<120> GRAPHICFILE;
    std::uint8_t DELETED = 0;
    std::int32_t CREATEDDATE = 0;
    std::int32_t CREATEDTIME = 0;
    std::int32_t CHANGEDDATE = 0;
    std::int32_t CHANGEDTIME = 0;
    FixedText<80> ARTISTKEY;
    FixedText<50> TITLEKEY;
    std::uint8_t LISTBYSTARS = 0;
    FixedText<3000> CONTENTS;
    FixedText<30> RATING; // caption 6, "Store"
    FixedText<5000> SONGS;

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
    TITLE,
    LENDDATE,
    BUYPRICE,
    GIVENTO,
    DATEGIVEN,
    CATEGORY,
    ARTIST,
    LENTTO,
    LOCATION,
    LENGTH,
    MEDIA,
    VALUE,
    LABEL,
    COPYDATE,
    ENGINEER,
    CUSTOM1,
    PRODUCER,
    CUSTOM2,
    CONDITION,
    GRAPHICFILE,
    DELETED,
    CREATEDDATE,
    CREATEDTIME,
    CHANGEDDATE,
    CHANGEDTIME,
    ARTISTKEY,
    TITLEKEY,
    LISTBYSTARS,
    CONTENTS,
    RATING,
    SONGS,
};
}

// The working copies every procedure shares: the record the fields edit, the scratch
// copy, and the record exactly as last shown.
extern ItemRecord MOV;
extern ItemRecord CHG;
extern ItemRecord CURRENTRECORD;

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
    std::size_t artistKeyAt = 0, artistKeyEnd = 0, titleKeyAt = 0, titleKeyEnd = 0;
    bool foldsToAscii = false;
};
} // namespace CompactImage
void appendCompactImage(const std::vector<KeyedFile::StoredField>& fields, std::string& out,
                        CompactImage::Facts& facts);

// Recomputes the derived key texts of MOV from its title and room.
void BUILDKEYS();
void buildKeys(ItemRecord& record);

// The storage layout of item files.
const FileDeclaration& itemFileDeclaration();
