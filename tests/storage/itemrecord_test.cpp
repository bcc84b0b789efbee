/*
 * Pins down how an ItemRecord is laid out as a fixed-length character image, how it survives the
 * way through an image or a row, and how its two sort keys are built from title and room. The
 * offsets and packed bytes are spelled out as numbers, so a field that is moved, widened or packed
 * differently shows up here.
 */
#include "qtprinting.h"
#include "storage/itemrecord.h"

#include <gtest/gtest.h>

namespace {
// Each field's offset in the 9303-character image, found by marking the field.
struct Offset {
    const char* field;
    // Must change the first character of the field, or the difference is found further on than the
    // field's start.
    std::function<void(ItemRecord&)> mark;
    int offset;
};

void PrintTo(const Offset& o, std::ostream* os) {
    *os << o.field;
}

class ImageOffsets : public testing::TestWithParam<Offset> {};

TEST_P(ImageOffsets, FieldStartsAtItsOffset) {
    ItemRecord r;
    const QString blank = r.image();
    GetParam().mark(r);
    const QString marked = r.image();
    ASSERT_EQ(marked.size(), 9303);
    int first = 0;
    // A mark that changes nothing runs to the end and gives 9303, which matches no expected
    // offset.
    while (first < marked.size() && marked[first] == blank[first])
        ++first;
    EXPECT_EQ(first, GetParam().offset) << GetParam().field;
}

// Amounts are marked with -1 because the sign sits in their first byte; a positive 1 would change
// just the last one. Numbers are marked with 1, which lands in the first byte as the lowest comes
// first.
INSTANTIATE_TEST_SUITE_P(
    Fields, ImageOffsets,
    testing::Values(
        Offset{"TITLE", [](ItemRecord& r) { r.TITLE = "x"; }, 0},
        Offset{"LENDDATE", [](ItemRecord& r) { r.LENDDATE = "x"; }, 100},
        Offset{"BUYPRICE", [](ItemRecord& r) { r.BUYPRICE = Amount::fromHundredths(-1); }, 120},
        Offset{"CATEGORY", [](ItemRecord& r) { r.CATEGORY = "x"; }, 195},
        Offset{"ARTIST", [](ItemRecord& r) { r.ARTIST = "x"; }, 275},
        Offset{"LENGTH", [](ItemRecord& r) { r.LENGTH = "x"; }, 485},
        Offset{"VALUE", [](ItemRecord& r) { r.VALUE = Amount::fromHundredths(-1); }, 590},
        Offset{"CONDITION", [](ItemRecord& r) { r.CONDITION = "x"; }, 925},
        Offset{"GRAPHICFILE", [](ItemRecord& r) { r.GRAPHICFILE = "x"; }, 1005},
        Offset{"DELETED", [](ItemRecord& r) { r.DELETED = 1; }, 1125},
        Offset{"CREATEDTIME", [](ItemRecord& r) { r.CREATEDTIME = 1; }, 1130},
        Offset{"CHANGEDTIME", [](ItemRecord& r) { r.CHANGEDTIME = 1; }, 1138},
        Offset{"ARTISTKEY", [](ItemRecord& r) { r.ARTISTKEY = "x"; }, 1142},
        Offset{"TITLEKEY", [](ItemRecord& r) { r.TITLEKEY = "x"; }, 1222},
        Offset{"LISTBYSTARS", [](ItemRecord& r) { r.LISTBYSTARS = 1; }, 1272},
        Offset{"CONTENTS", [](ItemRecord& r) { r.CONTENTS = "x"; }, 1273},
        Offset{"RATING", [](ItemRecord& r) { r.RATING = "x"; }, 4273},
        Offset{"SONGS", [](ItemRecord& r) { r.SONGS = "x"; }, 4303}));

TEST(ItemImage, PacksAmountsAsDecimalsAndLongsLittleEndian) {
    ItemRecord r;
    r.VALUE = Amount::fromHundredths(123450);
    r.CREATEDDATE = 0x01020304;
    const QString image = r.image();
    const QString packed = image.mid(590, 5);
    // Two digits to a byte, filled from the right: 123450 hundredths become 0000123450, that is 00
    // 00 12 34 50.
    const std::vector<int> bytes{0x00, 0x00, 0x12, 0x34, 0x50};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(packed[i].unicode(), bytes[i]) << i;
    r.VALUE = Amount::fromHundredths(-5);
    // A negative amount has F in the upper half of its first byte, leaving nine digits for the
    // value.
    EXPECT_EQ(r.image()[590].unicode(), 0xF0);
    // image was taken before VALUE changed. The date fills 1126 to 1129, so 0x01020304 begins with
    // 04 and ends with 01.
    EXPECT_EQ(image[1126].unicode(), 0x04);
    EXPECT_EQ(image[1129].unicode(), 0x01);
    EXPECT_EQ(ItemRecord::imageLength(7), 9301);
}

TEST(ItemImage, RoundTripsEveryField) {
    ItemRecord r;
    r.TITLE = "Grandfather clock";
    // The division gives -999999999, nine digits in hundredths.
    r.BUYPRICE = Amount::fromHundredths(-99999999999 / 100);
    r.VALUE = Amount::fromHundredths(99999999);
    r.DELETED = 1;
    r.CHANGEDDATE = 80000;
    r.CHANGEDTIME = 8640000;
    r.SONGS = QStringLiteral("two\r\nlines");
    ItemRecord copy;
    copy.setImage(r.image());
    EXPECT_EQ(copy.image(), r.image());
    // Equal images alone would not show a digit lost in packing, since both would lack it; hence
    // the values are compared too.
    EXPECT_EQ(copy.VALUE, r.VALUE);
    EXPECT_EQ(copy.BUYPRICE, r.BUYPRICE);
    EXPECT_EQ(copy.CHANGEDTIME, 8640000);
    ItemRecord fromRow;
    fromRow.fromRow(r.toRow());
    EXPECT_EQ(fromRow, r);
}

struct KeyCase {
    const char* title;
    const char* room;
    QString titleKey;
    QString artistKey;
};

void PrintTo(const KeyCase& k, std::ostream* os) {
    *os << k.title << " / " << k.room;
}

class DerivedKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DerivedKeys, FollowTitleAndRoom) {
    ItemRecord r;
    r.TITLE = GetParam().title;
    r.ARTIST = GetParam().room;
    buildKeys(r);
    // Just trailing blanks are trimmed here, as the last case expects keys that begin with blanks.
    EXPECT_EQ(r.TITLEKEY.trimmed(), GetParam().titleKey);
    EXPECT_EQ(r.ARTISTKEY.trimmed(), GetParam().artistKey);
}

// The title key is cut at 50 characters: a title of 48 and " (" fill it, and the room is lost. The
// other key has room for all 54. Without a room the title key keeps its empty brackets, but the
// artist key is blank.
INSTANTIATE_TEST_SUITE_P(
    Items, DerivedKeys,
    testing::Values(KeyCase{"Lamp", "", "Lamp ()", ""},
                    KeyCase{"Lamp", "Attic", "Lamp (Attic)", "Attic (Lamp)"},
                    KeyCase{"123456789012345678901234567890123456789012345678", "Den",
                            "123456789012345678901234567890123456789012345678 (",
                            "Den (123456789012345678901234567890123456789012345678)"},
                    KeyCase{"  Lead", "  Hall  ", "  Lead (  Hall)", "  Hall (  Lead)"}));
} // namespace
